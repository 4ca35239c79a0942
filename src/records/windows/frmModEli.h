#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QProgressBar;
class QPushButton;
class QTreeView;

// The project list: lists the stored projects, searches them by the owner's
// name and runs its mode (its caption: "Modificar", "Eliminar", "Copiar" or
// "Visualizar") on the selected rows.
class frmModEli : public QWidget {
  Q_OBJECT

 public:
  frmModEli();
  ~frmModEli() override;

  void Form_Activate();
  void txtBusqueda_Change();
  void ListView1_MouseDown(Qt::MouseButton Button, const QPoint& position);
  void mnu_Reforma_Click();
  void mnu_Sencillo_Click();
  void cmdAceptar_Click();
  void cmdCancelar_Click();

  QMenu* actionsMenu() const { return acciones; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void Form_QueryUnload();
  void buildControls();
  void changeProjectKind(int16_t value, const QString& letter);
  void modificar();
  void eliminar();
  void copyProjects();
  void viewProject();

  QLabel *Label3 = nullptr, *Label2 = nullptr, *Label1 = nullptr, *Label4 = nullptr,
         *Label5 = nullptr, *Label6 = nullptr;
  QLineEdit *txtBusqueda = nullptr, *txtCopias = nullptr;
  QTreeView* ListView1 = nullptr;
  QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;
  QProgressBar* pgbCopia = nullptr;
  QMenu* acciones = nullptr;
  QAction *mnu_Reforma = nullptr, *mnu_Sencillo = nullptr;
  bool activated_ = false;
};

// Opens the list in a mode, its caption (the main window's commands reach it
// through showFrmModEli, after setting the project flags).
void openProjectList(const QString& mode);
