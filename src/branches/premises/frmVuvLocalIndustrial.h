#pragma once

#include "branches/premises/AreaBranchEditor.h"

// The branch editor of a industrial premises (class 4) meter.
class frmVuvLocalIndustrial : public AreaBranchEditor {
  Q_OBJECT

 public:
  frmVuvLocalIndustrial();  // the window's load

  // The "W / Total" field has been changed since the window object was
  // created; it outlives the window's closes and openings.
  static bool PotenciaManual;

  void ICPMLocalI_Click(int Index) {
    (void)Index;
    protectionChoice();
  }
  void A1_Change(int Index) { loadChanged(Index); }
};
