#include "editorkit/frmCaidaTension.h"

#include "editorkit/MeterBoard.h"
#include "editorkit/SpotBeside.h"

#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"

#include "frame/windows/WindowLayout.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QLabel* text(const QString& content, double points, bool bold = false,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(content);
  label->setFont(WindowLayout::font(points, bold));
  label->setAlignment(alignment);
  label->setWordWrap(true);
  return label;
}

QFrame* rule() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  return line;
}

}  // namespace

frmCaidaTension::frmCaidaTension() {
  setObjectName(QStringLiteral("frmCaidaTension"));
  setWindowTitle(QStringLiteral("Info"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(590, 410);
  // The window appears while the user types in another window: it never takes
  // the focus from the field being edited.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFont(WindowLayout::font(6.75));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(3);

  QLabel* heading = text(QStringLiteral("ATENCIÓN, SE HA SUPERADO LA CAÍDA DE TENSIÓN"), 14.25,
                         false, Qt::AlignCenter);
  heading->setObjectName(QStringLiteral("lbAtencion"));
  heading->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
  layout->addWidget(heading);
  layout->addWidget(
      text(QStringLiteral("Límites reglamentarios de las caídas de tensión en las instalaciones"),
           9, true));
  layout->addWidget(text(QStringLiteral("Los límites de las caídas de tensión vienen detallados "
                                        "en las ITC-BT-14, ITC-BT-15, ITC-BT-19, ITC-BT-25"),
                         6.75));

  auto* table = new QFrame;
  table->setObjectName(QStringLiteral("Tabla"));
  table->setFrameShape(QFrame::Box);
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setVerticalSpacing(1);
  grid->addWidget(text(QStringLiteral("Parte de la instalación"), 6.75, true), 0, 0);
  grid->addWidget(text(QStringLiteral("Para alimentar a:"), 6.75, true), 0, 1);
  grid->addWidget(text(QStringLiteral("Caída de tensión máxima en % de la tensión de suministro"),
                       6.75, true, Qt::AlignCenter),
                  0, 2);
  struct Group {
    QString name;
    std::vector<std::pair<QString, QString>> rows;
  };
  const std::vector<Group> groups = {
      {QStringLiteral("VUV:\n(Línea General de Alimentación)"),
       {{QStringLiteral("Suministros de un único usuario"), QStringLiteral("No existe VUV")},
        {QStringLiteral("Contadores totalmente concentrados"), QStringLiteral("0,5 %")},
        {QStringLiteral("Centralitzaciones parciales de cotadores"), QStringLiteral("1 %")}}},
      {QStringLiteral("DI:\n(Derivación Individual)"),
       {{QStringLiteral("Suministros de un único usuario"), QStringLiteral("1,5 %")},
        {QStringLiteral("Contadores totalmente concentrados"), QStringLiteral("1 %")},
        {QStringLiteral("Centralizaciones parciales de contadores"), QStringLiteral("0,5 %")}}},
      {QStringLiteral("Circuitos interiores"),
       {{QStringLiteral("Circuitos interiores en viviendas"), QStringLiteral("3 %")},
        {QStringLiteral("Circuitos de iluminación que no sean viviendas"), QStringLiteral("3 %")},
        {QStringLiteral("Circuitos de fuerza que no sean viviendas"), QStringLiteral("5 %")}}},
      {QStringLiteral("Instalaciones industriales (trafo AT/BT)"),
       {{QStringLiteral("Circuitos de iluminación"), QStringLiteral("4,5 %")},
        {QStringLiteral("Otros usos"), QStringLiteral("6,5 %")}}},
  };
  int row = 1;
  for (const Group& group : groups) {
    grid->addWidget(rule(), row++, 0, 1, 3);
    const int first = row;
    for (const auto& [feeds, limit] : group.rows) {
      if (row != first) grid->addWidget(rule(), row++, 1, 1, 2);
      grid->addWidget(text(feeds, 6.75), row, 1);
      grid->addWidget(text(limit, 6.75, false, Qt::AlignCenter), row, 2);
      ++row;
    }
    grid->addWidget(text(group.name, 6.75), first, 0, row - first, 1);
  }
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 4);
  grid->setColumnStretch(2, 3);
  layout->addWidget(table);

  const QString notes[2] = {
      QStringLiteral("El valor de la caída de tensión se puede compensar entre la de la "
                     "instalación interior y la de las derivaciones individuales, de manera que "
                     "la caída de tensión total sea inferior a la suma de los valores límite "
                     "especificados para ambas, según el tipo de esquema que se haya utilizado."),
      QStringLiteral("Para instalaciones industriales que se alimenten directamente de alta "
                     "tensión mediante un transformador de distribución propio, se considera que "
                     "la instalación interior de baja tensión tiene su origen en la salida del "
                     "transformador. En este caso, las caídas de tensión máximas admisibles "
                     "pueden ser del 4,5% para iluminación y del 6,5% para los otros usos.")};
  for (const QString& note : notes) {
    QLabel* label = text(note, 6.75);
    label->setFrameShape(QFrame::Box);
    label->setMargin(3);
    layout->addWidget(label);
  }

  WindowLayout::centreOnScreen(this);
}

void frmCaidaTension::keepClearOf(const QWidget* field) {
  if (!field || field->window() == this) return;
  const QScreen* screen = field->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect edited(field->mapToGlobal(QPoint(0, 0)), field->size());
  const QRect inner = geometry();
  // The frame drawn around the window counts as part of it.
  const QMargins decoration = frameMargins();
  // The window with its frame, its inner area placed at topLeft.
  const auto outer = [&](const QPoint& topLeft) { return QRect(topLeft, size()) + decoration; };
  if (!outer(inner.topLeft()).intersects(edited)) return;
  // Below the field, above it, right of it, left of it: the first place
  // inside the screen; else the one that leaves the field clear.
  const int gap = 8;
  const int h = size().height() + decoration.top() + decoration.bottom();
  const int w = size().width() + decoration.left() + decoration.right();
  const int centredX = std::clamp(edited.center().x() - w / 2, area.left(),
                                  std::max(area.left(), area.right() - w + 1));
  const int centredY = std::clamp(edited.center().y() - h / 2, area.top(),
                                  std::max(area.top(), area.bottom() - h + 1));
  const QPoint candidates[] = {
      {centredX, edited.bottom() + 1 + gap},
      {centredX, edited.top() - gap - h},
      {edited.right() + 1 + gap, centredY},
      {edited.left() - gap - w, centredY},
  };
  for (const QPoint& frameTopLeft : candidates) {
    const QPoint topLeft = frameTopLeft + QPoint(decoration.left(), decoration.top());
    if (area.contains(outer(topLeft))) {
      setGeometry(QRect(topLeft, size()));  // the inner area, the frame around it
      return;
    }
  }
  for (const QPoint& frameTopLeft : candidates) {
    const QPoint topLeft = frameTopLeft + QPoint(decoration.left(), decoration.top());
    if (!outer(topLeft).intersects(edited)) {
      setGeometry(QRect(topLeft, size()));  // the inner area, the frame around it
      return;
    }
  }
}

QMargins frmCaidaTension::frameMargins() const {
  const QRect frame = frameGeometry(), inner = geometry();
  const QMargins drawn(inner.left() - frame.left(), inner.top() - frame.top(),
                       frame.right() - inner.right(), frame.bottom() - inner.bottom());
  // Before its first showing the window manager's frame is not known yet:
  // room for a title bar and borders.
  return drawn.isNull() ? QMargins(8, 32, 8, 8) : drawn;
}

namespace {

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The visible buttons of `window`, but `except`.
std::vector<QRect> buttonsOf(const QWidget* window, const QWidget* except = nullptr) {
  std::vector<QRect> found;
  for (const QPushButton* button : window->findChildren<QPushButton*>())
    if (button != except && button->isVisibleTo(window)) found.push_back(onScreen(button));
  return found;
}

}  // namespace

void frmCaidaTension::placeFor(QWidget* caller, const QWidget* field) {
  if (!caller) return;
  caller = caller->window();
  if (caller == this || !caller->screen()) return;
  if (placedFor_ && placedFor_ != caller) placedFor_->removeEventFilter(this);
  placedFor_ = caller;
  caller->installEventFilter(this);
  // A window that opens shows it from its load, before it is on the screen:
  // it is placed when the caller appears, where the caller then stands.
  waitingForCaller_ = !caller->isVisible();
  callerShown_.invalidate();
  if (!waitingForCaller_) place(caller, field);
}

bool frmCaidaTension::eventFilter(QObject* watched, QEvent* event) {
  if (watched == placedFor_ && waitingForCaller_ &&
      (event->type() == QEvent::Show || event->type() == QEvent::Move)) {
    // The caller reaches its place on the screen a moment after it is shown
    // (the platform, the window manager): the window follows it meanwhile.
    if (event->type() == QEvent::Show) callerShown_.start();
    if (callerShown_.isValid() && callerShown_.elapsed() > 1000) {
      waitingForCaller_ = false;
    } else {
      const QWidget* edited = QApplication::focusWidget();
      place(placedFor_, edited && edited->window() == placedFor_ ? edited : nullptr);
      if (isVisible()) raise();
    }
  }
  if (watched == placedFor_ && event->type() == QEvent::Hide) {
    placedFor_->removeEventFilter(this);
    placedFor_ = nullptr;
    // The window it was placed for has closed: when the user has not moved
    // it since, it moves off the buttons of the board, where the work goes on.
    const QWidget* board = meterBoardWindow();
    const bool whereItWasPut = (geometry().topLeft() - placedAt_.topLeft()).manhattanLength() <= 40;
    if (isVisible() && whereItWasPut && board && board->isVisible()) place(board, nullptr);
  }
  return QWidget::eventFilter(watched, event);
}

void frmCaidaTension::place(const QWidget* caller, const QWidget* field) {
  const QScreen* screen = caller->screen();
  if (!screen) return;
  SpotRequest request;
  request.screen = screen->availableGeometry();
  const QMargins decoration = frameMargins();
  request.size = size().grownBy(decoration);
  request.caller = caller->frameGeometry();
  for (const QPushButton* button : caller->findChildren<QPushButton*>()) {
    if (!button->isVisibleTo(caller)) continue;
    const bool closes = button->objectName() == QLatin1String("cmdAceptar") ||
                        button->objectName() == QLatin1String("cmdCancelar") ||
                        button == meterBoardFinishButton();
    (closes ? request.callerClosing : request.callerButtons).push_back(onScreen(button));
  }
  if (field && field->window() == caller) request.field = onScreen(field);
  const QWidget* board = meterBoardWindow();
  if (board && board != caller && board->isVisible()) {
    const QWidget* finish = meterBoardFinishButton();
    if (finish && finish->isVisibleTo(board)) request.finish.push_back(onScreen(finish));
    request.others = buttonsOf(board, finish);
  }
  const QPoint frameTopLeft = spotBeside(request);
  // The inner area, the frame around it.
  placedAt_ = QRect(frameTopLeft + QPoint(decoration.left(), decoration.top()), size());
  setGeometry(placedAt_);
}

void showFrmCaidaTension(QWidget* caller) {
  // Shown and raised, never activated: the keyboard stays in the field that
  // the user is typing in.  A window that comes up is placed for the window
  // that shows it, off its buttons and the field being edited; one already
  // open stays where it is (the user may have moved it) unless another window
  // shows it now.
  QWidget* edited = QApplication::focusWidget();
  frmCaidaTension& window = FormInstance<frmCaidaTension>::get();
  if (caller)
    caller = caller->window();
  else
    caller = edited ? edited->window() : QApplication::activeWindow();
  if (caller && caller != &window) {
    const QWidget* field = edited && edited->window() == caller ? edited : nullptr;
    if (!window.isVisible() || window.placedFor() != caller) window.placeFor(caller, field);
  } else {
    window.keepClearOf(edited);
  }
  window.show();
  window.raise();
}

void warnOfVoltageDrop(QWidget* caller) {
  if (!runState.AvisoCaidaTension) return;
  showFrmCaidaTension(caller);
  runState.AvisoCaidaTension = false;
}
