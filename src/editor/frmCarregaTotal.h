/*
 * Declares the window for a building's total load and supply line: its event handlers, its
 * calculation helpers and pointers to its controls. The handlers are ordinary public methods, so
 * they can be called directly as well as from a signal. The control classes are only
 * forward-declared, so code that uses the label from dropLabel() must include QLabel itself.
 */
#pragma once

#include <QWidget>
#include <functional>
#include <initializer_list>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// "Carga Total del Edificio": the building's load, the general supply line
// (fuse, cross-section, conduit, current, moment and voltage drop) and its
// installation data; its acceptance saves the project.
class frmCarregaTotal : public QWidget {
  Q_OBJECT

 public:
  frmCarregaTotal();

  // Events.
  void txtPotenciaTotal_Change();
  void cboSeccion_Change();
  void cboSeccion_Click();
  void cboSeccion_LostFocus();
  void txtLongitud_Change();
  void txtLongitud_LostFocus();
  void optCU_Click();
  void optAl_Click();
  void cboTipoCable_Change();
  void InCartuix_Click();
  void cmdAceptar_Click();
  void cmdCancelar_Click();

  // The label of the drop, red over the limit.
  QLabel* dropLabel() const { return lbCParcial_; }

 protected:
  // Sees only events of objects on which this window was installed as a filter; returning true
  // keeps an event from its target.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  void Form_Load();
  void Cerrar();

  void applySection();
  void computeLineCandidates();
  void material(int cableKind);
  void followCableType(bool runMaterial);
  QRadioButton* optionForCableType(const QString& cableType) const;
  void fusible();
  void showDropWarning();
  // The group is a reference to a temporary list, so it is valid only during the call and must not
  // be stored.
  void selectOption(QRadioButton* option, const std::initializer_list<QRadioButton*>& group,
                    bool notify);
  int shownMaterial() const;
  double lineDrop(double potencia, const QString& longitud, const QString& sectionText) const;

  // Every control pointer starts null, so no handler may use one before it has been assigned.
  QLineEdit *txtFechaVUV = nullptr, *txtPotenciaTotal = nullptr, *txtIntensidadTotal = nullptr;
  QComboBox *cboSeccion = nullptr, *InCartuix = nullptr, *cboTipoCable = nullptr;
  QLineEdit *txtLongitud = nullptr, *txtMaxAdmissible = nullptr, *txtPotenciaOriginal = nullptr,
            *txtMoment = nullptr, *txtCParcial = nullptr, *txtDiametroTubo = nullptr,
            *txtTensionNomialA = nullptr, *txtEncastat = nullptr, *txtSenseEncastat = nullptr,
            *txtConductEnterrat = nullptr, *txtAillamentInst = nullptr, *txtConductNeutre = nullptr,
            *txtConductProtec = nullptr;
  QRadioButton *optCU = nullptr, *optAl = nullptr, *optSiEncastat = nullptr,
               *optNoEncastat = nullptr, *optNueva = nullptr, *optAmpliacion = nullptr,
               *optReforma = nullptr;
  QGroupBox *fraTipoCable = nullptr, *fraSinTubo = nullptr, *fraTipoInstalacion = nullptr;
  QTextEdit* txtObservaciones = nullptr;
  QLabel* lbCParcial_ = nullptr;
  QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;
};
