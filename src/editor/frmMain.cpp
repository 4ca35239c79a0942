/*
 * Edits a project's general data: the class of meter concentration, the number of meters of each
 * kind and the descriptive texts. The constructor builds the controls, connects them and then
 * loads them from DatosProyecto and runState, which hold the data shared with the other windows.
 * Each edit of a count refreshes the total, and accepting checks the counts against the limits and
 * the completed meters before storing them. The window works in two settings: over the open board,
 * which it disables meanwhile, or as a step of a run with the main window disabled. Every way out
 * must therefore enable again what loading disabled.
 */
#include "editor/frmMain.h"
#include "frame/windows/AcceptCancelKeys.h"
#include "frame/windows/MainWindow.h"

#include "editor/EditorSequence.h"
#include "editor/EditorWindows.h"
#include "editor/frmVuvInicial.h"
#include "editorkit/EditorServices.h"
#include "editorkit/MeterBoard.h"
#include "editorkit/SupplyClasses.h"
#include "frame/windows/FilledBackground.h"
#include "frame/windows/Funciones.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowEvent.h"
#include "frame/windows/WindowLayout.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "platform/NumberText.h"
#include "platform/StepRunner.h"
#include "store/DatosProyecto.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {

const QString kCaption = QStringLiteral("VUV");
const QString kFailureTitle = QStringLiteral("Main");

// The leading number of a count's text (0 for an empty text).
double countValue(const QLineEdit* field) { return NumberText::val(field->text()); }

// The qint16 is widened to int, so it is written as decimal digits.
QString wholeText(qint16 value) { return QString::number(value); }

}  // namespace

frmMain::frmMain() {
  using WindowLayout::place;
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(kCaption);
  setFont(WindowLayout::font(8.25));

  auto label = [this](QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(WindowLayout::rect(left, top, width, 255));
    return l;
  };
  // A maxLength of 0 means that the default length of QLineEdit stays, not that the field takes no
  // text.
  auto field = [](QWidget* parent, const QString& name, int left, int top, int width,
                  int maxLength) {
    auto* edit = new QLineEdit(parent);
    WindowLayout::place(edit, name, left, top, width, 345);
    edit->setFont(WindowLayout::font(9.75));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
  };
  // The lists are editable, and NoInsert keeps a typed text from becoming a new item. The items
  // are stored as a property instead of being added here, because Form_Load fills the list at each
  // load, also after reloadKept has emptied it.
  auto list = [](QWidget* parent, const QString& name, const QStringList& items, int left,
                 int top) {
    auto* combo = new QComboBox(parent);
    WindowLayout::place(combo, name, left, top, 3600, 345);
    combo->setFont(WindowLayout::font(9.75));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setProperty("items", items);
    return combo;
  };

  auto* heading = new QLabel(QStringLiteral("CARGA TOTAL DE LA LÍNEA DE ENLACE (VUV)"), this);
  place(heading, QStringLiteral("Label1"), 240, 120, 8400, 375);
  heading->setFont(WindowLayout::font(12, true));

  label(this, QStringLiteral("Identificador Proyecto"), 240, 660, 2040);
  txtEtiqueta = field(this, QStringLiteral("txtEtiqueta"), 2400, 600, 4200, 0);
  auto* lbPresupuesto = label(this, QStringLiteral("Presupuesto"), 6720, 660, 1000);
  lbPresupuesto->setVisible(false);
  txtPresupuesto = field(this, QStringLiteral("txtPresupuesto"), 7680, 600, 1200, 0);
  txtPresupuesto->setVisible(false);
  KeyFilter::attachTo(txtPresupuesto, KeyFilter::Decimal);
  auto* lbEuros = label(this, QStringLiteral("Euros"), 8940, 660, 500);
  lbEuros->setVisible(false);
  label(this, QStringLiteral("Uso de Instalación"), 240, 1140, 2040);
  txtCaracteristicas = field(this, QStringLiteral("txtCaracteristicas"), 2400, 1080, 6480, 0);

  auto* frame = new QGroupBox(QStringLiteral("Contadores"), this);
  place(frame, QStringLiteral("Frame1"), 240, 1560, 8640, 5640);
  Option4 = new QRadioButton(QStringLiteral("Contadores Centralizados <= 0,5 %"), frame);
  place(Option4, QStringLiteral("Option4"), 240, 300, 4200, 255);
  Option5 = new QRadioButton(QStringLiteral("Contadores en Varios Puntos <= 1 %"), frame);
  place(Option5, QStringLiteral("Option5"), 240, 600, 4200, 255);
  Option6 = new QRadioButton(QStringLiteral("Único usuario donde no existe VUV 1,5%"), frame);
  place(Option6, QStringLiteral("Option6"), 240, 900, 4200, 255);
  // Exclusivity is switched off because Qt refuses to uncheck the checked button of an exclusive
  // group, and Form_Load must be able to clear all three when the stored value matches none.
  Option4->setAutoExclusive(false);
  Option5->setAutoExclusive(false);
  Option6->setAutoExclusive(false);
  // Restores the "one of three" rule by hand. A click on a button already checked would toggle it
  // off, but the loop checks it again. The signal is clicked, so the setChecked calls in Form_Load
  // do not come through here.
  for (QRadioButton* o : {Option4, Option5, Option6}) {
    connect(o, &QRadioButton::clicked, this, [this, o] {
      for (QRadioButton* other : {Option4, Option5, Option6}) other->setChecked(other == o);
    });
  }

  label(frame, QStringLiteral("Tipo Contadores:"), 240, 1320, 1800);
  cboTipoContadores = list(frame, QStringLiteral("cboTipoContadores"),
                           {QStringLiteral("Envolvente"), QStringLiteral("Panelable"),
                            QStringLiteral("Armario independiente")},
                           2160, 1260);
  label(frame, QStringLiteral("CUPS:"), 240, 1740, 1800);
  txtMarcaContadores = field(frame, QStringLiteral("txtMarcaContadores"), 2160, 1680, 3600, 0);
  label(frame, QStringLiteral("Ubicación:"), 240, 2160, 1800);
  cboEmplazaContadores =
      list(frame, QStringLiteral("cboEmplazaContadores"),
           {QStringLiteral("Centralización Modular"), QStringLiteral("Centralización Panel"),
            QStringLiteral("Módulo Interior"), QStringLiteral("CPM-Armario Fachada"),
            QStringLiteral("Otros")},
           2160, 2100);
  label(frame, QStringLiteral("Emplazamiento:"), 240, 2580, 1800);
  cboSituaContadores = list(
      frame, QStringLiteral("cboSituaContadores"),
      {QStringLiteral("Planta Baja"), QStringLiteral("Entresuelo"), QStringLiteral("1º Sotano"),
       QStringLiteral("Cada 6 Plantas"), QStringLiteral("En cada Planta")},
      2160, 2520);
  label(frame, QStringLiteral("Tipo Acometida:"), 240, 3000, 1800);
  cboTipoAcometida =
      list(frame, QStringLiteral("cboTipoAcometida"),
           {QStringLiteral("Subterranea"), QStringLiteral("Aérea"), QStringLiteral("Interior")},
           2160, 2940);

  // The limit is only a caption beside the field. A length of 1 still admits 9 where the caption
  // says 2, so the real check against the capacity constants is made in cmdAceptar_Click.
  auto count = [&](const QString& caption, const QString& limit, const QString& name, int top,
                   int maxLength) {
    label(frame, caption, 240, top + 60, 2400);
    QLineEdit* edit = field(frame, name, 2760, top, 600, maxLength);
    label(frame, limit, 3480, top + 60, 1200);
    KeyFilter::attachTo(edit, KeyFilter::Numerica);
    return edit;
  };
  txtNumParkings = count(QStringLiteral("Parkings"), QStringLiteral("(máx. 2)"),
                         QStringLiteral("txtNumParkings"), 3420, 1);
  txtNumLocalesComerciales =
      count(QStringLiteral("Locales comerciales "), QStringLiteral("(máx. 20)"),
            QStringLiteral("txtNumLocalesComerciales"), 3840, 2);
  txtNumLocalesIndustriales =
      count(QStringLiteral("Locales industriales"), QStringLiteral("(máx. 10)"),
            QStringLiteral("txtNumLocalesIndustriales"), 4260, 2);
  txtNumViviendas = count(QStringLiteral("Viviendas"), QStringLiteral("(máx. 40)"),
                          QStringLiteral("txtNumViviendas"), 4680, 2);
  label(frame, QStringLiteral("Nº Plantas"), 4800, 4740, 1000);
  txtNumPlantas = field(frame, QStringLiteral("txtNumPlantas"), 5820, 4680, 600, 2);
  KeyFilter::attachTo(txtNumPlantas, KeyFilter::Numerica);
  label(frame, QStringLiteral("Viviendas / Planta"), 6540, 4740, 1500);
  txtViviendasPlanta = field(frame, QStringLiteral("txtViviendasPlanta"), 7980, 4680, 600, 2);
  KeyFilter::attachTo(txtViviendasPlanta, KeyFilter::Numerica);
  txtNumServiciosComunes = count(QStringLiteral("Servicios Comunes"), QStringLiteral("(máx. 4)"),
                                 QStringLiteral("txtNumServiciosComunes"), 5100, 1);
  label(frame, QStringLiteral("Total Contadores"), 4800, 5160, 1500);
  // Derived from the five counts: showTotal writes it, and accepting sums the counts again instead
  // of reading this field.
  txtTotalContadores = field(frame, QStringLiteral("txtTotalContadores"), 6360, 5100, 720, 0);
  label(frame, QStringLiteral("(máx. 54)"), 7200, 5160, 1000);
  setFilledBackground(txtTotalContadores, true);
  EditorServices::acceptNoKeys(txtTotalContadores);

  // Connected before Form_Load runs, so loaded values pass through the same handling as typed
  // ones. The lambda copies the pointer c, since the loop variable is gone when the signal
  // arrives.
  for (QLineEdit* c : {txtNumServiciosComunes, txtNumParkings, txtNumLocalesComerciales,
                       txtNumLocalesIndustriales, txtNumViviendas}) {
    connect(c, &QLineEdit::textChanged, this, [this, c] { Contador_Change(c); });
  }

  cmdAceptar =
      EditorServices::iconButton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"),
                                 ButtonPicture::Accept, 2400, 7380, 1695, 735);
  cmdCancelar =
      EditorServices::iconButton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"),
                                 ButtonPicture::Cancel, 4920, 7380, 1695, 735);
  setAcceptCancelKeys(this, cmdAceptar, cmdCancelar);
  // Over the board Esc goes back to it; otherwise it ends the run, which
  // holds what the user chose and typed in the windows before: Esc asks
  // first (a click on "Cancelar" does not).
  setEscapeCheck(this, [] {
    return FormInstance<frmVuvInicial>::loaded() || EditorSequence::confirmDiscard();
  });
  connect(cmdAceptar, &QPushButton::clicked, this,
          [this] { runWindowEvent(kCaption, [this] { cmdAceptar_Click(); }); });
  connect(cmdCancelar, &QPushButton::clicked, this,
          [this] { runWindowEvent(kCaption, [this] { cmdCancelar_Click(); }); });

  WindowLayout::fixedWindow(this, 9120, 8400);
  // Must stay last: it uses every control created above and relies on the connections being in
  // place.
  Form_Load();
}

// Prepares an instance that is shown again without being constructed anew. It undoes what
// Form_Load only adds to or switches off: without the clear() calls each list would hold its items
// twice, and the common services field would stay disabled after an interior project.
void frmMain::reloadKept() {
  setEnabled(true);
  for (QComboBox* combo :
       {cboTipoContadores, cboEmplazaContadores, cboSituaContadores, cboTipoAcometida})
    combo->clear();
  txtNumServiciosComunes->setEnabled(true);
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  WindowLayout::centreOnScreen(this);
  Form_Load();
}

// Loads in a fixed order: the concentration class, the list items, the project's values, then the
// disabling of fields and windows. The items must come before the values, because filling a list
// and resetting its index would wipe a text already set.
void frmMain::Form_Load() {
  StepRunner steps(kFailureTitle);
  steps.run([this] {
    // Exact comparison works here because 0.5, 1 and 0 have exact double forms and are the very
    // values that cmdAceptar_Click stores. Any other value leaves the three options unchecked, and
    // accepting then asks for a choice.
    const double c = DatosProyecto.caigudatensiolga;
    Option4->setChecked(c == 0.5);
    Option5->setChecked(c == 1);
    Option6->setChecked(c == 0);
    // A new project starts at "Varios Puntos"; a later opening shows the
    // class chosen since.
    if (runState.NuevoProyecto && !runState.generalDataShown) {
      Option4->setChecked(false);
      Option5->setChecked(true);
      Option6->setChecked(false);
    }
    // Set after the test above, so the preset applies to the first load only; from the second on,
    // the stored value decides even in a new project.
    runState.generalDataShown = true;
  });
  steps.run([this] {
    for (QComboBox* combo :
         {cboTipoContadores, cboEmplazaContadores, cboSituaContadores, cboTipoAcometida}) {
      combo->addItems(combo->property("items").toStringList());
      // Adding items to an empty list selects the first one; -1 removes that selection so that it
      // is not taken for the project's value.
      combo->setCurrentIndex(-1);
    }
  });
  steps.run([this] {
    const ProjectData& p = DatosProyecto;
    txtEtiqueta->setText(p.etiquetalga);
    // Each count that changes its field's text runs Contador_Change at once, so the total passes
    // through partial sums while the fields are being filled.
    txtNumServiciosComunes->setText(wholeText(p.maxserveiscomuns));
    txtNumParkings->setText(wholeText(p.maxparkings));
    txtNumLocalesComerciales->setText(wholeText(p.maxlocalscomercials));
    txtNumLocalesIndustriales->setText(wholeText(p.maxlocalsindustrials));
    txtNumViviendas->setText(wholeText(p.maxvivendas));
    txtCaracteristicas->setText(p.caractedifici);
    txtPresupuesto->setText(NumberText::grouped(p.pressupost, 2));
    // setEditText shows the stored text even when it is not among the items, so a value typed by
    // the user survives a reload.
    cboTipoContadores->setEditText(p.tipuscontadors);
    cboEmplazaContadores->setEditText(p.emplazacontadors);
    cboSituaContadores->setEditText(p.situacontadors);
    cboTipoAcometida->setEditText(p.tipusescomesa);
    txtMarcaContadores->setText(p.marcacontadors);
    txtNumPlantas->setText(wholeText(p.numplantes));
    txtViviendasPlanta->setText(wholeText(p.vivendesplanta));
    // Needed although the counts refresh the total themselves: a field given the text it already
    // holds emits no signal, and the maximum that decides the colour may have changed meanwhile.
    showTotal();
  });
  steps.run([this] {
    // Only typing is blocked: the value still enters the sum, the checks and the save.
    if (runState.projecteinterior) txtNumServiciosComunes->setEnabled(false);
  });
  // Disables the window underneath while this one is open. The board is enabled again by the
  // accept, cancel and close paths, the main window by way of Cerrar.
  steps.run([] {
    if (FormInstance<frmVuvInicial>::loaded())
      enableBoard(false);
    else
      MainWindow::enable(false);
  });
  steps.finish();
}

// Adds up as double and narrows once at the end, so the partial sums cannot overflow 16 bits.
// Counts of 2, 1, 3, 0 and 12 give 18; an empty field adds 0.
qint16 frmMain::SumarContadores() const {
  double total = 0;
  for (const QLineEdit* c : {txtNumServiciosComunes, txtNumParkings, txtNumLocalesComerciales,
                             txtNumLocalesIndustriales, txtNumViviendas})
    total += countValue(c);
  return NumberText::toWhole16(total);
}

void frmMain::showTotal() {
  const qint16 total = SumarContadores();
  txtTotalContadores->setText(QString::number(total));
  QPalette p = txtTotalContadores->palette();
  // The maximum itself is still allowed: with a maximum of 54, a total of 54 stays black on pale
  // yellow and 55 turns white on red.
  const bool over = total > runState.MaxContadores;
  p.setColor(QPalette::Base, over ? QColor(255, 0, 0) : QColor(255, 255, 192));
  p.setColor(QPalette::Text, over ? QColor(255, 255, 255) : QColor(0, 0, 0));
  txtTotalContadores->setPalette(p);
}

// Keeps a count from staying empty. Setting "0" emits textChanged again, and that nested call,
// finding text, updates the total; the return keeps it from being done twice. The recursion ends
// there because "0" is not empty.
void frmMain::Contador_Change(QLineEdit* field) {
  if (field->text().isEmpty()) {
    field->setText(QStringLiteral("0"));  // runs this handling again
    return;
  }
  showTotal();
}

// Checks in order the class, the completed meters, each count's range, the total and the positions
// left out; the first refusal shows its message and returns with the window still open. Only after
// the last check are the counts and texts stored, the next window prepared and this one closed.
void frmMain::cmdAceptar_Click() {
  StepRunner steps(kFailureTitle);
  if (!Option4->isChecked() && !Option5->isChecked() && !Option6->isChecked()) {
    MsgBox(QStringLiteral("Seleccione el tipo de concentración de los contadores"),
           Msg::OkOnly | Msg::Critical, QStringLiteral("Error"));
    return;
  }
  steps.run([this] {
    // Inverse of the mapping in Form_Load: Option4 gives 0.5, Option5 gives 1 and Option6 gives 0.
    // The last needs no test of its own, as the check above has ensured that one of the three is
    // chosen.
    DatosProyecto.caigudatensiolga = Option4->isChecked() ? 0.5 : Option5->isChecked() ? 1.0 : 0.0;
  });

  struct ClassCount {
    int kind;
    QLineEdit* field;
    int limit;
    const char* message;
  };
  // The position in this table is also the index into complete below, so both must keep five
  // entries in step. The order also decides which message appears first when several counts are
  // out of range.
  const ClassCount classes[] = {
      {MeterCommonServices, txtNumServiciosComunes, kCommonServiceCapacity,
       "El número de servicios comunes no es correcto"},
      {MeterCarPark, txtNumParkings, kCarParkCapacity, "El número de parkings no es correcto"},
      {MeterCommercialPremises, txtNumLocalesComerciales, kCommercialPremisesCapacity,
       "El número de locales comerciales no es correcto"},
      {MeterIndustrialPremises, txtNumLocalesIndustriales, kIndustrialPremisesCapacity,
       "El número de locales industriales no es correcto"},
      {MeterDwelling, txtNumViviendas, kDwellingCapacity, "El número de viviendes no es correcto"},
  };

  // Meters are removed with the board's trash buttons only: no count may
  // fall below the records of its class already complete.
  std::array<qint16, 5> complete{};
  bool below = false;
  for (int k = 0; k < 5; ++k) {
    // If this step fails before assigning, the entry keeps its initial 0 and the class has no
    // lower bound other than zero.
    steps.run([&] { complete[k] = SupplyClasses::completeRecords(classes[k].kind); });
    const auto value = NumberText::tryWhole16(classes[k].field->text());
    // A text that is not a 16-bit whole number counts as too low, so it is also replaced below.
    if (!value || *value < complete[k]) below = true;
  }
  if (below) {
    MsgBox(QStringLiteral("Para eliminar contadores utilice las papeleras"),
           Msg::OkOnly | Msg::Critical, QStringLiteral("Atención"));
    // Raises only the counts that failed and leaves the others as typed. With 5 complete records,
    // a 3 becomes 5 while a 7 stays. Each setText also refreshes the total through
    // Contador_Change.
    for (int k = 0; k < 5; ++k) {
      const auto value = NumberText::tryWhole16(classes[k].field->text());
      if (!value || *value < complete[k]) classes[k].field->setText(wholeText(complete[k]));
    }
    steps.clear();
    return;
  }

  for (const ClassCount& c : classes) {
    const auto value = NumberText::tryWhole16(c.field->text());
    // Both ends are allowed: with a limit of 4, the values 0 and 4 pass and 5 is refused.
    if (!value || *value < 0 || *value > c.limit) {
      MsgBox(QString::fromUtf8(c.message), Msg::OkOnly | Msg::Critical, QStringLiteral("Error"));
      return;  // a failure met before is shown as the runner ends
    }
  }
  const qint16 total = SumarContadores();
  // Needed besides the limits of each class, because counts that are valid one by one can exceed
  // the overall maximum: 4, 2, 20, 10 and 40 add up to 76. All zeros pass the class limits too and
  // are stopped here by the minimum of 1.
  if (total < 1 || total > runState.MaxContadores) {
    MsgBox(QStringLiteral("Error en configuración contadores (máximo %1, mínimo 1).")
               .arg(runState.MaxContadores),
           Msg::OkOnly | Msg::Critical, QStringLiteral("Error"));
    return;
  }

  // Lower counts leave the positions from the new total on out of the
  // project: none of them may hold a complete meter (one moved there on the
  // board, say), or its record would silently go from the next save.
  QStringList beyond;
  // TotalContadores still holds the previous total here, as the new one is stored further down.
  // The minimum keeps the index within the available positions.
  const int inUse = std::min<int>(runState.TotalContadores, kMeterPositions);
  // Positions count from 0 in the code and from 1 in the message. Going from 5 meters to 3 tests
  // indexes 3 and 4, shown as 4 and 5. When the total stays equal or grows, the loop does not run.
  for (int i = total; i < inUse; ++i)
    if (SupplyClasses::positionDone(i)) beyond << QString::number(i + 1);
  if (!beyond.isEmpty()) {
    const QString positions =
        beyond.size() == 1
            ? QStringLiteral("La posición %1 tiene un contador completo").arg(beyond.front())
            : QStringLiteral("Las posiciones %1 tienen contadores completos")
                  .arg(beyond.join(QStringLiteral(", ")));
    MsgBox(positions + QStringLiteral(" fuera de los %1 contadores indicados. Muévalos a una "
                                      "posición libre o elimínelos con las papeleras.")
                           .arg(total),
           Msg::OkOnly | Msg::Critical, QStringLiteral("Atención"));
    return;  // a failure met before is shown as the runner ends
  }

  steps.run([&] {
    ProjectData& p = DatosProyecto;
    // Must follow the search for positions left out, which compares this old total with the new
    // one.
    runState.TotalContadores = total;
    p.maxserveiscomuns = NumberText::toWhole16(countValue(txtNumServiciosComunes));
    p.maxparkings = NumberText::toWhole16(countValue(txtNumParkings));
    p.maxlocalscomercials = NumberText::toWhole16(countValue(txtNumLocalesComerciales));
    p.maxlocalsindustrials = NumberText::toWhole16(countValue(txtNumLocalesIndustriales));
    p.maxvivendas = NumberText::toWhole16(countValue(txtNumViviendas));
    p.caractedifici = txtCaracteristicas->text().trimmed();
    const QString budget = txtPresupuesto->text().trimmed();
    // An empty budget and one that cannot be parsed are both stored as 0, without a message.
    p.pressupost = budget.isEmpty() ? 0 : NumberText::parse(budget).value_or(0);
    p.etiquetalga = txtEtiqueta->text().trimmed();
    p.tipuscontadors = cboTipoContadores->currentText().trimmed();
    p.emplazacontadors = cboEmplazaContadores->currentText().trimmed();
    p.situacontadors = cboSituaContadores->currentText().trimmed();
    p.tipusescomesa = cboTipoAcometida->currentText().trimmed();
    p.marcacontadors = txtMarcaContadores->text().trimmed();
    p.numplantes = NumberText::toWhole16(countValue(txtNumPlantas));
    p.vivendesplanta = NumberText::toWhole16(countValue(txtViviendasPlanta));
  });
  // Comes after the save so that the code called here finds the new counts. The board is opened
  // only when it is not yet loaded and the project is new; in the other cases it is enabled and
  // its meters are set up again.
  steps.run([] {
    if (!FormInstance<frmVuvInicial>::loaded() && runState.NuevoProyecto) {
      showFrmVuvInicial();
    } else {
      enableBoard(true);
      Inicialitzar_Comptadors();
    }
  });
  // Comes after the board has been opened or enabled, so that the check for the end of the
  // sequence in Cerrar runs with the next window already in place.
  steps.run([this] { Cerrar(); });
  steps.finish();
}

// Over the board, cancelling only returns to it. Without the board it cancels the whole run, and
// Cerrar is passed on as a callback for cancelRun to call.
void frmMain::cmdCancelar_Click() {
  if (FormInstance<frmVuvInicial>::loaded()) {
    enableBoard(true);
    Cerrar();
    return;
  }
  EditorSequence::cancelRun([this] { Cerrar(); });
}

// Common end of accepting, cancelling and closing. The unload is deferred because the callers are
// this window's own handlers, which go on using their objects after this call, as closeEvent does
// with its event.
void frmMain::Cerrar() {
  FormInstance<frmMain>::unloadLater();
  EditorSequence::enableMainWhenSequenceEnds();
}

void frmMain::closeEvent(QCloseEvent* event) {
  // A kept window, not loaded: nothing to close.
  if (FormInstance<frmMain>::ifLoaded() != this && FormInstance<frmMain>::ifKept() == this) {
    event->accept();
    return;
  }
  // A close request from outside is the "Cancelar" of a run that the user
  // started, in every run: the board (when open) is enabled again, and no
  // hand-back.
  if (FormInstance<frmMain>::ifLoaded() == this && FormInstance<frmVuvInicial>::loaded())
    enableBoard(true);
  // Reached with or without the board, and called directly instead of through cancelRun. The board
  // has to be enabled before this point, since Cerrar deals only with this window and the main
  // one.
  Cerrar();
  event->accept();
}
