#include "editor/frmTecnicos.h"
#include "frame/windows/AcceptCancelKeys.h"
#include "frame/windows/MainWindow.h"

#include "editor/EditorSequence.h"
#include "editor/EditorWindows.h"
#include "editor/frmTitular.h"
#include "editorkit/EditorServices.h"
#include "frame/AppState.h"
#include "frame/windows/Funciones.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowEvent.h"
#include "frame/windows/WindowLayout.h"
#include "platform/FormInstance.h"
#include "platform/StepRunner.h"
#include "records/CompanyRecords.h"
#include "store/DatosProyecto.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
const QString kCaption = QStringLiteral("Técnicos");

// Discards every typed character; the arrow keys still move the list.
class NoTyping : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    return !isNavigationKey(key) && !key.text().isEmpty();
  }
};
}  // namespace

frmTecnicos::frmTecnicos() {
  using WindowLayout::place;
  setObjectName(QStringLiteral("frmTecnicos"));
  setWindowTitle(kCaption);
  // A fixed single border that keeps its close box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(WindowLayout::font(8.25));
  setFixedSize(WindowLayout::px(5790), WindowLayout::px(2265));

  Label1 = new QLabel(QStringLiteral("Seleccione el Técnico :"), this);
  place(Label1, QStringLiteral("Label1"), 240, 180, 3600, 315);
  Label1->setFont(WindowLayout::font(9.75, true));

  cboTecnico = new QComboBox(this);
  place(cboTecnico, QStringLiteral("cboTecnico"), 240, 540, 5295, 420);
  cboTecnico->setFont(WindowLayout::font(12));
  cboTecnico->setEditable(false);
  cboTecnico->installEventFilter(new NoTyping(cboTecnico));

  cmdAceptar =
      EditorServices::iconButton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"),
                                 ButtonPicture::Accept, 1080, 1260, 1695, 735);
  cmdCancelar =
      EditorServices::iconButton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"),
                                 ButtonPicture::Cancel, 3000, 1260, 1695, 735);
  setAcceptCancelKeys(this, cmdAceptar, cmdCancelar);
  // Esc ends the run: once another technician was chosen it asks first (a
  // click on "Cancelar" does not).
  setEscapeCheck(this, [this] {
    return cboTecnico->currentIndex() == shownAtLoad_ || EditorSequence::confirmDiscard();
  });
  connect(cmdAceptar, &QPushButton::clicked, this,
          [this] { runWindowEvent(kCaption, [this] { cmdAceptar_Click(); }); });
  connect(cmdCancelar, &QPushButton::clicked, this,
          [this] { runWindowEvent(kCaption, [this] { cmdCancelar_Click(); }); });

  WindowLayout::fixedWindow(this, 5790, 2265);
  setWindowFlag(Qt::WindowCloseButtonHint, true);
  Form_Load();
}

void frmTecnicos::Form_Load() {
  StepRunner steps(kCaption);
  steps.run([] { runState.IdTecnico = 1; });
  std::vector<Technician> technicians;
  steps.run([&] { technicians = techniciansInOrder(); });
  for (const Technician& technician : technicians) {
    // A column without a value reads as an empty text.
    steps.run([&] {
      const qint16 id = static_cast<qint16>(technician.id);
      cboTecnico->addItem(technician.name.trimmed().toUpper() + QLatin1Char(' ') +
                              technician.surnames.trimmed().toUpper(),
                          id);
      const QString carnet = DatosProyecto.numcarnet.trimmed();
      if (!carnet.isEmpty() && carnet == technician.licence.trimmed()) runState.IdTecnico = id;
    });
  }
  // The entry of the project's technician, found by its number (the numbers
  // may have gaps); the first entry when no technician has that number (the
  // records may hold no technician 1).  An empty list has nothing to select:
  // the acceptance asks for a technician.
  steps.run([&] {
    cboTecnico->setCurrentIndex(-1);
    if (cboTecnico->count() == 0) return;
    int index = cboTecnico->findData(runState.IdTecnico);
    if (index < 0) {
      index = 0;
      runState.IdTecnico = static_cast<qint16>(cboTecnico->itemData(0).toInt());
    }
    cboTecnico->setCurrentIndex(index);
  });
  shownAtLoad_ = cboTecnico->currentIndex();
  steps.run([] { MainWindow::enable(false); });
  steps.finish();
}

void frmTecnicos::cmdAceptar_Click() {
  if (cboTecnico->currentIndex() < 0) {
    MsgBox(QStringLiteral("Falta seleccionar el Técnico"), Msg::OkOnly | Msg::Critical,
           QStringLiteral("Error"));
    return;
  }
  StepRunner steps(kCaption);
  steps.run([&] { runState.IdTecnico = static_cast<qint16>(cboTecnico->currentData().toInt()); });
  steps.run([] {
    const auto technician = loadTechnician(runState.IdTecnico);
    if (!technician) return;
    DatosProyecto.numcarnet = technician->licence;
  });
  steps.run([] { showFrmTitular(); });
  steps.run([this] { Cerrar(); });
  steps.finish();
}

void frmTecnicos::cmdCancelar_Click() {
  EditorSequence::cancelRun([this] { Cerrar(); });
}

void frmTecnicos::Form_QueryUnload() { EditorSequence::enableMainWhenSequenceEnds(); }

void frmTecnicos::Cerrar() {
  FormInstance<frmTecnicos>::unloadLater();
  Form_QueryUnload();
}

void frmTecnicos::closeEvent(QCloseEvent* event) {
  // The close box closes like the cancel of a run the user started.
  Cerrar();
  event->accept();
}
