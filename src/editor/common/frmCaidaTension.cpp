/*
 * Builds a window of fixed text that lists the permitted voltage drops, and shows it on demand.
 * The constructor lays out a heading, a table generated from a list of groups, and two boxed
 * notes. AvisarCaidaTension is the conditional way in: it shows the window if
 * Estado.AvisoCaidaTension is raised and then lowers the flag, so one raising gives one warning.
 */
#include "editor/common/frmCaidaTension.h"

#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"

#include "frame/windows/WindowLayout.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The label is created without a parent; the layout it is added to hands it to the window or to
// the table frame, which then owns it. Word wrap lets the long Spanish texts fit the fixed width.
QLabel* text(const QString& content, double points, bool bold = false,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(content);
  label->setFont(WindowLayout::font(points, bold));
  label->setAlignment(alignment);
  label->setWordWrap(true);
  return label;
}

// A thin horizontal line between table rows. It takes up a grid row of its own, which the row
// counting in the constructor has to allow for.
QFrame* rule() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  return line;
}

}  // namespace

frmCaidaTension::frmCaidaTension() {
  setObjectName(QStringLiteral("frmCaidaTension"));
  setWindowTitle(QStringLiteral("Info"));
  // CustomizeWindowHint turns off the default title bar buttons, so just the title and the close
  // button named here appear.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(590, 410);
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
  // One block of the table: the name stands in the first column beside all of its rows, and a row
  // pairs what is fed with its limit.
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
  // Row 0 holds the column headings.
  int row = 1;
  for (const Group& group : groups) {
    grid->addWidget(rule(), row++, 0, 1, 3);
    // The first row after the group's rule is kept, because the name cell is added last, when the
    // height of the block is known. For the first group the rule is in row 1 and first is 2; its
    // three entries take rows 2, 4 and 6, and row ends at 7.
    const int first = row;
    for (const auto& [feeds, limit] : group.rows) {
      // The lines inside a group start at column 1, so they do not cut through the name. None is
      // needed before the first entry, which already has the full-width rule above it.
      if (row != first) grid->addWidget(rule(), row++, 1, 1, 2);
      grid->addWidget(text(feeds, 6.75), row, 1);
      grid->addWidget(text(limit, 6.75, false, Qt::AlignCenter), row, 2);
      ++row;
    }
    // The span counts entries and inner lines alike: 7 - 2 = 5 rows for three entries, 3 rows for
    // a group of two.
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

  // Centring relies on the size fixed above.
  WindowLayout::centreOnScreen(this);
}

void MostrarFrmCaidaTension() { FormInstance<frmCaidaTension>::showInFront().activateWindow(); }

void AvisarCaidaTension() {
  // The flag is tested here and not in MostrarFrmCaidaTension, so a direct call of that routine
  // shows the window whatever the flag says.
  if (!Estado.AvisoCaidaTension) return;
  MostrarFrmCaidaTension();
  Estado.AvisoCaidaTension = false;
}
