#pragma once

#include <QWidget>
#include <array>

class QCloseEvent;
class QPushButton;
class QRadioButton;

// "Tipo de Contador": the supply class of the clicked meter position, in add
// mode ("Añadir", the classes with room left) or modify mode ("Modificar",
// the position's own class alone).
class frmTipoContador : public QWidget {
  Q_OBJECT

 public:
  frmTipoContador();

  // The board's setting of the mode before it shows the dialog: add mode
  // shows "Añadir"; modify mode shows "Modificar", checks the option of the
  // class and disables the other four.
  void showMode(bool modificar, int kind);

  // The code of the checked option, 1 to 5; 0 when none is checked.
  qint16 TipoContadorSeleccionado() const;

  void cmdAñadir_Click();
  void cmdModificar_Click();

 protected:
  // A close request from outside the dialog leaves the position as it was
  // before the click (as a branch editor's "Cancelar" does) and enables the
  // board again; no editor opens.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();
  void unloadWindow();

  std::array<QRadioButton*, 5> options_{};
  QPushButton* cmdAñadir_ = nullptr;
  QPushButton* cmdModificar_ = nullptr;
};
