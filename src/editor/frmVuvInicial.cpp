/*
 * Shows the wiring diagram of a meter installation and leads the user through it: protection box,
 * general switch, earth connection and then the meters, one after another. The state of the
 * buttons lives in model_; handlers change the model and paint() copies it to the widgets. A click
 * turns a button to Editing and opens a dialog, which later reports through the Marcar and
 * Restaurar methods. Deleting or dragging a meter edits DatosProyecto.TablaContadores, from which
 * Inicialitzar_Comptadors rebuilds the positions. The main window stays disabled from Form_Load
 * until Form_QueryUnload.
 */
#include "editor/frmVuvInicial.h"
#include "frame/windows/MainWindow.h"

#include "editor/EditorSequence.h"
#include "editor/EditorWindows.h"
#include "editor/frmTipoContador.h"
#include "editor/frmVuvCgp.h"
#include "editor/frmVuvIgm.h"
#include "editor/frmVuvTerra.h"
#include "editorkit/EditorServices.h"
#include "editorkit/Logos.h"
#include "editorkit/SupplyClasses.h"
#include "frame/AppState.h"
#include "frame/windows/ColouredButton.h"
#include "frame/windows/CutTextTips.h"
#include "frame/windows/FilledBackground.h"
#include "frame/windows/Icons.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowEvent.h"
#include "frame/windows/WindowLayout.h"
#include "frame/windows/WindowOwner.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "platform/StepRunner.h"
#include "store/DatosProyecto.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

#include <array>
#include <utility>
#include <vector>

namespace {

using WindowLayout::place;

const QString kCaption = QStringLiteral("Modelo VUV - ESQUEMA");
const QString kTitle = QStringLiteral("Vuv");

// Left edges, in twips, of the meter columns of one page, shared by all three pages. Position 20
// is on the second page (20 / 18 = 1) in column 20 % 18 = 2, so it stands at 2055.
constexpr int kColumnLeft[18] = {690,  1395, 2055, 2715, 3390, 4065,  4740,  5400,  6060,
                                 6735, 7440, 8100, 8745, 9450, 10110, 10785, 11490, 12150};

// Builds object names in the form of control arrays: "lbContador" and 3 give "lbContador(3)".
QString indexed(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Brings one button in line with its model entry. WA_SetPalette is tested as well as the colour,
// because a button that merely inherits the right colour has no palette of its own yet.
void paintButton(QPushButton* button, const MeterBoardModel::Button& state) {
  const QColor colour = boardButtonColour(state.boardState);
  // A palette set anew costs a resolution and a repaint: only a change of
  // colour is painted.
  if (!button->testAttribute(Qt::WA_SetPalette) ||
      button->palette().color(QPalette::Button) != colour) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
  }
  // Filled without being opaque: the page frames under the meters keep
  // painting inside plain rectangles.
  setFilledBackground(button, state.boardState != BoardButtonState::Blank);
  button->setEnabled(state.enabled);
}

// The lines of the diagram's wiring in one container: each a thin box drawn
// under the container's controls, taking no mouse event.  One layer draws
// them all instead of a frame per line.
class Wiring : public QWidget {
 public:
  explicit Wiring(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Matters for the head wiring, which is created after the buttons it connects and would
    // otherwise lie over them.
    lower();
  }
  // A line; place and size in twips.
  void add(int left, int top, int width, int height) {
    lines_.push_back(WindowLayout::rect(left, top, width, height));
    // The layer grows to the smallest rectangle around its lines, while the lines themselves stay
    // in the container's coordinates.
    bounds_ |= lines_.back();
    setGeometry(bounds_);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Shifts the origin from the layer to its container, since the lines are stored in container
    // coordinates. With the layer at x = 40, a line at x = 47 is drawn at 7.
    painter.translate(-pos());
    const QColor color = palette().color(QPalette::WindowText);
    for (const QRect& line : lines_) qDrawPlainRect(&painter, line, color, 1);
  }

 private:
  std::vector<QRect> lines_;
  QRect bounds_;  // of every line, in the container
};

}  // namespace

// Gives the meters, the head buttons and the legend their shared colours, so a change here keeps
// them in step.
QColor boardButtonColour(BoardButtonState boardState) {
  switch (boardState) {
    case BoardButtonState::Editing: return QColor(255, 0, 0);
    case BoardButtonState::Done: return QColor(0, 255, 0);
    case BoardButtonState::DropTarget: return QColor(255, 255, 0);
    case BoardButtonState::Blank: break;
  }
  // Blank takes the application's button colour rather than the button's own palette, which may
  // still hold the colour of an earlier state.
  return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

frmVuvInicial::frmVuvInicial() {
  // The finder looks the board up at each call instead of keeping a pointer, so dialogs that
  // report back do not hold on to a board that has gone.
  setMeterBoardFinder(
      []() -> MeterBoardDisplay* { return FormInstance<frmVuvInicial>::ifLoaded(); });
  // The widgets are built once, while Form_Load runs again for each reuse through reloadKept.
  // Whatever depends on the project therefore belongs in Form_Load.
  build();
  Form_Load();
}

frmVuvInicial::~frmVuvInicial() { unloadKept(); }

// Takes the board out of use, whether it is kept for later or being destroyed. The queried_ test
// keeps the main window from being enabled a second time after Cerrar has done so.
void frmVuvInicial::unloadKept() {
  // Override cursors form a stack for the whole application; one left behind by an unfinished drag
  // would stay on in the other windows.
  if (model_.dragSource) QApplication::restoreOverrideCursor();
  model_.dragSource.reset();
  if (!queried_) Form_QueryUnload();
}

// Brings a kept board back to its first state without creating the widgets again. The model is
// replaced before Form_Load, which changes just some of its fields and relies on defaults for the
// rest.
void frmVuvInicial::reloadKept() {
  model_ = MeterBoardModel{};
  queried_ = false;
  setEnabled(true);
  // CargarLogos hides a logo without a path but does not show one again, so each is made visible
  // here first.
  for (QLabel* image : Imagen_) {
    image->setPixmap(QPixmap());
    image->setVisible(true);
    image->unsetCursor();
    image->setToolTip(QString());
  }
  // Otherwise the button used last in the previous run would still have the focus.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  WindowLayout::centreOnScreen(this);
  Form_Load();
}

// Creates the fixed layout: three page frames stacked in the same place, the head buttons, the
// legend and the logos. Coordinates are in twips. No project data is read here, because this runs
// just once in the life of the window.
void frmVuvInicial::build() {
  setObjectName(QStringLiteral("frmVuvInicial"));
  setWindowTitle(kCaption);
  WindowLayout::fixedWindow(this, 13455, 9930);
  setFont(WindowLayout::font(8.25));
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
  setPalette(background);

  const QIcon trashIcon = buttonIcon(ButtonPicture::Delete);
  const QFont labelFont = WindowLayout::font(6.75);
  const QFont meterFont = WindowLayout::font(9.75);
  std::array<Wiring*, 3> wiring{};
  for (int page = 0; page < 3; ++page) {
    auto* frame = new QGroupBox(this);
    place(frame, QStringLiteral("Frame%1").arg(page + 2), 120, 120, 13215, 5535);
    frame->setFlat(true);
    frame->setVisible(page == 0);
    frame->installEventFilter(this);
    frames_[page] = frame;
    // The bus bar under the meters.
    wiring[page] = new Wiring(frame);
    wiring[page]->add(600, 5300, 12300, 30);
  }

  for (int i = 0; i < MeterBoardModel::kPositions; ++i) {
    QGroupBox* frame = frames_[i / MeterBoardModel::kPerPage];
    Wiring* lines = wiring[i / MeterBoardModel::kPerPage];
    const int left = kColumnLeft[i % MeterBoardModel::kPerPage];

    // A description wider than the label is cut at its end, whole in a tip.
    auto* label = new CutTextLabel(frame);
    // Centres a label of 900 over a meter of 585, so it starts 157 twips to the left of the meter.
    // Neighbouring columns are about 700 apart, less than a label's width, which is why odd and
    // even positions use different heights.
    place(label, indexed("lbContador", i), left + (585 - 900) / 2, i % 2 == 0 ? 240 : 555, 900,
          255);
    label->setFont(labelFont);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    lbContador_[i] = label;

    auto* number = new QLabel(QString::number(i + 1), frame);
    place(number, indexed("Label7", i), left + (585 - 495) / 2, 2520, 495, 255);
    number->setAlignment(Qt::AlignCenter);
    number->setFrameShape(QFrame::Box);
    Label7_[i] = number;

    // The wire from the description down to the meter and on to the bus.
    lines->add(left + 285, i % 2 == 0 ? 495 : 810, 15, i % 2 == 0 ? 2025 : 1710);
    // The pieces meet the controls edge to edge. The number box ends at 2520 + 255 = 2775, and 495
    // more reach the meter at 3270; the trash button ends at 4380 + 600 = 4980, and 320 more reach
    // the bus at 5300. Moving a control means changing these values too.
    lines->add(left + 285, 2775, 15, 495);
    lines->add(left + 285, 4980, 15, 320);

    auto* meter = new ColouredButton(QStringLiteral("kWh"), frame);
    place(meter, indexed("cmdCONTADORS", i), left, 3270, 585, 900);
    meter->setFont(meterFont);
    // The filter handles dragging with the right or middle button; the left button still arrives
    // as an ordinary click.
    meter->installEventFilter(this);
    connect(meter, &QPushButton::clicked, this, [this, i] { cmdCONTADORS_Click(i); });
    cmdCONTADORS_[i] = meter;

    auto* trash = new ColouredButton(frame);
    place(trash, indexed("cmdEliminaContador", i), left, 4380, 585, 600);
    trash->setIcon(trashIcon);
    trash->setVisible(false);
    connect(trash, &QPushButton::clicked, this, [this, i] { cmdEliminaContador_Click(i); });
    cmdEliminaContador_[i] = trash;
  }

  cmdDown_ = new QPushButton(this);
  place(cmdDown_, QStringLiteral("cmdDown"), 840, 5760, 300, 400);
  cmdDown_->setIcon(buttonIcon(ButtonPicture::Previous));
  cmdDown_->setVisible(false);
  cmdDown_->installEventFilter(this);
  connect(cmdDown_, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [this] { cmdDown_Click(); }); });
  cmdUp_ = new QPushButton(this);
  place(cmdUp_, QStringLiteral("cmdUp"), 1200, 5760, 300, 400);
  cmdUp_->setIcon(buttonIcon(ButtonPicture::Next));
  cmdUp_->setVisible(false);
  cmdUp_->installEventFilter(this);
  connect(cmdUp_, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [this] { cmdUp_Click(); }); });

  auto headButton = [this](const char* name, const QString& caption, int left, int top, int width) {
    auto* button = new ColouredButton(caption, this);
    place(button, QLatin1String(name), left, top, width, 555);
    button->setFont(WindowLayout::font(9.75));
    return button;
  };
  cmdIGM_ = headButton("cmdIGM", QStringLiteral("IGM"), 6360, 6480, 1590);
  cmdCGP_ = headButton("cmdCGP", QStringLiteral("CGP"), 6360, 7560, 1590);
  cmdTERRA_ = headButton("cmdTERRA", QStringLiteral("PUESTA A TIERRA"), 10800, 6960, 2115);
  cmdTERRA_->setFont(WindowLayout::font(8.25));
  connect(cmdCGP_, &QPushButton::clicked, this, [this] { cmdCGP_Click(); });
  connect(cmdIGM_, &QPushButton::clicked, this, [this] { cmdIGM_Click(); });
  connect(cmdTERRA_, &QPushButton::clicked, this, [this] { cmdTERRA_Click(); });
  auto* headWiring = new Wiring(this);
  // The lines end on the buttons' edges: IGM ends at 6480 + 555 = 7035, and 525 more reach CGP at
  // 7560. The horizontal line runs from 7950 over 2850 to the earth button at 10800.
  headWiring->add(7140, 6000, 15, 480);
  headWiring->add(7140, 7035, 15, 525);
  headWiring->add(7950, 7230, 2850, 15);

  cmdCarregaTotal_ = new QPushButton(QStringLiteral("CARGA TOTAL"), this);
  place(cmdCarregaTotal_, QStringLiteral("cmdCarregaTotal"), 6360, 8640, 1590, 555);
  cmdCarregaTotal_->setFont(WindowLayout::font(8.25, true));
  {
    QPalette p = cmdCarregaTotal_->palette();
    p.setColor(QPalette::Button, QColor(255, 192, 255));
    cmdCarregaTotal_->setPalette(p);
    cmdCarregaTotal_->setAutoFillBackground(true);
  }
  connect(cmdCarregaTotal_, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [this] { cmdCarregaTotal_Click(); }); });

  cmdFinalitzar_ =
      EditorServices::iconButton(this, QStringLiteral("cmdFinalitzar"), QStringLiteral("Finalizar"),
                                 ButtonPicture::Accept, 8640, 9000, 2025, 840);
  connect(cmdFinalitzar_, &QPushButton::clicked, this, [this] { cmdFinalitzar_Click(); });

  cmdCancelar_ =
      EditorServices::iconButton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"),
                                 ButtonPicture::Cancel, 10800, 9000, 2025, 840);
  connect(cmdCancelar_, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [this] { cmdCancelar_Click(); }); });

  // The legend.
  auto* legend = new QGroupBox(this);
  place(legend, QStringLiteral("Frame1"), 480, 9120, 4215, 735);
  legend->setFont(WindowLayout::font(9.75));
  struct LegendEntry {
    BoardButtonState boardState;
    QString word;
    int left, width;
  };
  const LegendEntry entries[] = {
      {BoardButtonState::Editing, QStringLiteral("Modificando"), 90, 1440},
      {BoardButtonState::Done, QStringLiteral("Correcto"), 1830, 1020},
      {BoardButtonState::Blank, QStringLiteral("Vacío"), 3150, 765}};
  for (const LegendEntry& entry : entries) {
    auto* square = new QLabel(legend);
    square->setGeometry(WindowLayout::rect(entry.left, 240, 255, 255));
    square->setFrameShape(QFrame::Box);
    square->setAutoFillBackground(true);
    QPalette p = square->palette();
    // A label paints its background with the Window role, not with Button as the buttons do, and
    // does so because autoFillBackground is set.
    p.setColor(QPalette::Window, boardButtonColour(entry.boardState));
    square->setPalette(p);
    auto* text = new QLabel(entry.word, legend);
    text->setGeometry(WindowLayout::rect(entry.left + 300, 210, entry.width, 315));
  }

  const QRect logos[3] = {WindowLayout::rect(480, 6900, 3210, 645),
                          WindowLayout::rect(8790, 6735, 1455, 1335),
                          WindowLayout::rect(480, 7860, 4560, 1035)};
  for (int k = 0; k < 3; ++k) {
    auto* image = new QLabel(this);
    image->setObjectName(indexed("Imagen", k));
    image->setGeometry(logos[k]);
    // The first two logos are stretched to their frames; the third is shown at its own size.
    image->setScaledContents(k < 2);
    if (k == 1) image->setFrameShape(QFrame::Box);
    // Without tracking, move events would come just while a mouse button is held, and the link
    // cursor would not appear on hovering.
    image->setMouseTracking(true);
    image->installEventFilter(this);
    Imagen_[k] = image;
  }
}

// Fills the board from the project, both after build() and when a kept board is reused. The head
// states are set before the positions are rebuilt, because the first meter is unlocked by the
// state of the earth step.
void frmVuvInicial::Form_Load() {
  StepRunner steps(kTitle);
  // The close box is left out of the window's frame (fixedWindow).
  steps.run([this] { CargarLogos(); });
  steps.run([this] {
    // A new project starts with the switch and the earth connection locked, to be opened by
    // MarcarPasoCorrecto. An existing one starts with its steps Done, apart from the switch in an
    // interior project, which has no such step.
    if (runState.NuevoProyecto) {
      model_.igm.enabled = false;
      model_.terra.enabled = false;
      runState.ModoModificacion = false;
    } else {
      model_.cgp = {BoardButtonState::Done, true};
      if (!runState.projecteinterior) model_.igm = {BoardButtonState::Done, true};
      model_.terra = {BoardButtonState::Done, true};
    }
  });
  // The repaint paints the head buttons with the positions (also when it
  // fails).
  steps.run([this] { Inicialitzar_Comptadors(); });
  steps.run([this] {
    if (runState.projecteinterior) model_.igm.enabled = false;
    paint();
  });
  // Undone by Form_QueryUnload, which every way of closing the board has to reach.
  steps.run([] { MainWindow::enable(false); });
  steps.finish();
}

void frmVuvInicial::CargarLogos() {
  const AppSettings& settings = appSettings();
  // The order matches Imagen_ and the link arrays of the click and move handlers, so one index
  // stands for the same logo throughout.
  const QString paths[3] = {settings.RutaLogo1, settings.RutaLogo2, settings.RutaLogo3};
  for (int k = 0; k < 3; ++k) {
    const QString path = paths[k].trimmed();
    if (path.isEmpty()) {
      Imagen_[k]->setVisible(false);
      continue;
    }
    // A missing picture leaves its frame empty; it is reported once a run.
    Imagen_[k]->setPixmap(Logos::picture(path, windowTitle()));
  }
}

// Works the state out again from the project, to give a meter its colour back when a drag mark is
// removed. Positions beyond those in use are Blank, and positionDone is not asked about them.
BoardButtonState frmVuvInicial::stateColour(int position) const {
  return position < runState.TotalContadores && SupplyClasses::positionDone(position)
             ? BoardButtonState::Done
             : BoardButtonState::Blank;
}

// Rebuilds labels, colours, locks and row counters from the project's table, then the page arrows
// and captions, and repaints. It is called on loading and after a meter is moved or deleted, so
// those handlers need to change just the project's data.
void frmVuvInicial::Inicialitzar_Comptadors() {
  // The configured maximum may be larger than the number of positions the board has, so it is
  // capped before it is used as a bound.
  const int max = std::min<int>(runState.MaxContadores, MeterBoardModel::kPositions);
  for (int i = 0; i < max; ++i) {
    auto& position = model_.positions[i];
    position.label.clear();
    position.boardState = BoardButtonState::Blank;
    position.enabled = false;
    position.trashVisible = false;
  }
  // Cleared because the loop below counts the finished rows of each class from the start.
  for (int kind = 1; kind <= 5; ++kind) SupplyClasses::rowCounter(kind) = 0;

  const int inUse = std::min<int>(runState.TotalContadores, MeterBoardModel::kPositions);
  try {
    for (int i = 0; i < inUse; ++i) {
      auto& position = model_.positions[i];
      const int kind = DatosProyecto.TablaContadores[i][0];
      const int row = DatosProyecto.TablaContadores[i][1];
      if (SupplyClasses::isClass(kind)) {
        position.label = SupplyClasses::description(kind, row);
        // A class whose row is still empty keeps its label but stays Blank, without a trash button
        // and uncounted.
        if (SupplyClasses::length(kind, row) != 0) {
          ++SupplyClasses::rowCounter(kind);
          position.boardState = BoardButtonState::Done;
          position.trashVisible = true;
        } else {
          position.boardState = BoardButtonState::Blank;
        }
      }
      // A position opens when the one before it is Done, and the first when the earth step is.
      // With three in use and the second still empty, the first two are enabled and the third
      // stays locked.
      const BoardButtonState before =
          i == 0 ? model_.terra.boardState : model_.positions[i - 1].boardState;
      if (before == BoardButtonState::Done) position.enabled = true;
    }
  } catch (...) {
    // Shows what was rebuilt before the failure, so that the widgets agree with the model, and
    // then passes the error on.
    paint();
    throw;
  }

  model_.arrowsVisible = runState.TotalContadores > 18 && runState.MaxContadores > 18;
  // Without arrows the user could not turn back to the first page.
  if (!model_.arrowsVisible && model_.pageShown != 1) {
    model_.pageShown = 1;
    runState.PaginaContadores = 1;
  }
  // Captions depend on the number of pages, and the later test replaces the earlier one. With 20
  // meters the pages read 1/2 and 2/2; with 40 they read 1/3, 2/3 and 3/3.
  model_.pageCaptions = {QStringLiteral("1/1"), QStringLiteral("2/2"), QStringLiteral("3/3")};
  if (runState.TotalContadores > 18)
    model_.pageCaptions = {QStringLiteral("1/2"), QStringLiteral("2/2"), QStringLiteral("3/3")};
  if (runState.TotalContadores > 36)
    model_.pageCaptions = {QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")};
  paint();
}

// Copies the whole model to the widgets, so a handler changes the model first and calls this last.
// A colour or lock set directly on a button would be overwritten at the next call.
void frmVuvInicial::paint() {
  for (int i = 0; i < MeterBoardModel::kPositions; ++i) {
    const auto& position = model_.positions[i];
    paintButton(cmdCONTADORS_[i], position);
    lbContador_[i]->setText(position.label);
    cmdEliminaContador_[i]->setVisible(position.trashVisible);
  }
  paintButton(cmdCGP_, model_.cgp);
  paintButton(cmdIGM_, model_.igm);
  paintButton(cmdTERRA_, model_.terra);
  cmdUp_->setVisible(model_.arrowsVisible);
  cmdDown_->setVisible(model_.arrowsVisible);
  for (int page = 0; page < 3; ++page) {
    frames_[page]->setTitle(model_.pageCaptions[page]);
    frames_[page]->setVisible(model_.pageShown == page + 1);
  }
}

// --- Display operations ---------------------------------------------------

void frmVuvInicial::MarcarPasoCorrecto(Paso step) {
  // The dialog disabled the board when it opened, so it is enabled here before the state changes.
  setEnabled(true);
  // Finishing a step opens the next one: the protection box opens the switch, or the earth
  // connection in an interior project; the switch opens the earth connection; and that opens the
  // first meter.
  switch (step) {
    case Paso::CGP:
      model_.cgp.boardState = BoardButtonState::Done;
      if (runState.projecteinterior)
        model_.terra.enabled = true;
      else
        model_.igm.enabled = true;
      break;
    case Paso::IGM:
      model_.igm.boardState = BoardButtonState::Done;
      model_.terra.enabled = true;
      break;
    case Paso::Tierra:
      model_.terra.boardState = BoardButtonState::Done;
      // Only a position in use can be unlocked.
      if (runState.TotalContadores > 0) model_.positions[0].enabled = true;
      break;
  }
  paint();
}

// Called when a head dialog is cancelled. The flags were set by headClick as the dialog opened, so
// the button returns to the state it had before. Its enabled field is left alone, since cancelling
// unlocks nothing.
void frmVuvInicial::RestaurarPaso(Paso step) {
  setEnabled(true);
  const auto restore = [](MeterBoardModel::Button& button, bool done) {
    button.boardState = done ? BoardButtonState::Done : BoardButtonState::Blank;
  };
  switch (step) {
    case Paso::CGP: restore(model_.cgp, CGPConDatos); break;
    case Paso::IGM: restore(model_.igm, IGMConDatos); break;
    case Paso::Tierra: restore(model_.terra, TierraConDatos); break;
  }
  paint();
}

// Called when a meter's data have been accepted. It works on ContadorActual, which the click on
// the meter has set, and at() throws if that lies outside the board.
void frmVuvInicial::MarcarContadorCorrecto(const QString& Descripcion) {
  setEnabled(true);
  const int i = runState.ContadorActual;
  auto& position = model_.positions.at(i);
  position.trashVisible = true;
  position.boardState = BoardButtonState::Done;
  position.label = Descripcion;
  // Unlocks the next position if it is in use. With three meters, finishing index 1 opens index 2,
  // while finishing index 2 opens nothing.
  if (i < runState.TotalContadores - 1) model_.positions.at(i + 1).enabled = true;
  paint();
}

// The counterpart for a cancelled meter: one that had data before the click becomes Done again,
// and a new one returns to an empty position.
void frmVuvInicial::RestaurarContador() {
  setEnabled(true);
  const int i = runState.ContadorActual;
  auto& position = model_.positions.at(i);
  if (runState.ContadorConDatos) {
    position.trashVisible = true;
    position.boardState = BoardButtonState::Done;
  } else {
    position.trashVisible = false;
    position.boardState = BoardButtonState::Blank;
    // Clears a class that may have been entered in the table since the click, so the position does
    // not pass for a configured one.
    DatosProyecto.TablaContadores[i][0] = MeterEmpty;
  }
  paint();
}

// Changes the colour state alone; the label, the trash button and the lock stay as they are.
void frmVuvInicial::VaciarContador() {
  model_.positions.at(runState.ContadorActual).boardState = BoardButtonState::Blank;
  paint();
}

// --- Clicks -----------------------------------------------------------------

void frmVuvInicial::headClick(MeterBoardModel::Button& button, bool& flag,
                              const std::function<void()>& show) {
  StepRunner steps(kTitle);
  steps.run([&] {
    // The flag records whether the step had data, and has to be set before show(), because the
    // dialog reads it while loading and RestaurarPaso reads it on cancelling. A button that is
    // already Editing matches neither branch, so no second dialog opens.
    flag = false;
    if (button.boardState == BoardButtonState::Blank) {
      button.boardState = BoardButtonState::Editing;
      paint();
      show();
    } else if (button.boardState == BoardButtonState::Done) {
      flag = true;
      button.boardState = BoardButtonState::Editing;
      paint();
      show();
    }
  });
  steps.finish();
}

void frmVuvInicial::cmdCGP_Click() {
  // The dialog is fetched inside the lambda, so that it is not loaded before headClick has set the
  // flag.
  headClick(model_.cgp, CGPConDatos, [] { FormInstance<frmVuvCgp>::get().show(); });
}

void frmVuvInicial::cmdIGM_Click() {
  headClick(model_.igm, IGMConDatos, [] { FormInstance<frmVuvIgm>::get().show(); });
}

void frmVuvInicial::cmdTERRA_Click() {
  headClick(model_.terra, TierraConDatos, [] { FormInstance<frmVuvTerra>::get().show(); });
}

// Opens the choice of meter type for a position. The dialogs that follow do not receive the index;
// they and the board find it in runState.ContadorActual, which is why it is stored first.
void frmVuvInicial::cmdCONTADORS_Click(int Index) {
  StepRunner steps(kTitle);
  auto& position = model_.positions.at(Index);
  steps.run([&] {
    // Cleared at each click, so that an earlier meter's answer is not carried over; the Done
    // branch sets it again.
    runState.ContadorConDatos = false;
    runState.ContadorActual = static_cast<qint16>(Index);
  });
  if (position.boardState == BoardButtonState::Blank) {
    steps.run([&] {
      position.boardState = BoardButtonState::Editing;
      paint();
    });
    steps.run([] {
      frmTipoContador& choice = FormInstance<frmTipoContador>::get();
      choice.showMode(false, 0);
      choice.show();
      choice.raise();
    });
  } else if (position.boardState == BoardButtonState::Done) {
    steps.run([&] {
      // Makes a later cancel return the position to Done instead of emptying it.
      runState.ContadorConDatos = true;
      position.boardState = BoardButtonState::Editing;
      paint();
    });
    steps.run([Index] {
      frmTipoContador& choice = FormInstance<frmTipoContador>::get();
      // A finished meter passes its present class to the choice window, where a blank one passes
      // 0.
      choice.showMode(true, DatosProyecto.TablaContadores[Index][0]);
      choice.show();
      choice.raise();
    });
  }
  steps.finish();
}

// --- Pages ------------------------------------------------------------------

void frmVuvInicial::showPage(int page) {
  // The page number is kept twice: the arrow handlers read runState and paint() reads the model,
  // so both have to change together.
  runState.PaginaContadores = static_cast<qint16>(page);
  model_.pageShown = page;
  paint();
}

void frmVuvInicial::cmdUp_Click() {
  // Stops at the last page in use. With 40 meters, page 2 covers 36 and may go on to page 3, which
  // covers 54 and stays.
  if (runState.PaginaContadores * MeterBoardModel::kPerPage >= runState.TotalContadores) return;
  showPage(runState.PaginaContadores + 1);
}

void frmVuvInicial::cmdDown_Click() {
  if (runState.PaginaContadores <= 1) return;
  showPage(runState.PaginaContadores - 1);
}

// --- Finish, total, cancel, logos -------------------------------------------

void frmVuvInicial::cmdFinalitzar_Click() {
  StepRunner steps(kTitle);
  steps.run([] { showFrmCarregaTotal(); });
  steps.finish();
}

void frmVuvInicial::cmdCarregaTotal_Click() { showFrmMain(); }

void frmVuvInicial::cmdCancelar_Click() {
  if (!EditorSequence::confirmDiscard()) return;
  // Cerrar is handed over instead of being called here, which leaves it to cancelRun when the
  // board closes.
  EditorSequence::cancelRun([this] { Cerrar(); });
}

void frmVuvInicial::Imagen_Click(int Index) {
  const AppSettings& settings = appSettings();
  const QString links[3] = {settings.EnlaceLogo1, settings.EnlaceLogo2, settings.EnlaceLogo3};
  // A link that consists of the bare prefix counts as not filled in, and the click does nothing.
  if (links[Index].trimmed() != QLatin1String("http://")) EditorServices::openLink(links[Index]);
}

void frmVuvInicial::Imagen_MouseMove(int Index) {
  const AppSettings& settings = appSettings();
  const QString links[3] = {settings.EnlaceLogo1, settings.EnlaceLogo2, settings.EnlaceLogo3};
  // The same test as in Imagen_Click, so a logo whose click does nothing shows no link cursor
  // either.
  if (links[Index].trimmed() != QLatin1String("http://"))
    EditorServices::linkCursor(Imagen_[Index], links[Index]);
}

// --- Moving meters ----------------------------------------------------------

void frmVuvInicial::cmdCONTADORS_MouseDown(int Index, Qt::MouseButton Button) {
  // The left button is left to the normal click. A drag starts with one of the other two, and from
  // an unlocked position.
  if (Button != Qt::RightButton && Button != Qt::MiddleButton) return;
  if (!model_.positions.at(Index).enabled) return;
  // A value here means that a drag is under way; eventFilter tests it before it treats moves and
  // releases as part of one.
  model_.dragSource = Index;
  QApplication::setOverrideCursor(Qt::DragMoveCursor);
}

// Moves the yellow mark to the meter under the pointer. Dragging meter 2 over 4 and then 5 gives 4
// its own state back, marks 5 and leaves 5 in DestinoMarcado. The source itself is not marked.
void frmVuvInicial::cmdCONTADORS_DragOver(int Index, int Source) {
  if (!model_.positions.at(Index).enabled) return;
  if (model_.DestinoMarcado) {
    const int marked = *model_.DestinoMarcado;
    model_.positions[marked].boardState = stateColour(marked);
  }
  if (Index != Source) {
    model_.positions[Index].boardState = BoardButtonState::DropTarget;
    model_.DestinoMarcado = Index;
  }
  paint();
}

// Exchanges two table entries, class and row together, so the meters' own data stay where they
// are. The rebuild that follows also removes the yellow mark and works out the locks for the new
// order.
void frmVuvInicial::cmdCONTADORS_DragDrop(int Index, int Source) {
  if (Index != Source) {
    auto& table = DatosProyecto.TablaContadores;
    std::swap(table[Index], table[Source]);
  }
  model_.DestinoMarcado.reset();
  Inicialitzar_Comptadors();
}

// Passing over an arrow during a drag turns the page, so a meter can be taken to another page.
// Each mouse move over the arrow turns one more, until the click handler's own limit stops it.
void frmVuvInicial::cmdUp_DragOver() { cmdUp_Click(); }
void frmVuvInicial::cmdDown_DragOver() { cmdDown_Click(); }

// Dropping on empty ground moves nothing: the marked meter gets its state back and the table is
// left unchanged.
void frmVuvInicial::Frame_DragDrop() {
  if (model_.DestinoMarcado) {
    const int marked = *model_.DestinoMarcado;
    model_.positions[marked].boardState = stateColour(marked);
    model_.DestinoMarcado.reset();
    paint();
  }
}

void frmVuvInicial::Form_DragDrop() { Frame_DragDrop(); }

namespace {
// Finds a control by address and returns its index in the array, or -1 when it is not there, which
// callers use to tell the kinds of control apart.
template <class Array>
int indexOf(const Array& controls, const QObject* control) {
  for (int i = 0; i < static_cast<int>(controls.size()); ++i)
    if (controls[i] == control) return i;
  return -1;
}
}  // namespace

// Mouse events keep going to the meter where the button was pressed, so the widget under the
// pointer is looked up from the screen position. The caller must have checked dragSource, which is
// read here without a test.
void frmVuvInicial::dragMoveTo(const QPoint& globalPos) {
  QWidget* under = QApplication::widgetAt(globalPos);
  if (!under) return;
  const int j = indexOf(cmdCONTADORS_, under);
  if (j >= 0) {
    if (under->isEnabled()) cmdCONTADORS_DragOver(j, *model_.dragSource);
  } else if (under == cmdUp_) {
    cmdUp_DragOver();
  } else if (under == cmdDown_) {
    cmdDown_DragOver();
  }
}

void frmVuvInicial::dropAt(const QPoint& globalPos) {
  // Copied before the reset empties it. The drag state and the cursor are cleared ahead of the
  // lookup, so they do not outlast a drop outside the application's windows.
  const int source = *model_.dragSource;
  model_.dragSource.reset();
  QApplication::restoreOverrideCursor();
  QWidget* under = QApplication::widgetAt(globalPos);
  if (!under) return;
  const int j = indexOf(cmdCONTADORS_, under);
  if (j >= 0) {
    // Over a locked position the page frame beneath takes the drop.
    if (under->isEnabled())
      cmdCONTADORS_DragDrop(j, source);
    else
      Frame_DragDrop();
  } else if (indexOf(frames_, under) >= 0) {
    Frame_DragDrop();
  } else if (under == this) {
    Form_DragDrop();
  }
}

// Turns the raw mouse events of meters and logos into calls to the drag and link handlers. Meter
// events that belong to a drag are consumed by returning true; the others pass on to the button.
bool frmVuvInicial::eventFilter(QObject* watched, QEvent* event) {
  const int meter = indexOf(cmdCONTADORS_, watched);
  if (meter >= 0) {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton || mouse->button() == Qt::MiddleButton) {
        runWindowEvent(this, [&] { cmdCONTADORS_MouseDown(meter, mouse->button()); });
        // Consumed if the press has started a drag; on a locked position dragSource stays empty
        // and the press goes on as usual.
        return model_.dragSource.has_value();
      }
    } else if (event->type() == QEvent::MouseMove && model_.dragSource) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The position is taken in screen coordinates, because the pointer has usually left the
      // meter that receives the event.
      const QPoint at = mouse->globalPosition().toPoint();
      runWindowEvent(this, [&] { dragMoveTo(at); });
      return true;
    } else if (event->type() == QEvent::MouseButtonRelease && model_.dragSource) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton || mouse->button() == Qt::MiddleButton) {
        const QPoint at = mouse->globalPosition().toPoint();
        runWindowEvent(this, [&] { dropAt(at); });
        return true;
      }
    }
    return false;
  }
  const int image = indexOf(Imagen_, watched);
  if (image >= 0) {
    if (event->type() == QEvent::MouseButtonRelease)
      runWindowEvent(this, [&] { Imagen_Click(image); });
    else if (event->type() == QEvent::MouseMove)
      runWindowEvent(this, [&] { Imagen_MouseMove(image); });
  }
  return QWidget::eventFilter(watched, event);
}

// --- Deleting meters ---------------------------------------------------------

void frmVuvInicial::cmdEliminaContador_Click(int Index) {
  runWindowEvent(this, [&] {
    const QString question = QStringLiteral("¿Está seguro de eliminar el contador de ") +
                             model_.positions.at(Index).label.toUpper() + QStringLiteral(" ?");
    if (MsgBox(question, Msg::YesNo | Msg::Critical, QStringLiteral("Atención")) != Msg::Yes)
      return;
    auto& table = DatosProyecto.TablaContadores;
    // Class and row are read before the shift below overwrites this entry.
    const int kind = table[Index][0];
    const int row = table[Index][1];
    SupplyClasses::removeRow(kind, row);

    --SupplyClasses::configuredCount(kind);
    --SupplyClasses::rowCounter(kind);
    --runState.TotalContadores;

    // Closes the gap by moving the later classes one place forward. With classes 1, 2, 1 and Index
    // 0, the first three places end up as 2, 1 and empty.
    for (int j = Index + 1; j < MeterBoardModel::kPositions; ++j) {
      table[j - 1][0] = table[j][0];
      table[j][0] = MeterEmpty;
    }
    std::array<qint16, 6> seen{};
    for (int j = 0; j < MeterBoardModel::kPositions; ++j) {
      const int c = table[j][0];
      if (SupplyClasses::isClass(c)) table[j][1] = seen[c]++;
    }
    // Sets the labels, locks, arrows and page captions for the smaller number of meters, returning
    // to the first page when one page is enough.
    Inicialitzar_Comptadors();
  });
}

// --- Closing ----------------------------------------------------------------

void frmVuvInicial::Form_QueryUnload() {
  // Records that the main window has been handed back; unloadKept and closeEvent test this so as
  // not to do it again.
  queried_ = true;
  MainWindow::enable(true);
}

// The way out used by cancelling. Once the unload is requested, closeEvent can tell from
// ifLoaded() that this board has been given up.
void frmVuvInicial::Cerrar() {
  Form_QueryUnload();
  FormInstance<frmVuvInicial>::unloadLater();
}

void frmVuvInicial::closeEvent(QCloseEvent* event) {
  // Already unloaded by its own buttons, or closing with the main window:
  // nothing is asked.
  if (FormInstance<frmVuvInicial>::ifLoaded() != this || MainWindow::unloading()) {
    if (!queried_) Form_QueryUnload();
    event->accept();
    deleteLater();
    return;
  }
  // Any other close request (the window manager's close, Alt+F4, a close()
  // call) is the board's "Cancelar": the same question, and on Yes the same
  // way out, hand-back included.  While one of the board's dialogs is open
  // the board is disabled and its "Cancelar" cannot be pressed: the request
  // is refused then.
  event->ignore();
  if (!isEnabled()) return;
  runWindowEvent(this, [this] { cmdCancelar_Click(); });
  // After a Yes the board is no longer the loaded instance and the close may go ahead. After a No
  // it still is, so the event stays ignored and the window remains open.
  if (FormInstance<frmVuvInicial>::ifLoaded() != this) event->accept();
}

void frmVuvInicial::enableBoard(bool enabledNow) { WindowOwner::setEnabled(this, enabledNow); }

const QWidget* frmVuvInicial::finishButton() const { return cmdFinalitzar_; }
