#pragma once

#include "editorkit/MeterBoard.h"
#include "editorkit/MeterBoardModel.h"

#include <QWidget>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

// The meter board "Modelo VUV - ESQUEMA": the head of the line (CGP, IGM,
// earthing) and the 54 meter positions on three pages, unlocked one after the
// other.  Its state is kept in a MeterBoardModel and painted onto the controls.
class frmVuvInicial : public QWidget, public MeterBoardDisplay {
  Q_OBJECT

 public:
  frmVuvInicial();
  ~frmVuvInicial() override;

  const MeterBoardModel& model() const { return model_; }

  // Display operations.
  void Inicialitzar_Comptadors() override;
  void MarcarPasoCorrecto(Paso step) override;
  void RestaurarPaso(Paso step) override;
  void MarcarContadorCorrecto(const QString& Descripcion) override;
  void RestaurarContador() override;
  void VaciarContador() override;
  void enableBoard(bool enabledNow) override;
  const QWidget* boardWindow() const override { return this; }
  const QWidget* finishButton() const override;

  // Events.
  void cmdCGP_Click();
  void cmdIGM_Click();
  void cmdTERRA_Click();
  void cmdCONTADORS_Click(int Index);
  void cmdUp_Click();
  void cmdDown_Click();
  void cmdFinalitzar_Click();
  void cmdCarregaTotal_Click();
  void cmdCancelar_Click();
  void Imagen_Click(int Index);
  void Imagen_MouseMove(int Index);

  // Moving meters: a press of the right or middle button starts a drag; the
  // drag-over and drop events of the controls under the pointer follow.
  void cmdCONTADORS_MouseDown(int Index, Qt::MouseButton Button);
  void cmdCONTADORS_DragOver(int Index, int Source);
  void cmdCONTADORS_DragDrop(int Index, int Source);
  void cmdUp_DragOver();
  void cmdDown_DragOver();
  void Frame_DragDrop();
  void Form_DragDrop();
  // Deleting meters.
  void cmdEliminaContador_Click(int Index);

  // Closes the board (its own buttons and the total-load window).
  void Cerrar();

  // Kept between loads (FormInstance): the unload's steps, and every control
  // put back as a new board has it before the load runs again.
  void unloadKept();
  void reloadKept();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  void Form_Load();
  void CargarLogos();
  void Form_QueryUnload();
  void paint();
  void headClick(MeterBoardModel::Button& button, bool& flag, const std::function<void()>& show);
  BoardButtonState stateColour(int position) const;
  void showPage(int page);
  // Drags with the mouse: where the pointer is, as a board event target.
  void dragMoveTo(const QPoint& globalPos);
  void dropAt(const QPoint& globalPos);

  MeterBoardModel model_;
  bool queried_ = false;

  std::array<QPushButton*, 54> cmdCONTADORS_{};
  std::array<QLabel*, 54> lbContador_{};
  std::array<QLabel*, 54> Label7_{};
  std::array<QPushButton*, 54> cmdEliminaContador_{};
  std::array<QGroupBox*, 3> frames_{};  // Frame2, Frame3, Frame4
  std::array<QLabel*, 3> Imagen_{};
  QPushButton* cmdCGP_ = nullptr;
  QPushButton* cmdIGM_ = nullptr;
  QPushButton* cmdTERRA_ = nullptr;
  QPushButton* cmdUp_ = nullptr;
  QPushButton* cmdDown_ = nullptr;
  QPushButton* cmdCarregaTotal_ = nullptr;
  QPushButton* cmdFinalitzar_ = nullptr;
  QPushButton* cmdCancelar_ = nullptr;
};
