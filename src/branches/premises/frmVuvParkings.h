#pragma once

#include "branches/premises/AreaBranchEditor.h"

// The branch editor of a car park (class 2) meter.
class frmVuvParkings : public AreaBranchEditor {
  Q_OBJECT

 public:
  frmVuvParkings();  // the window's load

  // The "W / Total" field has been changed since the window object was
  // created; it outlives the window's closes and openings.
  static bool PotenciaManual;

  void ICPMParking_Click() { protectionChoice(); }
  void G1_Change(int Index) { loadChanged(Index); }
};
