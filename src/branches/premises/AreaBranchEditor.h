#pragma once

#include <QPushButton>
#include <array>
#include <memory>

#include "branches/common/BranchEditor.h"

// One record of an area-based supply class (car park, commercial or
// industrial premises), column by column as the class's lists hold it.
struct AreaRecord {
  QString Descripcio;
  qint16 Metros = 0;
  double Watts = 0;
  double Ampers = 0;
  qint16 Iga = 0;
  QString Seccio;
  QString VentForz;  // car parks only
  qint16 TensioLinia = 0;
  QString MTipus;
  qint16 Longitud = 0;
  double MomentKW = 0;
  double CParcial = 0;
  QString TipusCable;
  qint16 TensioNominal = 0;
  QString SenseTub;
  qint16 Aillament = 0;
  qint16 Encastat = 0;
  qint16 SenseEncastat = 0;
  qint16 ConEnterrat = 0;
  qint16 ConNeutre = 0;
  qint16 ConProtec = 0;
  QString Disjuntor;
  double Fusible = 0;
  double Tall = 0;
  double Caixa = 0;
  QString Comentari;
  double MAdmissible = 0;
};

// Reads and writes whole rows of one class's lists; a row outside the lists
// fails (error 9) and touches nothing.
class AreaRecordLists {
 public:
  virtual ~AreaRecordLists() = default;
  virtual AreaRecord get(int row) const = 0;
  virtual void put(int row, const AreaRecord& record) = 0;
};

// What sets one area-based editor apart from the other two.
struct AreaEditorKind {
  BranchEditorKind branch;
  QString loadName;               // "A1" or "G1": the load fields' control array
  QString protectionName;         // "ICPMLocalC(0)", "ICPMLocalI(0)", "ICPMParking"
  double ratePerSquareMetre = 0;  // premises; car parks take it from "V.Forzada"
  double minimumLoad = 0;
  bool carPark = false;
  bool neutralEditable = false;
};

// The lists of class 2 (car parks), 3 (commercial) or 4 (industrial premises).
std::unique_ptr<AreaRecordLists> areaRecordLists(int supplyClass);

// The family of the area-based branch editors: from the floor area the load
// and the current, the protections of the protection table for the line
// voltage and phase type, the chosen protection's designation and
// conductors, the admissible power (premises) or the area load (car parks)
// as "W / Total", the moment and the drop.  The acceptance writes the record
// at its row of the class's lists and marks the board.
//
// The window object of each member lives for the whole run: a close unloads
// the controls and the next opening builds them again, so the controls are
// a fresh widget at each opening while `PotenciaManual` (the "W / Total"
// field has been changed) belongs to the member and survives the openings.
class AreaBranchEditor : public BranchEditor {
  Q_OBJECT

 public:
  // Handlers of the whole family.
  void Potencias_Click();
  void Monofasica_Click();
  void TensionLineaVUV_Click();
  void cmdAceptar_Click() override;
  void cmdDatosAnterior_Click();
  void Combo1_Click();
  void Longitud_LostFocus() { lengthLeft(); }

  bool manualPower() const { return manualPower_; }

 protected:
  AreaBranchEditor(AreaEditorKind kind, bool& manualPower);

  // The protection choice (ICPMLocalC_Click, ICPMLocalI_Click,
  // ICPMParking_Click) and the load fields' change (A1_Change, G1_Change).
  void protectionChoice();
  void loadChanged(int index);

  QString powerText() const override;
  double wattsOf(double power) const override { return power; }
  double momentOf(double length, double power) const override { return length * (power / 1000.0); }

  std::array<QLineEdit*, 13> load_{};  // elements 0, 1, 2 and 12

 private:
  void build();
  void Form_Load();
  void showRecord(const AreaRecord& record);
  // The parts of a record that the opening and the previous-data copy write
  // in the same order: the load fields and the protection, and everything
  // from the length on.  Each write runs its field's change handling.
  void showLoadsAndProtection(const AreaRecord& record);
  void showFromLength(const AreaRecord& record);
  void fillProtections(const QString& voltage, bool singlePhase);
  // False, after the overflow box, when the area does not fit its column.
  bool areaAccepted();

  AreaEditorKind area_;
  bool& manualPower_;
  std::unique_ptr<AreaRecordLists> lists_;

  QComboBox* Combo1 = nullptr;
  QPushButton* Potencias = nullptr;
};
