/*
 * Edits one dwelling record, working from the protection towards the power: the chosen rating is
 * taken as the current, and with voltage, phase type and power factor it gives the kilowatts,
 * which in turn decide whether the basic option can be ticked. A change of the kilowatts, by hand
 * or by code, works out the voltage drop again. Voltage, phase type and rating are meant to be
 * chosen in that order, as each choice refills the list of the next. The same display routine
 * serves a stored record and the copying of the preceding one, and the acceptance writes the
 * fields one by one into the dwelling lists of DatosProyecto.
 */
#include "branches/dwellings/frmVuvViviendas.h"

#include "frame/AppState.h"
#include "frame/windows/WindowEvent.h"
#include "platform/FormInstance.h"
#include "platform/NumberText.h"
#include "sizing/BranchCalculations.h"
#include "store/DatosProyecto.h"
#include "store/ProtectionTable.h"

namespace {

const BranchEditorKind kDwelling{MeterDwelling, QStringLiteral("Viviendas"),
                                 QStringLiteral("Vivenda"),
                                 QStringLiteral("La sección no puede estar vacía"), true};

}  // namespace

frmVuvViviendas::frmVuvViviendas() : BranchEditor(kDwelling) {
  // Description and kilowatts can be typed; total watts and amperes are results and stay
  // read-only.
  for (int i = 0; i < 4; ++i)
    V1[i] = i >= 2 ? makeReadOnly(QStringLiteral("V1(%1)").arg(i))
                   : makeText(QStringLiteral("V1(%1)").arg(i));
  TensionLinea = makeList(QStringLiteral("TensionLinea"));
  Monofasica = makeList(QStringLiteral("Monofasica"));
  IGA = makeList(QStringLiteral("IGA"));
  Proteccion = IGA;
  // Shares the cell of IGA and depends on it: each new rating clears the tick, and the power that
  // follows decides whether it can be set again.
  chkBasica = new QCheckBox(QStringLiteral("Básica"), this);
  chkBasica->setObjectName(QStringLiteral("chkBasica"));
  makeProtectionAndCableFields();
  Nocturna = makeList(QStringLiteral("Nocturna"));
  makeConduitFields();

  CParcialCaption = makeLabel(QStringLiteral("lbCParcial"), QStringLiteral("C.Parcial %"));
  placeColumns({
      {{"Descripción", V1[0]},
       {"Tensión Línea", TensionLinea},
       {"Tipo", Monofasica},
       {"IGA", IGA, chkBasica},
       {"Poder de Corte", cboTall},
       {"Tipo de Caja", cboCaixa},
       {"Sección", cboSeccion},
       {"Diferencial", Disjuntor},
       {"KW / Vivienda", V1[1]}},
      {{"W / Total", V1[2]},
       {"Amperios", V1[3]},
       {"Longitud", Longitud},
       {"Momento KW", MomentKW},
       {"C.Parcial %", CParcial, nullptr, CParcialCaption},
       {"Tipo Cable", Tipus},
       {"Tensión Nominal", TensioNominal},
       {"Sin Tubo", SenseTub},
       {"Tarifa Nocturna", Nocturna}},
      {{"Fusible Seguridad", Fusible},
       {"Aislam. Instal", AillamentInstal},
       {"Empotrado mm.", Encastat},
       {"Sin Empotrar mm.", SenseEncastat},
       {"Con. Enterrado m.", Enterrat},
       {"Con. Neutro mm", ConNeutre},
       {"Con. Protec. mm", ConProtec},
       {"Comentario", Piso}},
  });
  buildBottomRow();

  // Never shown, yet in use: IGA_Click parses the root out of this field, so its text has to
  // remain a number. As a child of the window it is deleted with it.
  Raiz = new QLineEdit(BranchCalc::kRootText, this);
  Raiz->setObjectName(QStringLiteral("Raiz"));
  Raiz->hide();
  Potencias = new QPushButton(QStringLiteral("+"), this);
  Potencias->setObjectName(QStringLiteral("Potencias"));
  Potencias->hide();

  // Handlers, connected once.
  connect(cmdDatosAnterior, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [this] { cmdDatosAnterior_Click(); }); });
  // The only element of V1 with a handler. Writes to the description, the total watts or the
  // amperes set off nothing in this class.
  connect(V1[1], &QLineEdit::textChanged, this,
          [this] { runWindowEvent(this, [this] { V1_Change(1); }); });
  connect(TensionLinea, &QComboBox::activated, this,
          [this] { runWindowEvent(this, [this] { TensionLinea_Click(); }); });
  connect(Monofasica, &QComboBox::activated, this,
          [this] { runWindowEvent(this, [this] { Monofasica_Click(); }); });
  connect(IGA, &QComboBox::activated, this,
          [this] { runWindowEvent(this, [this] { IGA_Click(); }); });
  connectSectionAndLength();

  guardLengthAndConduits();
  guardDecimal(V1[1]);
  guardAllKeys(Nocturna);

  unloader_ = [this] {
    if (FormInstance<frmVuvViviendas>::ifLoaded() != this) return false;
    FormInstance<frmVuvViviendas>::unloadLater();
    return true;
  };
  Form_Load();
}

void frmVuvViviendas::Form_Load() {
  StepRunner steps(kind_.failureTitle);
  steps.run([&] { loadLogo(); });
  // The flag lives in runState, outside the window, and so may still hold what an earlier editor
  // left; each opening sets it anew.
  steps.run([&] { runState.AvisoCaidaTension = true; });
  // The first row has no predecessor. The button's handler reads editorRow() - 1 without a test of
  // its own and relies on this.
  steps.run([&] { cmdDatosAnterior->setEnabled(editorRow() != 0); });
  steps.run([&] { fillCableTypes(); });
  steps.run([&] { fillDesignations(); });
  steps.run([&] {
    fillFixedLists();
    addItems(Nocturna, {"SI", "NO"});
  });
  // Stands before the record is shown: showRecord restores the stored tick, and the step after it
  // decides from the power whether the box is enabled.
  steps.run([&] {
    chkBasica->setChecked(false);
    chkBasica->setEnabled(false);
  });
  if (modifyMode()) {
    steps.run([&] { setWindowTitle(windowTitle() + QStringLiteral(" Modificación")); });
    steps.run([&] { addItems(IGA, ProtectionTable::ratingsOfTable()); });
    steps.run([&] { showRecord(editorRow()); });
    steps.run([&] {
      // Has to follow showRecord, which fills the kilowatts. The threshold itself is enough to
      // enable the box; a text that is no number leaves it disabled.
      const auto kw = NumberText::parse(V1[1]->text());
      chkBasica->setEnabled(kw && *kw >= BranchCalc::kBasicThresholdKw);
    });
  } else {
    steps.run([&] {
      // Blanks what filling the lists may have left in the boxes, so that a new record does not
      // start with a choice nobody made; IGA_Click does nothing further while one of its three
      // texts is blank.
      V1[0]->setText(QString());
      IGA->setEditText(QString());
      TensionLinea->setEditText(QString());
      Monofasica->setEditText(QString());
      cboSeccion->setEditText(QString());
      TensioNominal->setEditText(QStringLiteral("1000"));
      AillamentInstal->setEditText(QStringLiteral("500"));
    });
  }
  steps.run([&] { disableBoard(); });
  steps.finish();
}

// Writing the kilowatts fires V1_Change and with it the drop calculation, so the stored moment and
// drop are written further down, where they replace the result. The combo boxes are set as text,
// which runs no click handler: the stored section and current are not derived again from the
// rating.
void frmVuvViviendas::showRecord(int r) {
  const ProjectData& p = DatosProyecto;
  V1[0]->setText(p.DescripcioV[r]);
  TensionLinea->setEditText(wholeText(p.TensioLiniaV[r]));
  Monofasica->setEditText(p.MTipusV[r]);
  IGA->setEditText(wholeText(p.IgaV[r]));
  cboSeccion->setEditText(p.SeccioV[r]);
  V1[1]->setText(decimalText(p.KwV[r]));
  V1[2]->setText(decimalText(p.WattsV[r]));
  V1[3]->setText(decimalText(p.AmpersV[r]));
  Longitud->setText(wholeText(p.LongitudV[r]));
  MomentKW->setText(decimalText(p.MomentKWV[r]));
  CParcial->setText(decimalText(p.CParcialV[r]));
  Tipus->setEditText(p.TipusCableV[r]);
  TensioNominal->setEditText(wholeText(p.TensioNominalV[r]));
  SenseTub->setEditText(p.SenseTubV[r]);
  AillamentInstal->setEditText(wholeText(p.AillamentV[r]));
  Encastat->setText(wholeText(p.EncastatV[r]));
  SenseEncastat->setText(wholeText(p.SenseEncastatV[r]));
  Enterrat->setText(wholeText(p.ConEnterratV[r]));
  ConNeutre->setText(wholeText(p.ConNeutreV[r]));
  ConProtec->setText(wholeText(p.ConProtecV[r]));
  Piso->setText(p.ComentariV[r]);
  Disjuntor->setText(p.DisjuntorV[r]);
  Nocturna->setEditText(p.NocturnaV[r]);
  Fusible->setEditText(decimalText(p.FusibleV[r]));
  cboTall->setEditText(decimalText(p.TallV[r]));
  cboCaixa->setEditText(decimalText(p.CaixaV[r]));
  // Any stored value other than 1 shows as not ticked; the acceptance writes 1 or 0.
  chkBasica->setChecked(p.BasicaV[r] == 1);
}

// This power is in kilowatts, unlike that of the common services. wattsOf therefore multiplies by
// 1000 and momentOf needs no divisor: 5.75 over 20 m means 5750 W and a moment of 115.
QString frmVuvViviendas::powerText() const { return V1[1]->text(); }

// Replacing an empty text by "0" fires the signal again, so the nested call works out the drop
// first and the outer one repeats it with the same figures.
void frmVuvViviendas::V1_Change(int index) {
  if (index != 1) return;
  if (V1[1]->text().isEmpty()) V1[1]->setText(QStringLiteral("0"));
  armWarning();
  dropCalculation();
}

// Every voltage but 400 offers both phase types. Nothing is calculated yet; that waits for the
// choice of the phase type.
void frmVuvViviendas::TensionLinea_Click() {
  StepRunner steps(kind_.failureTitle);
  steps.run([&] {
    emptyList(Monofasica);
    if (TensionLinea->currentText() == QStringLiteral("400"))
      addItems(Monofasica, {BranchCalc::kThreePhase});
    else
      addItems(Monofasica, {BranchCalc::kThreePhase, BranchCalc::kSinglePhase});
  });
  steps.finish();
}

void frmVuvViviendas::Monofasica_Click() {
  StepRunner steps(kind_.failureTitle);
  steps.run([&] {
    // clear() would also wipe the edit line, so the rating is saved and put back. Signals are
    // blocked meanwhile so that nobody sees the passing blank, and the former blocking state is
    // restored rather than simply switched off.
    const QString entered = IGA->currentText();
    const bool blocked = IGA->blockSignals(true);
    IGA->clear();
    IGA->setEditText(entered);
    IGA->blockSignals(blocked);
  });
  steps.run([&] {
    addItems(IGA,
             ProtectionTable::ratingsFor(TensionLinea->currentText(), Monofasica->currentText()));
  });
  // The rating that was kept is looked up under the new phase type. The call is needed because
  // setting the text is not a click.
  steps.run([&] { IGA_Click(); });
  steps.finish();
}

void frmVuvViviendas::IGA_Click() {
  StepRunner steps(kind_.failureTitle);
  // Done before the early returns, so that a tick does not outlive the rating it was set for, even
  // when the new one is blank or has no designation.
  steps.run([&] {
    chkBasica->setChecked(false);
    chkBasica->setEnabled(false);
  });
  const QString voltage = TensionLinea->currentText();
  const QString phase = Monofasica->currentText();
  const QString rating = IGA->currentText();
  if (voltage.isEmpty() || phase.isEmpty() || rating.isEmpty()) {
    steps.finishSilently();
    return;
  }
  std::optional<QString> designation;
  steps.run([&] { designation = ProtectionTable::designationFor(voltage, phase, rating); });
  // Without a designation the section, current and power shown so far are left alone.
  if (!designation) {
    steps.finish();
    return;
  }
  steps.run([&] { cboSeccion->setEditText(*designation); });
  // The current of a dwelling is the rating itself, not one worked out from a load.
  steps.run([&] { V1[3]->setText(rating); });
  steps.run([&] {
    // The power factor depends on the phase type and must be in its field before it is parsed
    // below. Any type but three-phase takes 1.
    Cosino->setText(phase == BranchCalc::kThreePhase ? BranchCalc::kPowerFactorText
                                                     : QStringLiteral("1"));
    const auto u = NumberText::parse(voltage);
    const auto i = NumberText::parse(rating);
    const auto root = NumberText::parse(Raiz->text());
    const auto cosPhi = NumberText::parse(Cosino->text());
    if (!u || !i || !root || !cosPhi)
      throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"));
    // This write sets off V1_Change, which works out the drop while the old conductors still
    // stand. The last step therefore does it once more, after conductorRefresh.
    V1[1]->setText(
        NumberText::plain(BranchCalc::powerFromProtection(*u, *i, phase, *root, *cosPhi)));
  });
  steps.run([&] {
    // Read back from the field, so the decision rests on the power the user sees, also when the
    // step before has failed.
    const auto kw = NumberText::parse(V1[1]->text());
    chkBasica->setEnabled(kw && *kw >= BranchCalc::kBasicThresholdKw);
  });
  steps.run([&] { conductorRefresh(); });
  steps.run([&] {
    armWarning();
    dropCalculation();
  });
  steps.finish();
}

// Nothing is recalculated here: the record takes the fields as they are shown. A refused check
// returns before the first write.
void frmVuvViviendas::cmdAceptar_Click() {
  if (!requiredFieldsAccepted()) return;
  const int r = editorRow();
  ProjectData& p = DatosProyecto;
  StepRunner steps(kind_.failureTitle);
  writeText(steps, p.DescripcioV, r, V1[0]->text(), QStringLiteral("."));
  writeWhole(steps, p.TensioLiniaV, r, TensionLinea->currentText());
  writeText(steps, p.MTipusV, r, Monofasica->currentText());
  writeWhole(steps, p.IgaV, r, IGA->currentText());
  writeText(steps, p.SeccioV, r, cboSeccion->currentText());
  writeDecimal(steps, p.KwV, r, V1[1]->text());
  writeDecimal(steps, p.WattsV, r, V1[2]->text());
  writeDecimal(steps, p.AmpersV, r, V1[3]->text());
  writeWhole(steps, p.LongitudV, r, Longitud->text());
  writeDecimal(steps, p.MomentKWV, r, MomentKW->text());
  writeDecimal(steps, p.CParcialV, r, CParcial->text());
  writeText(steps, p.TipusCableV, r, BranchCalc::storedCableType(Tipus->currentText()));
  writeWhole(steps, p.TensioNominalV, r, TensioNominal->currentText());
  writeText(steps, p.SenseTubV, r, SenseTub->currentText());
  writeWhole(steps, p.AillamentV, r, AillamentInstal->currentText());
  writeWhole(steps, p.EncastatV, r, Encastat->text());
  writeWhole(steps, p.SenseEncastatV, r, SenseEncastat->text());
  writeWhole(steps, p.ConEnterratV, r, Enterrat->text());
  writeWhole(steps, p.ConNeutreV, r, ConNeutre->text());
  writeWhole(steps, p.ConProtecV, r, ConProtec->text());
  writeText(steps, p.ComentariV, r, Piso->text());
  writeText(steps, p.DisjuntorV, r, Disjuntor->text());
  writeText(steps, p.NocturnaV, r, Nocturna->currentText());
  writeDecimal(steps, p.FusibleV, r, Fusible->currentText());
  writeDecimal(steps, p.TallV, r, cboTall->currentText());
  writeDecimal(steps, p.CaixaV, r, cboCaixa->currentText());
  steps.run([&] {
    // Worked out from the record, not the window: if a text did not convert and its column kept
    // the old value, the admissible power still agrees with what is stored.
    p.MAdmissibleV[r] = admissiblePower(p.TensioLiniaV[r], p.IgaV[r], p.SeccioV[r], steps);
  });
  steps.run([&] { p.BasicaV[r] = chkBasica->isChecked() ? 1 : 0; });
  steps.run([&] { markBoardAndClose(V1[0]->text()); });
  steps.finishSilently();
}

// Only fills the window from the row before. Nothing is stored until the acceptance, which writes
// to the editor's own row.
void frmVuvViviendas::cmdDatosAnterior_Click() { showRecord(editorRow() - 1); }
