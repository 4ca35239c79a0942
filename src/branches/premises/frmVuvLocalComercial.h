#pragma once

#include "branches/premises/AreaBranchEditor.h"

// The branch editor of a commercial premises (class 3) meter.
class frmVuvLocalComercial : public AreaBranchEditor {
  Q_OBJECT

 public:
  frmVuvLocalComercial();  // the window's load

  // The "W / Total" field has been changed since the window object was
  // created; it outlives the window's closes and openings.
  static bool PotenciaManual;

  void ICPMLocalC_Click(int Index) {
    (void)Index;
    protectionChoice();
  }
  void A1_Change(int Index) { loadChanged(Index); }
};
