/*
 * Edits one common-services record by a chain of derived values: the forecast loads in kilowatts
 * are summed into total watts, the watts with voltage and phase type give the current, and the
 * chosen rating gives the section designation and then the conductors. Most of the chain runs
 * through text-change signals, so a value set by code travels on like one that is typed. The
 * acceptance writes each field into its own list of DatosProyecto, at the row of the editor. The
 * constructor has to create the widgets, connect them and only then load, because loading already
 * sets off the handlers.
 */
#include "branches/dwellings/frmVuvServiciosComunes.h"

#include "frame/AppState.h"
#include "frame/windows/WindowEvent.h"
#include "platform/FormInstance.h"
#include "platform/NumberText.h"
#include "sizing/BranchCalculations.h"
#include "store/DatosProyecto.h"
#include "store/ProtectionTable.h"

namespace {

const BranchEditorKind kCommonServices{MeterCommonServices, QStringLiteral("Servicios Comunes"),
                                       QStringLiteral("Serveis Comuns"),
                                       QStringLiteral("La secció no puede estar vacía"), false};

// Returned rather than thrown, so that the throw stands in the calling step, where it can be seen
// that the empty values below it are never read.
AppError typeMismatch() {
  return AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"));
}

}  // namespace

frmVuvServiciosComunes::frmVuvServiciosComunes() : BranchEditor(kCommonServices) {
  // Element 2 of C1 gets no widget and stays null, so loops over C1 must name their indexes
  // instead of running from 0 to 3.
  C1[3] = makeText(QStringLiteral("C1(3)"));
  for (int i = 0; i < 6; ++i) {
    PotPrev[i] = makeText(QStringLiteral("PotPrev(%1)").arg(i));
    PotPrev[i]->setAlignment(Qt::AlignRight);
  }
  C1[0] = makeReadOnly(QStringLiteral("C1(0)"));
  C1[0]->setAlignment(Qt::AlignRight);
  TensionLinea = makeList(QStringLiteral("TensionLineaVUV"));
  Monofasica = makeList(QStringLiteral("Monofasica"));
  C1[1] = makeReadOnly(QStringLiteral("C1(1)"));
  ICPM = makeList(QStringLiteral("ICPM"));
  // Both pointers lead to one widget: what the inherited code does through Proteccion happens to
  // the ICPM list.
  Proteccion = ICPM;
  makeProtectionAndCableFields();
  makeConduitFields();

  // Kept in a member as well as placed. The third slot of the cell, where the dwelling editor puts
  // a check box, stays null so that the fourth can pass this label.
  CParcialCaption = makeLabel(QStringLiteral("Label1(5)"), QStringLiteral("C.Parcial %"));
  placeColumns({
      {{"Descripción", C1[3]},
       {"kW Ascensores", PotPrev[0]},
       {"kW Frío/Calor", PotPrev[1]},
       {"kW Grupos Presión", PotPrev[2]},
       {"kW Alumbrado", PotPrev[3]},
       {"kW Piscinas", PotPrev[4]},
       {"kW Otros (R.I.T.I.)", PotPrev[5]},
       {"Watios Total", C1[0]},
       {"Tensión Línea", TensionLinea},
       {"Tipo", Monofasica}},
      {{"Amperios", C1[1]},
       {"IGA", ICPM},
       {"Poder de Corte", cboTall},
       {"Tipo de Caja", cboCaixa},
       {"Sección", cboSeccion},
       {"Diferencial", Disjuntor},
       {"Longitud", Longitud},
       {"Momento KW", MomentKW},
       {"C.Parcial %", CParcial, nullptr, CParcialCaption},
       {"Tipo Cable", Tipus}},
      {{"Tensión Nominal", TensioNominal},
       {"Sin Tubo", SenseTub},
       {"Fusible Seguridad", Fusible},
       {"Aislam. Instal", AillamentInstal},
       {"Empotrado mm.", Encastat},
       {"Sin Empotrar mm.", SenseEncastat},
       {"Con. Enterrado m.", Enterrat},
       {"Con. Neutro mm", ConNeutre},
       {"Con. Protec. mm", ConProtec},
       {"Comentario", Piso}},
  });
  buildBottomRow();

  // The index is captured by value, as the loop variable is gone when the signal comes.
  // textChanged also fires on setText, so showing a stored record runs PotPrev_Change too.
  for (int i = 0; i < 6; ++i)
    connect(PotPrev[i], &QLineEdit::textChanged, this,
            [this, i] { runWindowEvent(this, [this, i] { PotPrev_Change(i); }); });
  for (int i : {0, 1, 3}) {
    connect(C1[i], &QLineEdit::textChanged, this,
            [this, i] { runWindowEvent(this, [this, i] { C1_Change(i); }); });
    onFocusLost(C1[i], [this, i] { C1_LostFocus(i); });
  }
  // activated comes from a choice by the user and not from setEditText, so showRecord can fill
  // these boxes without refilling lists or looking up a designation.
  connect(TensionLinea, &QComboBox::activated, this,
          [this] { runWindowEvent(this, [this] { TensionLineaVUV_Click(); }); });
  connect(Monofasica, &QComboBox::activated, this,
          [this] { runWindowEvent(this, [this] { Monofasica_Click(); }); });
  connect(ICPM, &QComboBox::activated, this,
          [this] { runWindowEvent(this, [this] { ICPM_Click(); }); });
  connectSectionAndLength();

  for (QLineEdit* load : PotPrev) guardDecimal(load);
  guardLengthAndConduits();

  // Acts only if the registered instance is this very object; otherwise nothing is unloaded and
  // the caller is told so by false.
  unloader_ = [this] {
    if (FormInstance<frmVuvServiciosComunes>::ifLoaded() != this) return false;
    FormInstance<frmVuvServiciosComunes>::unloadLater();
    return true;
  };
  Form_Load();
}

void frmVuvServiciosComunes::Form_Load() {
  // Each part of the load is its own step, so one that fails, such as the logo, does not keep the
  // later ones from running.
  StepRunner steps(kind_.failureTitle);
  steps.run([&] { loadLogo(); });
  steps.run([&] { fillCableTypes(); });
  steps.run([&] { fillDesignations(); });
  // The two texts are the defaults of a new record; in modify mode showRecord comes later and
  // replaces them with the stored values.
  steps.run([&] {
    fillFixedLists();
    TensioNominal->setEditText(QStringLiteral("1000"));
    AillamentInstal->setEditText(QStringLiteral("500"));
  });
  if (modifyMode()) {
    steps.run([&] { setWindowTitle(windowTitle() + QStringLiteral(" Modificación")); });
    // The ratings of the whole table are offered, as no voltage or phase type has been shown yet
    // to narrow them. The record follows, so its own rating is what stands in the box at the end.
    steps.run([&] { addItems(ICPM, ProtectionTable::ratingsOfTable()); });
    steps.run([&] { showRecord(editorRow()); });
  } else {
    steps.run([&] { cboSeccion->setEditText(QString()); });
  }
  steps.run([&] { disableBoard(); });
  steps.finish();
}

// The order matters, because the handlers are already connected. Each forecast load that changes
// sums the total again and may work out current and drop; the stored total, current, moment and
// drop are written after the fields that set off such a calculation, so the window ends with the
// stored figures.
void frmVuvServiciosComunes::showRecord(int r) {
  const ProjectData& p = DatosProyecto;
  C1[3]->setText(p.DescripcioSC[r]);
  PotPrev[0]->setText(decimalText(p.PrevAscSC[r]));
  PotPrev[1]->setText(decimalText(p.PrevFrioSC[r]));
  PotPrev[2]->setText(decimalText(p.PrevGrupSC[r]));
  PotPrev[3]->setText(decimalText(p.PrevAlumSC[r]));
  PotPrev[4]->setText(decimalText(p.PrevPiscSC[r]));
  PotPrev[5]->setText(decimalText(p.PrevOtroSC[r]));
  C1[0]->setText(decimalText(p.WattsSC[r]));
  TensionLinea->setEditText(wholeText(p.TensioLiniaSC[r]));
  Monofasica->setEditText(p.TipusSC[r]);
  C1[1]->setText(decimalText(p.AmpersSC[r]));
  ICPM->setEditText(wholeText(p.IgaSC[r]));
  cboSeccion->setEditText(p.SeccioSC[r]);
  Longitud->setText(wholeText(p.LongitudSC[r]));
  MomentKW->setText(decimalText(p.MomentKWSC[r]));
  CParcial->setText(decimalText(p.CParcialSC[r]));
  Tipus->setEditText(p.TipusCableSC[r]);
  TensioNominal->setEditText(wholeText(p.TensioNominalSC[r]));
  SenseTub->setEditText(p.SenseTubSC[r]);
  AillamentInstal->setEditText(wholeText(p.AillamentSC[r]));
  Encastat->setText(wholeText(p.EncastatSC[r]));
  SenseEncastat->setText(wholeText(p.SenseEncastatSC[r]));
  Enterrat->setText(wholeText(p.ConEnterratSC[r]));
  ConNeutre->setText(wholeText(p.ConNeutreSC[r]));
  ConProtec->setText(wholeText(p.ConProtecSC[r]));
  Disjuntor->setText(p.DisjuntorSC[r]);
  Fusible->setEditText(decimalText(p.FusibleSC[r]));
  cboTall->setEditText(decimalText(p.TallSC[r]));
  cboCaixa->setEditText(decimalText(p.CaixaSC[r]));
  Piso->setText(p.ComentariSC[r]);
}

// This power is in watts. That is why wattsOf hands it on unchanged and momentOf divides by 1000:
// 20 m at 5000 W give a moment of 100.
QString frmVuvServiciosComunes::powerText() const { return C1[0]->text(); }

// An emptied load is set to "0", which fires the signal again; the nested call finds a text and
// stops there, so the recursion is one level deep. All the loads are then summed afresh, kilowatts
// becoming watts: a sum of 3.5 is shown as 3500.
void frmVuvServiciosComunes::PotPrev_Change(int index) {
  if (PotPrev[index]->text().isEmpty()) PotPrev[index]->setText(QStringLiteral("0"));
  QStringList loads;
  for (const QLineEdit* load : PotPrev) loads << load->text();
  // The write goes on to C1_Change(0) by signal. If the total keeps the same text no signal comes,
  // and current and drop stay as they are.
  C1[0]->setText(NumberText::plain(BranchCalc::sumOfLoads(loads) * 1000.0));
}

// Only the total power has consequences here. The current comes first, since it may also fill the
// ratings. The drop is worked out at the end even though ICPM_Click can do it, because that method
// returns early when a choice is blank or has no designation.
void frmVuvServiciosComunes::C1_Change(int index) {
  if (index != 0) return;
  if (C1[0]->text().isEmpty()) C1[0]->setText(QStringLiteral("0"));
  CalculoIntensidadSC();
  ICPM_Click();
  armWarning();
  dropCalculation();
}

void frmVuvServiciosComunes::C1_LostFocus(int index) {
  armWarning();
  dropCalculation(index != 0);
}

// Returns without a message while power, voltage or phase type is blank, the normal state of a
// record being filled in. A text that is present but is no number fails as a type mismatch.
void frmVuvServiciosComunes::CalculoIntensidadSC() {
  const QString power = C1[0]->text();
  const QString voltage = TensionLinea->currentText();
  const QString phase = Monofasica->currentText();
  if (power.isEmpty() || voltage.isEmpty() || phase.isEmpty()) return;
  StepRunner steps(kind_.failureTitle);
  // Only the exact single-phase text counts as such; anything else is reckoned as three-phase,
  // both in the current and in the ratings offered.
  const bool singlePhase = phase == BranchCalc::kSinglePhase;
  steps.run([&] {
    const auto p = NumberText::parse(power);
    const auto u = NumberText::parse(voltage);
    const auto root = NumberText::parse(BranchCalc::kRootText);
    const auto cosPhi = NumberText::parse(Cosino->text());
    if (!p || !u || !root || !cosPhi) throw typeMismatch();
    const double current = BranchCalc::loadCurrent(
        *p, *u, singlePhase ? BranchCalc::kSinglePhase : BranchCalc::kThreePhase, *root, *cosPhi);
    // A floating-point division by zero does not throw but gives an infinity or a NaN, so it is
    // turned into an error before it can reach the field.
    if (!std::isfinite(current)) throw AppError(11, QStringLiteral("División por cero"));
    C1[1]->setText(NumberText::grouped(current, 2));
  });
  // The list is refilled only while no rating is chosen, so a later change of load does not wipe
  // out the user's choice.
  if (ICPM->currentText().isEmpty()) {
    steps.run([&] {
      emptyList(ICPM);
      addItems(ICPM, ProtectionTable::ratingsFor(voltage, singlePhase ? BranchCalc::kSinglePhase
                                                                      : BranchCalc::kThreePhase));
    });
  }
  steps.finish();
}

// 400 leaves three-phase as the one choice, 230 offers both types. Any other voltage changes
// neither list nor current.
void frmVuvServiciosComunes::TensionLineaVUV_Click() {
  StepRunner steps(kind_.failureTitle);
  const QString voltage = TensionLinea->currentText();
  bool refilled = false;
  steps.run([&] {
    if (voltage == QStringLiteral("400")) {
      emptyList(Monofasica);
      addItems(Monofasica, {BranchCalc::kThreePhase});
      refilled = true;
    } else if (voltage == QStringLiteral("230")) {
      emptyList(Monofasica);
      addItems(Monofasica, {BranchCalc::kThreePhase, BranchCalc::kSinglePhase});
      refilled = true;
    }
  });
  if (refilled) steps.run([&] { CalculoIntensidadSC(); });
  steps.finish();
}

void frmVuvServiciosComunes::Monofasica_Click() {
  CalculoIntensidadSC();
  ICPM_Click();
}

void frmVuvServiciosComunes::ICPM_Click() {
  const QString voltage = TensionLinea->currentText();
  const QString phase = Monofasica->currentText();
  const QString rating = ICPM->currentText();
  if (voltage.isEmpty() || phase.isEmpty() || rating.isEmpty()) return;
  StepRunner steps(kind_.failureTitle);
  std::optional<QString> designation;
  steps.run([&] { designation = ProtectionTable::designationFor(voltage, phase, rating); });
  // An empty result means that the table has no match or that the lookup failed; the section and
  // the drop then stay as they were.
  if (!designation) {
    steps.finish();
    return;
  }
  // The order is section, conductors, drop: each step works from what the one before has put in
  // the fields.
  steps.run([&] { cboSeccion->setEditText(*designation); });
  steps.run([&] { conductorRefresh(); });
  steps.run([&] {
    armWarning();
    dropCalculation();
  });
  steps.finish();
}

void frmVuvServiciosComunes::cmdAceptar_Click() {
  if (!requiredFieldsAccepted()) return;
  // Brings the current into line with the power before the first column is written, as AmpersSC is
  // taken from the field.
  CalculoIntensidadSC();
  const int r = editorRow();
  ProjectData& p = DatosProyecto;
  StepRunner steps(kind_.failureTitle);
  writeText(steps, p.DescripcioSC, r, C1[3]->text(), QStringLiteral("."));
  writeDecimal(steps, p.WattsSC, r, C1[0]->text());
  writeDecimal(steps, p.PrevAscSC, r, PotPrev[0]->text());
  writeDecimal(steps, p.PrevFrioSC, r, PotPrev[1]->text());
  writeDecimal(steps, p.PrevGrupSC, r, PotPrev[2]->text());
  writeDecimal(steps, p.PrevAlumSC, r, PotPrev[3]->text());
  writeDecimal(steps, p.PrevPiscSC, r, PotPrev[4]->text());
  writeDecimal(steps, p.PrevOtroSC, r, PotPrev[5]->text());
  writeDecimal(steps, p.AmpersSC, r, C1[1]->text());
  writeWhole(steps, p.IgaSC, r, ICPM->currentText());
  writeText(steps, p.SeccioSC, r, cboSeccion->currentText());
  writeWhole(steps, p.TensioLiniaSC, r, TensionLinea->currentText());
  writeText(steps, p.TipusSC, r, Monofasica->currentText());
  writeWhole(steps, p.LongitudSC, r, Longitud->text());
  writeDecimal(steps, p.MomentKWSC, r, MomentKW->text());
  writeDecimal(steps, p.CParcialSC, r, CParcial->text());
  writeText(steps, p.TipusCableSC, r, BranchCalc::storedCableType(Tipus->currentText()));
  writeWhole(steps, p.TensioNominalSC, r, TensioNominal->currentText());
  writeText(steps, p.SenseTubSC, r, SenseTub->currentText());
  writeWhole(steps, p.AillamentSC, r, AillamentInstal->currentText());
  writeWhole(steps, p.EncastatSC, r, Encastat->text());
  writeWhole(steps, p.SenseEncastatSC, r, SenseEncastat->text());
  writeWhole(steps, p.ConEnterratSC, r, Enterrat->text());
  writeWhole(steps, p.ConNeutreSC, r, ConNeutre->text());
  writeWhole(steps, p.ConProtecSC, r, ConProtec->text());
  writeText(steps, p.DisjuntorSC, r, Disjuntor->text());
  writeDecimal(steps, p.FusibleSC, r, Fusible->currentText());
  writeDecimal(steps, p.TallSC, r, cboTall->currentText());
  writeDecimal(steps, p.CaixaSC, r, cboCaixa->currentText());
  writeText(steps, p.ComentariSC, r, Piso->text());
  steps.run([&] {
    // Reads the stored columns and not the fields, so it must stay below the writes of voltage,
    // rating and section.
    p.MAdmissibleSC[r] = admissiblePower(p.TensioLiniaSC[r], p.IgaSC[r], p.SeccioSC[r], steps);
  });
  steps.run([&] { markBoardAndClose(C1[3]->text()); });
  // A column that failed to convert raises no message here, unlike the failures of a calculation.
  steps.finishSilently();
}
