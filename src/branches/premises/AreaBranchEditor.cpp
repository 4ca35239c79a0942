/*
 * Edits a supply whose load follows from its floor area, in two variants chosen by area_.carPark.
 * In a car park the area and the ventilation give the load and the current; in other premises the
 * area gives only the current, and the chosen rating sets the power. Potencias_Click does the area
 * part and protectionChoice the rating part, and the field signals lead to one or both. Records
 * are read and written whole through lists_: the acceptance fills a copy column by column and puts
 * it back in one call. Since showing a record fires the same signals as typing, stored results are
 * written after the inputs they depend on.
 */
#include "branches/premises/AreaBranchEditor.h"

#include <QLayout>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <map>

#include "frame/AppState.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowEvent.h"
#include "frame/windows/WindowLayout.h"
#include "platform/AppError.h"
#include "platform/NumberText.h"
#include "sizing/BranchCalculations.h"
#include "sizing/SizingFormulas.h"
#include "store/DatosProyecto.h"
#include "store/ProtectionTable.h"

namespace {

AppError typeMismatch() {
  return AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"));
}

// The area-based editors keep the drop text of a run that computes no new
// drop.  An empty neutral section that the user typed (industrial premises)
// is a failure of the drop step; where the section list alone writes it, an
// empty one means that no section was chosen yet: no drop, and no box.
BranchEditorKind withAreaDropRules(BranchEditorKind kind, bool neutralTyped) {
  // The parameter is a copy. The branch settings inside area_ keep their former values, so code
  // that needs these two rules has to read kind_.
  kind.reformatsDrop = false;
  kind.emptyNeutralFails = neutralTyped;
  return kind;
}

// The same constants fill Combo1 and are compared with its text in Potencias_Click, so the two
// cannot drift apart.
const QString kSi = QStringLiteral("SI");
const QString kNo = QStringLiteral("NO");

}  // namespace

// The base class takes its settings from kind before kind is moved into area_, and lists_ is
// chosen from area_, so area_ has to be initialised ahead of lists_. build() must have run before
// the window is measured or loaded, since both need the fields.
AreaBranchEditor::AreaBranchEditor(AreaEditorKind kind, bool& manualPower)
    : BranchEditor(withAreaDropRules(kind.branch, kind.neutralEditable)),
      area_(std::move(kind)),
      manualPower_(manualPower),
      lists_(areaRecordLists(area_.branch.supplyClass)) {
  build();
  if (!kind_.resizable && kind_.widthTwips > 0) {
    // A fixed frame of the window's own size; never smaller than its fields
    // need, so that the font of this system cuts nothing off.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    // Measured only now, with the fields in the layout and the constraint lifted; the larger of
    // design size and need wins. A design 500 pixels wide whose fields need 540 becomes 540 wide.
    const QSize fields = minimumSizeHint();
    setFixedSize(std::max(WindowLayout::px(kind_.widthTwips), fields.width()),
                 std::max(WindowLayout::px(kind_.heightTwips), fields.height()));
  }
  Form_Load();
}

void AreaBranchEditor::build() {
  const QString& a = area_.loadName;
  // load_ is filled sparsely: 0 is the description, 1 the area, 2 the total watts and 12 the
  // amperes. Other indexes get no widget here.
  for (int i : {0, 1, 2}) load_[i] = makeText(QStringLiteral("%1(%2)").arg(a).arg(i));
  load_[12] = makeReadOnly(QStringLiteral("%1(12)").arg(a));
  TensionLinea = makeList(QStringLiteral("TensionLineaVUV(0)"));
  Monofasica = makeList(QStringLiteral("Monofasica(0)"));
  Proteccion = makeList(area_.protectionName);
  cboTall = makeList(QStringLiteral("cboTall(0)"));
  cboCaixa = makeList(QStringLiteral("cboCaixa(0)"));
  Disjuntor = makeText(QStringLiteral("Disjuntor(0)"), 20);
  cboSeccion = makeList(QStringLiteral("cboSeccion"));
  Longitud = makeText(QStringLiteral("Longitud(0)"));
  MomentKW = makeReadOnly(QStringLiteral("MomentKW(0)"));
  CParcial = makeReadOnly(QStringLiteral("CParcial(0)"));
  Tipus = makeCableTypeList();
  TensioNominal = makeList(QStringLiteral("TensioNominal(0)"));
  TensioNominal->setEditText(QStringLiteral("1000"));
  SenseTub = makeList(QStringLiteral("SenseTub(0)"));
  Fusible = makeList(QStringLiteral("Fusible(0)"));
  AillamentInstal = makeList(QStringLiteral("AillamentInstal(0)"));
  AillamentInstal->setEditText(QStringLiteral("500"));
  Encastat = makeText(QStringLiteral("Encastat(0)"));
  SenseEncastat = makeText(QStringLiteral("SenseEncastat(0)"));
  Enterrat = makeText(QStringLiteral("Enterrat(0)"));
  if (area_.neutralEditable) {
    // Typed over by the user, shown in the colour of the computed fields.
    ConNeutre = makeText(QStringLiteral("ConNeutre(0)"));
    QPalette pal = ConNeutre->palette();
    pal.setColor(QPalette::Base, readOnlyColour());
    ConNeutre->setPalette(pal);
  } else {
    ConNeutre = makeReadOnly(QStringLiteral("ConNeutre(0)"));
  }
  ConProtec = makeText(QStringLiteral("ConProtec(0)"));
  Piso = makeText(QStringLiteral("Piso(0)"), 30);
  Combo1 = makeList(QStringLiteral("Combo1(0)"));
  addItems(Combo1, {kSi, kNo});

  // Ties each caption to the object name of its label and to its field, so that both layouts below
  // can be plain lists of captions. A caption in a layout must be spelled as it is here, accents
  // included, because the lookup by at() throws on an unknown one.
  std::map<QString, std::pair<QString, QWidget*>> cells = {
      {"Descripción", {"Label1(9)", load_[0]}},
      {"m2", {"Label1(8)", load_[1]}},
      {"V.Forzada", {"Label1(7)", Combo1}},
      {"Tensión Línea", {"Label1(15)", TensionLinea}},
      {"Tipo", {"Label8", Monofasica}},
      {"IGA", {"Label1(0)", Proteccion}},
      {"W / Total", {"Label1(10)", load_[2]}},
      {"Amperios", {"Label1(19)", load_[12]}},
      {"Poder de Corte", {"Label1(22)", cboTall}},
      {"Tipo de Caja", {"Label1(23)", cboCaixa}},
      {"Diferencial", {"Label1(20)", Disjuntor}},
      {"Sección", {"Label1(1)", cboSeccion}},
      {"Longitud", {"Label1(18)", Longitud}},
      {"Momento KW", {"Label1(17)", MomentKW}},
      {"C.Parcial %", {"Label1(16)", CParcial}},
      {"Tipo Cable", {"Label1(6)", Tipus}},
      {"Tensión Nominal", {"Label1(5)", TensioNominal}},
      {"Sin Tubo", {"Label1(4)", SenseTub}},
      {"Fusible Seguridad", {"Label1(21)", Fusible}},
      {"Aislam. Instal", {"Label1(14)", AillamentInstal}},
      {"Empotrado mm.", {"Label1(3)", Encastat}},
      {"Sin Empotrar mm.", {"Label1(2)", SenseEncastat}},
      {"Con. Enterrado m.", {"Label1(11)", Enterrat}},
      {"Con. Neutro mm", {"Label1(12)", ConNeutre}},
      {"Con. Protec. mm", {"Label1(13)", ConProtec}},
      {"Comentario", {"Label19", Piso}},
  };
  // Leaves out V.Forzada and so places 25 of the 26 fields; the car park layout places them all.
  const std::vector<std::vector<const char*>> premises = {
      {"Descripción", "m2", "Tensión Línea", "Tipo", "IGA", "W / Total", "Amperios",
       "Poder de Corte", "Tipo de Caja"},
      {"Diferencial", "Sección", "Longitud", "Momento KW", "C.Parcial %", "Tipo Cable",
       "Tensión Nominal", "Sin Tubo", "Fusible Seguridad"},
      {"Aislam. Instal", "Empotrado mm.", "Sin Empotrar mm.", "Con. Enterrado m.", "Con. Neutro mm",
       "Con. Protec. mm", "Comentario"}};
  const std::vector<std::vector<const char*>> carPark = {
      {"Descripción", "m2", "V.Forzada", "Tensión Línea", "Tipo", "W / Total", "Amperios", "IGA",
       "Poder de Corte"},
      {"Tipo de Caja", "Diferencial", "Sección", "Longitud", "Momento KW", "C.Parcial %",
       "Tipo Cable", "Tensión Nominal", "Sin Tubo"},
      {"Fusible Seguridad", "Aislam. Instal", "Empotrado mm.", "Sin Empotrar mm.",
       "Con. Enterrado m.", "Con. Neutro mm", "Con. Protec. mm", "Comentario"}};
  const auto& columns = area_.carPark ? carPark : premises;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < static_cast<int>(columns[c].size()); ++r) {
      // The map keys were made from UTF-8 literals as well, so captions with accents compare
      // equal.
      const QString caption = QString::fromUtf8(columns[c][r]);
      const auto& [labelName, field] = cells.at(caption);
      QLabel* label = makeLabel(labelName, caption);
      // This caption is kept in a member while it passes by; the others are not stored by this
      // class.
      if (field == CParcial) CParcialCaption = label;
      place(r, c, label, field);
    }
  if (!area_.carPark) {
    // The ventilation choice is part of the design, hidden in the premises.
    makeLabel(QStringLiteral("Label1(7)"), QStringLiteral("V.Forzada"))->hide();
    Combo1->hide();
  }
  buildBottomRow();
  Potencias = new QPushButton(QStringLiteral("P"), this);
  Potencias->setObjectName(QStringLiteral("Potencias"));
  Potencias->hide();

  // Handlers, connected once.
  if (cmdDatosAnterior)
    connect(cmdDatosAnterior, &QPushButton::clicked, this,
            [this] { runWindowEvent(this, [this] { cmdDatosAnterior_Click(); }); });
  connect(Potencias, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [this] { Potencias_Click(); }); });
  // All four fields report, though loadChanged acts only on the area and the watts.
  for (int i : {0, 1, 2, 12})
    connect(load_[i], &QLineEdit::textChanged, this,
            [this, i] { runWindowEvent(this, [this, i] { loadChanged(i); }); });
  connect(Proteccion, &QComboBox::activated, this,
          [this] { runWindowEvent(this, [this] { protectionChoice(); }); });
  connect(Monofasica, &QComboBox::activated, this,
          [this] { runWindowEvent(this, [this] { Monofasica_Click(); }); });
  connect(TensionLinea, &QComboBox::activated, this,
          [this] { runWindowEvent(this, [this] { TensionLineaVUV_Click(); }); });
  connect(Combo1, &QComboBox::activated, this,
          [this] { runWindowEvent(this, [this] { Combo1_Click(); }); });
  connectSectionAndLength();

  // Only the watts get the decimal guard in this class. The area does not, so Potencias_Click has
  // to cope with an area that is no number.
  guardDecimal(load_[2]);
  guardLengthAndConduits();
}

void AreaBranchEditor::Form_Load() {
  StepRunner steps(kind_.failureTitle);
  steps.run([&] { loadLogo(); });
  // The button does not exist in every editor of this kind, hence the test for null. In the first
  // row it is disabled, as there is no record before it.
  if (cmdDatosAnterior) steps.run([&] { cmdDatosAnterior->setEnabled(editorRow() != 0); });
  steps.run([&] { fillCableTypes(); });
  steps.run([&] { fillDesignations(); });
  steps.run([&] { fillFixedLists(); });
  if (modifyMode()) {
    steps.run([&] { setWindowTitle(windowTitle() + QStringLiteral(" Modificación")); });
    // Filled before the record is shown, so that the stored rating has the last word in the box.
    // The full table is offered because voltage and phase type are not yet known at this point.
    steps.run([&] { addItems(Proteccion, ProtectionTable::ratingsOfTable()); });
    steps.run([&] { showRecord(lists_->get(editorRow())); });
  } else {
    steps.run([&] { cboSeccion->setEditText(QString()); });
  }
  steps.run([&] { disableBoard(); });
  steps.finish();
}

// Sets the inputs and then the stored results. The combo boxes are given text only, which fires no
// choice, so neither the section nor the phase list is derived again.
void AreaBranchEditor::showRecord(const AreaRecord& x) {
  showLoadsAndProtection(x);
  TensionLinea->setEditText(wholeText(x.TensioLinia));
  Monofasica->setEditText(x.MTipus);
  cboSeccion->setEditText(x.Seccio);
  if (area_.carPark) Combo1->setEditText(x.VentForz);
  showFromLength(x);
}

void AreaBranchEditor::showLoadsAndProtection(const AreaRecord& x) {
  load_[0]->setText(x.Descripcio);
  // Changing the area runs Potencias_Click and, outside car parks, protectionChoice. Watts and
  // amperes therefore come after it and replace whatever those have put there.
  load_[1]->setText(wholeText(x.Metros));
  // Passes through loadChanged(2), so a stored load that alters the field counts as entered by
  // hand and the acceptance does not work it out again.
  load_[2]->setText(decimalText(x.Watts));
  load_[12]->setText(decimalText(x.Ampers));
  Proteccion->setEditText(wholeText(x.Iga));
}

void AreaBranchEditor::showFromLength(const AreaRecord& x) {
  // The length is set ahead of the moment and the drop, which depend on it, so that the stored
  // results are the ones left standing.
  Longitud->setText(wholeText(x.Longitud));
  MomentKW->setText(decimalText(x.MomentKW));
  CParcial->setText(decimalText(x.CParcial));
  Tipus->setEditText(x.TipusCable);
  TensioNominal->setEditText(wholeText(x.TensioNominal));
  SenseTub->setEditText(x.SenseTub);
  AillamentInstal->setEditText(wholeText(x.Aillament));
  Encastat->setText(wholeText(x.Encastat));
  SenseEncastat->setText(wholeText(x.SenseEncastat));
  Enterrat->setText(wholeText(x.ConEnterrat));
  ConNeutre->setText(wholeText(x.ConNeutre));
  ConProtec->setText(wholeText(x.ConProtec));
  Disjuntor->setText(x.Disjuntor);
  Fusible->setEditText(decimalText(x.Fusible));
  cboTall->setEditText(decimalText(x.Tall));
  cboCaixa->setEditText(decimalText(x.Caixa));
  Piso->setText(x.Comentari);
}

// The power is held in watts in both variants.
QString AreaBranchEditor::powerText() const { return load_[2]->text(); }

// ---- Load and protection ----

void AreaBranchEditor::fillProtections(const QString& voltage, bool singlePhase) {
  // Emptied first, or the ratings of the former voltage and phase type would remain among the new
  // ones.
  emptyList(Proteccion);
  addItems(Proteccion, ProtectionTable::ratingsFor(voltage, singlePhase ? BranchCalc::kSinglePhase
                                                                        : BranchCalc::kThreePhase));
}

// Works out the load from the area and then the current from the load. It serves as the common
// recalculation for area, ventilation, voltage and phase type, so it must bear being called while
// the form is half filled.
void AreaBranchEditor::Potencias_Click() {
  StepRunner steps(kind_.failureTitle);
  const QString voltage = TensionLinea->currentText();
  const QString areaText = load_[1]->text();
  // A blank area leaves load and current untouched, whereas one that is no number clears the load
  // below.
  if (areaText.isEmpty()) return;
  const auto area = NumberText::parse(areaText);
  const QString ventilation = Combo1->currentText();
  if (!area || (area_.carPark && ventilation != kSi && ventilation != kNo)) {
    // The blank does not last: the signal leads to loadChanged(2), which turns it into "0". The
    // same happens in a car park as long as the ventilation is neither SI nor NO.
    steps.run([&] { load_[2]->setText(QString()); });
    steps.finish();
    return;
  }
  if (voltage.isEmpty() || Monofasica->currentText().isEmpty()) return;
  const bool singlePhase = Monofasica->currentText() == BranchCalc::kSinglePhase;
  // In watts per square metre. A car park of 100 m2 takes 2000 W with forced ventilation and 1000
  // W without, before the minimum is applied.
  const double rate = area_.carPark ? (ventilation == kSi ? 20.0 : 10.0) : area_.ratePerSquareMetre;
  // The load is held as a decimal: a large area gives its full load.
  double load = NumberText::roundHalfEven(*area * rate);
  // Small areas are raised to the minimum of the kind: if that were 3000 W, a load of 2000 W would
  // count as 3000. An area of 0 gets the minimum too.
  if (load < area_.minimumLoad) load = area_.minimumLoad;
  // Only a car park shows this load. Elsewhere it serves the current alone, since the power shown
  // there comes from the rating in protectionChoice.
  if (area_.carPark) steps.run([&] { load_[2]->setText(NumberText::plain(load)); });
  steps.run([&] {
    const auto u = NumberText::parse(voltage);
    const auto root = NumberText::parse(BranchCalc::kRootText);
    const auto cosPhi = NumberText::parse(Cosino->text());
    if (!u || !root || !cosPhi) throw typeMismatch();
    const double current = BranchCalc::loadCurrent(
        load, *u, singlePhase ? BranchCalc::kSinglePhase : BranchCalc::kThreePhase, *root, *cosPhi);
    // A voltage or power factor of 0 makes the quotient infinite without any exception, so it is
    // caught here and the amperes keep their last value.
    if (!std::isfinite(current)) throw AppError(11, QStringLiteral("División por cero"));
    load_[12]->setText(NumberText::grouped(current, 2));
  });
  // Ratings are offered only while none is chosen, so that a new area does not throw away the
  // user's protection.
  if (Proteccion->currentText().isEmpty())
    steps.run([&] { fillProtections(voltage, singlePhase); });
  steps.finish();
}

// Turns the chosen rating into section, conductors and, outside car parks, power. With a blank
// voltage, phase type or rating it does nothing, so callers need not check these first.
void AreaBranchEditor::protectionChoice() {
  const QString voltage = TensionLinea->currentText();
  const QString phase = Monofasica->currentText();
  const QString rating = Proteccion->currentText();
  if (voltage.isEmpty() || phase.isEmpty() || rating.isEmpty()) return;
  StepRunner steps(kind_.failureTitle);
  std::optional<QString> designation;
  const bool lookedUp =
      steps.run([&] { designation = ProtectionTable::designationFor(voltage, phase, rating); });
  // Tells two cases apart: a lookup that worked but found nothing ends here, while one that failed
  // goes on with the section already in the box and has its failure kept for finish().
  if (lookedUp && !designation) {
    steps.finish();
    return;
  }
  if (designation) steps.run([&] { cboSeccion->setEditText(*designation); });
  steps.run([&] { conductorRefresh(); });
  if (!area_.carPark) {
    steps.run([&] {
      // The voltage must fit in 16 bits for the power formula; one that does not convert fails
      // this step alone, and the drop is still worked out afterwards.
      const qint16 u = NumberText::toWhole16(voltage);
      const auto amperes = NumberText::parse(rating);
      if (!amperes) throw typeMismatch();
      // The formula takes 3 for three-phase and 2 for any other type. It gives kilowatts and the
      // field holds watts, so 5.75 becomes 5750.
      const double kw = CalculoPotencia(u, *amperes, phase == BranchCalc::kThreePhase ? 3 : 2);
      load_[2]->setText(NumberText::plain(kw * 1000.0));
    });
  }
  // Needed even though writing the watts already works out the drop: a car park writes none here,
  // and an unchanged text sends no signal, while the conductors may be new.
  steps.run([&] {
    armWarning();
    dropCalculation();
  });
  steps.finish();
}

// The area goes first, because it may fill the list of ratings. Outside car parks protectionChoice
// then sets the power from the rating.
void AreaBranchEditor::Monofasica_Click() {
  Potencias_Click();
  protectionChoice();
}

// The phase types on offer follow the voltage, three-phase alone at 400 and both at 230, and the
// load and current are then worked out again. Other voltages change nothing.
void AreaBranchEditor::TensionLineaVUV_Click() {
  StepRunner steps(kind_.failureTitle);
  if (TensionLinea->currentText() == QStringLiteral("400")) {
    steps.run([&] {
      emptyList(Monofasica);
      addItems(Monofasica, {BranchCalc::kThreePhase});
    });
    steps.run([&] { Potencias_Click(); });
  }
  if (TensionLinea->currentText() == QStringLiteral("230")) {
    steps.run([&] {
      emptyList(Monofasica);
      addItems(Monofasica, {BranchCalc::kThreePhase, BranchCalc::kSinglePhase});
    });
    steps.run([&] { Potencias_Click(); });
  }
  steps.finish();
}

// Going from SI to NO halves the rate, so the load of a car park halves as well unless the minimum
// holds it up.
void AreaBranchEditor::Combo1_Click() { Potencias_Click(); }

void AreaBranchEditor::loadChanged(int index) {
  if (index == 2) {
    // Set by any change of the text, whether typed or written by code. From then on the acceptance
    // takes the load as it stands.
    manualPower_ = true;
    // Fires this handler once more with "0", which is no longer empty, so the recursion ends
    // there.
    if (load_[2]->text().isEmpty()) load_[2]->setText(QStringLiteral("0"));
    armWarning();
    dropCalculation();
  } else if (index == 1) {
    // Outside car parks the rating is applied after the area, so the power shown goes on following
    // the protection and not the new area.
    Potencias_Click();
    if (!area_.carPark) protectionChoice();
  }
}

// ---- Previous data ----

void AreaBranchEditor::cmdDatosAnterior_Click() {
  // Relies on the button being disabled in the first row, where the index would be -1. The record
  // is only shown; the acceptance still writes to the editor's own row.
  const AreaRecord x = lists_->get(editorRow() - 1);
  showLoadsAndProtection(x);
  cboSeccion->setEditText(x.Seccio);
  TensionLinea->setEditText(wholeText(x.TensioLinia));
  Monofasica->setEditText(x.MTipus);
  showFromLength(x);
}

// ---- Acceptance and cancel ----

bool AreaBranchEditor::areaAccepted() {
  // The area column holds 16 bits: a larger area is refused rather than
  // stored as something other than what the window shows.  A text that is
  // no number keeps the stored area, as any column that does not convert.
  const auto area = NumberText::parse(load_[1]->text());
  if (!area) return true;
  try {
    // Called only for the exception it throws, the result is dropped. The largest value 16 bits
    // can hold is 32767, so 40000 is refused.
    NumberText::toWhole16(*area);
  } catch (const AppError& e) {
    // Reported at once, because the steps of the acceptance end silently and the user would not
    // learn why the window stays open.
    showStandardError(e, kind_.failureTitle);
    return false;
  }
  return true;
}

void AreaBranchEditor::cmdAceptar_Click() {
  // The required fields are checked first; if they are refused the area is not looked at, so there
  // is no second message.
  if (!requiredFieldsAccepted() || !areaAccepted()) return;
  StepRunner steps(kind_.failureTitle);
  // Must come before the fields are read into the record, since it may rewrite watts and amperes.
  if (!manualPower_) steps.run([&] { Potencias_Click(); });
  const int r = editorRow();
  AreaRecord x;
  // Each column is its own step: a text that does not convert leaves the
  // column as it was.
  if (steps.run([&] { x = lists_->get(r); })) {
    auto text = [&](QString& column, const QString& value, const QString& whenEmpty = QString()) {
      column = value.isEmpty() ? whenEmpty : value;
    };
    // The conversion runs before the assignment, so when it throws the column still holds the
    // value that get() brought.
    auto whole = [&](qint16& column, const QString& value) {
      steps.run([&] { column = wholeOf(value); });
    };
    auto decimal = [&](double& column, const QString& value) {
      steps.run([&] { column = decimalOf(value); });
    };
    text(x.Descripcio, load_[0]->text(), QStringLiteral("."));
    whole(x.Metros, load_[1]->text());
    decimal(x.Watts, load_[2]->text());
    decimal(x.Ampers, load_[12]->text());
    whole(x.Iga, Proteccion->currentText());
    text(x.Seccio, cboSeccion->currentText());
    // Outside car parks the column keeps its stored value, as the hidden choice means nothing
    // there.
    if (area_.carPark) text(x.VentForz, Combo1->currentText());
    whole(x.TensioLinia, TensionLinea->currentText());
    text(x.MTipus, Monofasica->currentText());
    whole(x.Longitud, Longitud->text());
    decimal(x.MomentKW, MomentKW->text());
    decimal(x.CParcial, CParcial->text());
    text(x.TipusCable, BranchCalc::storedCableType(Tipus->currentText()));
    whole(x.TensioNominal, TensioNominal->currentText());
    text(x.SenseTub, SenseTub->currentText());
    whole(x.Aillament, AillamentInstal->currentText());
    whole(x.Encastat, Encastat->text());
    whole(x.SenseEncastat, SenseEncastat->text());
    whole(x.ConEnterrat, Enterrat->text());
    whole(x.ConNeutre, ConNeutre->text());
    whole(x.ConProtec, ConProtec->text());
    text(x.Disjuntor, Disjuntor->text());
    decimal(x.Fusible, Fusible->currentText());
    decimal(x.Tall, cboTall->currentText());
    decimal(x.Caixa, cboCaixa->currentText());
    text(x.Comentari, Piso->text());
    steps.run([&] {
      // Nothing of the copy is shown here: the acceptance reports nothing.
      StepRunner none(kind_.failureTitle);
      // Uses the columns just converted in the copy, so it has to follow the assignments of
      // voltage, rating and section.
      x.MAdmissible = admissiblePower(x.TensioLinia, x.Iga, x.Seccio, none);
      none.finishSilently();
    });
    // Until this call the stored record is untouched. It is skipped when the record could not be
    // read, so a half-empty copy never replaces a stored one.
    steps.run([&] { lists_->put(r, x); });
  }
  // A step outside the block above, so the window is closed even when the record could not be read
  // or written.
  steps.run([&] { markBoardAndClose(load_[0]->text()); });
  steps.finishSilently();
}
