/*
 * Offers the project list in one window that serves four tasks: modifying, deleting, copying and
 * viewing. The window title is the mode: openProjectList sets it, Form_Activate shows or hides the
 * copy controls by it, and cmdAceptar_Click picks the action from it. The search box refills the
 * list as its text changes. While the list is open the main window is disabled, and who enables it
 * again depends on the mode and the way the list is closed.
 */
#include "records/windows/frmModEli.h"
#include "editor/EditorWindows.h"
#include "frame/windows/AcceptCancelKeys.h"
#include "frame/windows/MainWindow.h"
#include "frame/windows/WindowEvent.h"
#include "records/windows/ProgressBarCopyProgress.h"

#include "documents/reports/VisualizarProyecto.h"
#include "frame/AppState.h"
#include "frame/windows/Icons.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowLayout.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "platform/NumberText.h"
#include "records/ProjectDeletion.h"
#include "records/windows/ProjectList.h"
#include "records/windows/RecordsShared.h"
#include "store/CargarProyecto.h"
#include "store/DatosProyecto.h"
#include "store/ProjectCopies.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

namespace {
const QString kErrorTitle = QStringLiteral("Modificar, Eliminar, Copiar");
// These texts are both the window title and the key compared in the code. A mode passed to
// openProjectList has to match one of them exactly; with another title the accept button runs no
// action.
const QString kModificar = QStringLiteral("Modificar");
const QString kEliminar = QStringLiteral("Eliminar");
const QString kCopiar = QStringLiteral("Copiar");
const QString kVisualizar = QStringLiteral("Visualizar");

}  // namespace

// The title is not set yet while this runs, so nothing called from here may depend on the mode.
// That part waits for Form_Activate.
frmModEli::frmModEli() : QWidget(nullptr) {
  setObjectName(QStringLiteral("frmModEli"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(WindowLayout::font(8.25));
  // Nothing in the window follows a change of its size: it keeps the one it
  // has, with no minimise, maximise or close button.
  WindowLayout::fixedWindow(this, 11535, 7410);
  buildControls();
  Form_Load();
}

frmModEli::~frmModEli() = default;

void frmModEli::buildControls() {
  const ProjectListControls top = addProjectListControls(this, QStringLiteral("Label2"));
  Label3 = top.searchLabel;
  txtBusqueda = top.search;
  ListView1 = top.list;
  Label2 = top.kindLegend;
  // Mouse presses on an item view arrive at its viewport, not at the view itself, so the filter
  // has to sit there.
  ListView1->viewport()->installEventFilter(this);

  Label1 = addProjectListLabel(this, QStringLiteral("Label1"), QStringLiteral("Nº Copias:"), 4942,
                               5355, 945, 315, 9.75);
  txtCopias = addProjectListCopies(this, 6022, 5325);

  cmdAceptar =
      addProjectListButton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"), 3907);
  cmdCancelar =
      addProjectListButton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"), 5827);
  cmdAceptar->setIcon(buttonIcon(ButtonPicture::Accept));
  cmdCancelar->setIcon(buttonIcon(ButtonPicture::Cancel));
  setAcceptCancelKeys(this, cmdAceptar, cmdCancelar);

  Label6 = addProjectListLabel(this, QStringLiteral("Label6"), QStringLiteral("0%"), 120, 6840, 495,
                               255, 8.25);
  Label5 = addProjectListLabel(this, QStringLiteral("Label5"), QStringLiteral("50%"), 5640, 6840,
                               375, 255, 8.25);
  Label4 = addProjectListLabel(this, QStringLiteral("Label4"), QStringLiteral("100%"), 10920, 6840,
                               495, 255, 8.25);
  pgbCopia = new QProgressBar(this);
  pgbCopia->setObjectName(QStringLiteral("pgbCopia"));
  pgbCopia->setGeometry(WindowLayout::rect(120, 7080, 11295, 255));
  pgbCopia->setMinimum(0);
  pgbCopia->setValue(0);
  pgbCopia->setTextVisible(false);

  acciones = new QMenu(QStringLiteral("Accions"), this);
  acciones->setObjectName(QStringLiteral("acciones"));
  mnu_Reforma = acciones->addAction(QStringLiteral("Pasar a REFORMA"));
  mnu_Reforma->setObjectName(QStringLiteral("mnu_Reforma"));
  mnu_Sencillo = acciones->addAction(QStringLiteral("Pasar a SENCILLO"));
  mnu_Sencillo->setObjectName(QStringLiteral("mnu_Sencillo"));

  connect(txtBusqueda, &QLineEdit::textChanged, this, [this] { txtBusqueda_Change(); });
  connect(mnu_Reforma, &QAction::triggered, this, [this] { mnu_Reforma_Click(); });
  connect(mnu_Sencillo, &QAction::triggered, this, [this] { mnu_Sencillo_Click(); });
  connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
  connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

// The first search runs with the box still empty and gives the list its opening contents.
void frmModEli::Form_Load() {
  // The title bar offers no close (see the window flags); a close asked for
  // by the window system is refused in closeEvent.
  txtBusqueda_Change();
  MainWindow::enable(false);
}

// Together with changeEvent this runs Form_Activate both on showing and on each later activation,
// so its steps have to bear repeating.
void frmModEli::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Form_Activate();
}

void frmModEli::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // At every activation, as when coming back from another window.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

// Fits the window to the mode in its title. In copy mode the number of copies goes back to 1 each
// time this runs.
void frmModEli::Form_Activate() {
  const bool copiar = windowTitle() == kCopiar;
  for (QWidget* w :
       std::initializer_list<QWidget*>{pgbCopia, Label4, Label5, Label6, Label1, txtCopias})
    w->setVisible(copiar);
  if (copiar) txtCopias->setText(QStringLiteral("1"));
  // The copies' progress bar and its scale take the window's bottom only
  // when copying; in the other modes the window ends under its buttons.
  const int height = WindowLayout::px(copiar ? 7410 : 6840);
  // The test keeps a repeated activation from centring the window again after the user has moved
  // it.
  if (this->height() != height) {
    setFixedSize(width(), height);
    WindowLayout::centreOnScreen(this);
  }
}

void frmModEli::txtBusqueda_Change() {
  runWindowEvent(kErrorTitle, [&] { searchProjects(ListView1, txtBusqueda->text()); });
}

// The press is looked at but not consumed: the base class gets it as well, so the list still
// handles its selection.
bool frmModEli::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    ListView1_MouseDown(mouse->button(), mouse->position().toPoint());
  }
  return QWidget::eventFilter(watched, event);
}

// The menu belongs to the modify mode and the right button. The position is relative to the
// viewport, so it is the viewport that converts it to screen coordinates.
void frmModEli::ListView1_MouseDown(Qt::MouseButton Button, const QPoint& position) {
  if (windowTitle() != kModificar || Button != Qt::RightButton) return;
  acciones->popup(ListView1->viewport()->mapToGlobal(position));
}

void frmModEli::mnu_Reforma_Click() { changeProjectKind(0, QStringLiteral("R")); }

void frmModEli::mnu_Sencillo_Click() { changeProjectKind(1, QStringLiteral("S")); }

// Handles the selected rows one at a time: the value goes to the database, and the letter is
// written in the list just when setProjectKind reports success. The menu actions pair 0 with "R"
// and 1 with "S", and that pairing must stay in step.
void frmModEli::changeProjectKind(int16_t value, const QString& letter) {
  if (selectedRowCount(ListView1) == 0) {
    MsgBox(QStringLiteral("No se ha seleccionado ningún proyecto"), Msg::OkOnly | Msg::Critical,
           QStringLiteral("Error"));
    return;
  }
  runWindowEvent(kErrorTitle, [&] {
    // Going through the rows by index lets the loop deselect them on the way, which would disturb
    // a walk over the selection itself. Column 0 holds the project number, column 1 the letter.
    for (int i = 0; i < shownRowCount(ListView1); ++i) {
      if (!isRowSelected(ListView1, i)) continue;
      const int16_t project = NumberText::toWhole16(rowCellText(ListView1, i, 0));
      if (setProjectKind(project, value)) setCellText(ListView1, i, 1, letter);
      selectRow(ListView1, i, false);
    }
  });
}

void frmModEli::cmdCancelar_Click() {
  // Needed here because Form_QueryUnload leaves the main window disabled in modify mode. In the
  // other modes the close enables it a second time.
  MainWindow::enable(true);
  close();
}

void frmModEli::closeEvent(QCloseEvent* event) {
  // Only "Cancelar" and the actions close the list; the title bar and the
  // keyboard do not.
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  Form_QueryUnload();
  event->accept();
}

// In modify mode the main window is left as it is: modificar closes the list after starting to
// load a project, and cancelling does the enabling itself.
void frmModEli::Form_QueryUnload() {
  if (windowTitle() != kModificar) MainWindow::enable(true);
}

// An empty selection is refused in every mode, and more than one project is accepted just for
// deleting. The action methods rely on this when they take the first selected project without
// testing for one.
void frmModEli::cmdAceptar_Click() {
  const int selectedCount = selectedRowCount(ListView1);
  if (selectedCount == 0) {
    MsgBox(QStringLiteral("No ha seleccionado ningún Proyecto"), Msg::OkOnly | Msg::Critical,
           QStringLiteral("Info"));
    return;
  }
  const QString mode = windowTitle();
  if (selectedCount > 1 && mode != kEliminar) {
    MsgBox(QStringLiteral("Demasiados Proyecto seleccionados"), Msg::OkOnly | Msg::Critical,
           QStringLiteral("Info"));
    return;
  }
  runWindowEvent(kErrorTitle, [&] {
    if (mode == kModificar)
      modificar();
    else if (mode == kEliminar)
      eliminar();
    else if (mode == kCopiar)
      copyProjects();
    else if (mode == kVisualizar)
      viewProject();
  });
}

// The project number goes into the shared run state before the load starts. front() needs a
// selected row, which cmdAceptar_Click has made sure of.
void frmModEli::modificar() {
  runState.IdVUV = selectedProjects(ListView1).front();
  CargarProyecto(runState.IdVUV, showFrmTecnicos);
  close();
}

// Answering No also closes the list, without deleting anything.
void frmModEli::eliminar() {
  if (MsgBox(QStringLiteral("¿Está seguro de eliminar los proyectos seleccionados?"),
             Msg::YesNo | Msg::Critical, QStringLiteral("Atención")) == Msg::No) {
    close();
    return;
  }
  deleteProjects(selectedProjects(ListView1));
  MsgBox(QStringLiteral("Los proyectos seleccionados se han eliminado correctamente"),
         Msg::OkOnly | Msg::Information, QStringLiteral("Eliminación"));
  close();
}

// A missing or unusable count shows a message and leaves the window open for another try; the
// window closes once the copies are made.
void frmModEli::copyProjects() {
  const QString content = txtCopias->text();
  if (content.isEmpty()) {
    MsgBox(QStringLiteral("Falta nº de copias"), Msg::OkOnly | Msg::Critical,
           QStringLiteral("Error"));
    return;
  }
  const std::optional<double> number = NumberText::parse(content);
  // A negative count makes no copies: it is refused like a text that is no number.
  if (!number || *number < 0) {
    MsgBox(QStringLiteral("Error en el nº de copias"), Msg::OkOnly | Msg::Critical,
           QStringLiteral("Error"));
    return;
  }
  qint16 copias = NumberText::toWhole16(*number);
  runState.IdVUV = selectedProjects(ListView1).front();
  // Reports the progress on this window's own bar, so the window may close just after the copying
  // has returned.
  ProgressBarCopyProgress progreso(pgbCopia);
  CrearCopiasProyecto(runState.IdVUV, copias, progreso);
  MsgBox(QStringLiteral("La copia ha finalizado correctamente. Pulse ACEPTAR para continuar."),
         Msg::OkOnly | Msg::Information, QStringLiteral("Info"));
  close();
}

// Hands the number straight on, without storing it in the run state here as modificar and
// copyProjects do.
void frmModEli::viewProject() {
  VisualizarProyecto(selectedProjects(ListView1).front());
  close();
}

// The title is set before the form is handed over for opening, so Form_Activate already finds the
// mode when the window is shown.
void openProjectList(const QString& mode) {
  openProjectListWindow([&]() -> QWidget& {
    frmModEli& form = FormInstance<frmModEli>::get();
    form.setWindowTitle(mode);
    return form;
  });
}
