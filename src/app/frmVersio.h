#pragma once

#include <QDialog>

class QLabel;

// The version box: the date and the version of this build on one line.
class frmVersio : public QDialog {
  Q_OBJECT

 public:
  frmVersio();

 private:
  void Form_Load();

  QLabel* Label1 = nullptr;  // "Fecha:"
  QLabel* lbFecha = nullptr;
  QLabel* Label2 = nullptr;  // "Versión:"
  QLabel* lbVersion = nullptr;
};

// Shows the version box (not modal); an open one comes to the front.
void showFrmVersio();
