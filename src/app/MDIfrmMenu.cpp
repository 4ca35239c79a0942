#include "app/MDIfrmMenu.h"
#include "documents/CertificateStore.h"
#include "documents/windows/StorePasswordDialog.h"
#include "frame/windows/MainWindow.h"

#include "app/LineaComandos.h"
#include "app/Startup.h"
#include "app/frmConfigura.h"
#include "app/frmVersio.h"
#include "documents/windows/DocumentsWindows.h"
#include "editor/EditorSequence.h"
#include "editor/EditorWindows.h"
#include "frame/AppState.h"
#include "frame/windows/Icons.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowEvent.h"
#include "frame/windows/frmPorcent.h"
#include "online/InternetCheck.h"
#include "online/RemoteNotice.h"
#include "online/windows/OnlineWindows.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/StepRunner.h"
#include "records/windows/RecordsWindows.h"
#include "store/CargarProyecto.h"
#include "store/DatosProyecto.h"
#include "store/upgrade/LocalSchemaUpgrade.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

MDIfrmMenu::MDIfrmMenu() {
  setObjectName(QStringLiteral("MDIfrmMenu"));
  MainWindow::set(this);
  setDefaultStorePasswordPrompt(askStorePassword);
  setWindowTitle(designCaption());
  setWindowIcon(QApplication::windowIcon());
  area_ = new QMdiArea(this);
  area_->setObjectName(QStringLiteral("MDIClient"));
  setCentralWidget(area_);

  // The menu bar along the top edge, the toolbar below it, as on every
  // desktop.
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("Cabecera"));
  auto* stack = new QVBoxLayout(header);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  buildToolbar();
  buildMenus();
  stack->addWidget(barraMenus_);
  stack->addWidget(Toolbar1);
  setMenuWidget(header);

  // Maximised; where no window manager maximises it, it still fills the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    setGeometry(screen->availableGeometry());
  setWindowState(Qt::WindowMaximized);
  MDIForm_Load();
}

MDIfrmMenu::~MDIfrmMenu() {
  // Unloaded without being closed (the hand-back to the sibling program):
  // the other windows go with it all the same.
  if (!descargado_) MDIForm_Unload();
}

void MDIfrmMenu::buildMenus() {
  barraMenus_ = new QMenuBar(this);
  barraMenus_->setObjectName(QStringLiteral("MenuBar"));
  barraMenus_->setNativeMenuBar(false);

  auto item = [this](QMenu* menu, const char* name, const QString& caption,
                     void (MDIfrmMenu::*click)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, click);
  };
  auto menu = [this](const char* name, const QString& caption) {
    QMenu* m = barraMenus_->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };

  QMenu* gestio = menu("Gestio", QStringLiteral("Gestión"));
  item(gestio, "Empresa", QStringLiteral("Empresa"), &MDIfrmMenu::Empresa_Click);

  QMenu* projectes = menu("ProjectesVUV", QStringLiteral("Proyectos"));
  item(projectes, "CrearVUV", QStringLiteral("Crear"), &MDIfrmMenu::CrearVUV_Click);
  item(projectes, "ModificarVUV", QStringLiteral("Modificar"), &MDIfrmMenu::ModificarVUV_Click);
  item(projectes, "EliminarVUV", QStringLiteral("Eliminar"), &MDIfrmMenu::EliminarVUV_Click);
  projectes->addSeparator()->setObjectName(QStringLiteral("separador0"));
  item(projectes, "VeureVUV", QStringLiteral("Visualizar"), &MDIfrmMenu::VeureVUV_Click);
  item(projectes, "ImprimirVUV", QStringLiteral("Imprimir"), &MDIfrmMenu::ImprimirVUV_Click);
  projectes->addSeparator()->setObjectName(QStringLiteral("separador1"));
  item(projectes, "CopiarVUV", QStringLiteral("Copiar"), &MDIfrmMenu::CopiarVUV_Click);

  // "Versión" and "Salir" are commands in the bar itself.
  QAction* versio = barraMenus_->addAction(QStringLiteral("Versión"));
  versio->setObjectName(QStringLiteral("Versio"));
  connect(versio, &QAction::triggered, this, &MDIfrmMenu::Versio_Click);
  QAction* salir = barraMenus_->addAction(QStringLiteral("Salir"));
  salir->setObjectName(QStringLiteral("Salir"));
  connect(salir, &QAction::triggered, this, &MDIfrmMenu::Salir_Click);
}

QAction* MDIfrmMenu::toolbarButton(const QString& key, const QString& caption, const QString& tip,
                                   int picture) {
  auto* action = new QAction(toolbarIcon(picture), caption, Toolbar1);
  action->setObjectName(key);
  action->setData(key);
  action->setToolTip(tip.isEmpty() ? QString() : tip);
  buttons_.insert(key, action);
  return action;
}

void MDIfrmMenu::buildToolbar() {
  Toolbar1 = new QToolBar(this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setMovable(false);
  Toolbar1->setFloatable(false);
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  Toolbar1->setIconSize(QSize(32, 32));

  Toolbar1->addAction(
      toolbarButton(QStringLiteral("Clients"), QStringLiteral("Clientes"), QString(), 1));
  Toolbar1->addSeparator();
  Toolbar1->addAction(toolbarButton(QStringLiteral("CrearProjecte"), QStringLiteral("Crear"),
                                    QStringLiteral("Crear Proyecto"), 2));
  Toolbar1->addAction(toolbarButton(QStringLiteral("VisualitzarProjecte"),
                                    QStringLiteral("Visualizar"),
                                    QStringLiteral("Visualizar Proyecto"), 3));
  Toolbar1->addAction(toolbarButton(QStringLiteral("ImprimirProjecte"), QStringLiteral("Imprimir"),
                                    QStringLiteral("Imprimir Proyecto"), 4));
  Toolbar1->addSeparator();
  Toolbar1->addAction(toolbarButton(QStringLiteral("Remoto"), QStringLiteral("Remota"),
                                    QStringLiteral("Asistencia Remota"), 5));
  Toolbar1->addAction(toolbarButton(QStringLiteral("Actualitzar"), QStringLiteral("Actualizar"),
                                    QStringLiteral("Comprobar Actualizaciones"), 6));
  Toolbar1->addSeparator();
  Toolbar1->addAction(
      toolbarButton(QStringLiteral("Salir"), QStringLiteral("Salir"), QStringLiteral("Salir"), 7));

  // "Clientes" has no tool tip: its button shows none (an action would show its caption).
  noHelpButton_ = Toolbar1->widgetForAction(buttons_.value(QStringLiteral("Clients")));
  if (noHelpButton_) noHelpButton_->installEventFilter(this);

  connect(Toolbar1, &QToolBar::actionTriggered, this, [this](QAction* action) {
    if (!action->isSeparator()) Toolbar1_ButtonClick(action->data().toString());
  });
}

void MDIfrmMenu::CargarAsistenciaTecnica() {
  StepRunner steps(QStringLiteral("Modulo auxiliar"));
  bool activa = false;
  steps.run([&] {
    activa = LeerIni(inProgramFolder(QStringLiteral("config.ini")), QStringLiteral("ATECNICA"),
                     QStringLiteral("Assist")) == QStringLiteral("1");
  });
  if (!activa || buttons_.contains(QStringLiteral("ATecnica"))) return;
  steps.run([&] {
    // Place 6: right after "Imprimir".
    const QList<QAction*> acciones = Toolbar1->actions();
    QAction* antes = acciones.size() > 5 ? acciones.at(5) : nullptr;
    QAction* button = toolbarButton(QStringLiteral("ATecnica"), QStringLiteral("A.Tècnica"),
                                    QStringLiteral("Assistència Tècnica"), 39);
    Toolbar1->insertAction(antes, button);
  });
}

void MDIfrmMenu::MDIForm_Load() {
  // The steps report nothing themselves: the routines they call report their own failures.
  StepRunner steps(QStringLiteral("Menu principal"));
  steps.run([] { GrabarLogosConfig(); });
  steps.run([] { LeerConfiguracion(); });
  steps.run([this] { CargarAsistenciaTecnica(); });
  steps.run([] { ActualizarBD_Dato31(); });
  steps.run([] { ActualizarBD_TipusEscomesa(); });
  steps.run([] { ActualizarBD_IdCliente(); });
  steps.run([] { ActualizarBD_Vias(); });
  steps.run([] { RegistrarComponentes(); });
  steps.run([] { LeerRutasInterior(); });

  bool firstRun = false;
  steps.run([&] {
    firstRun = LeerIni(appSettings().RutaIni, QStringLiteral("BASE DE DATOS"),
                       QStringLiteral("RutaPelmorBD"))
                   .trimmed()
                   .isEmpty();
  });
  if (firstRun) {
    // The first-run search ends the program.
    FormInstance<frmConfigura>::get().exec();
    FormInstance<frmConfigura>::unload();
    if (programEnded()) {
      steps.finishSilently();
      return;
    }
  }

  steps.run([] { openRecordsDatabase(); });
  steps.run([this] {
    setWindowTitle(designCaption() + QStringLiteral("   v ") + appSettings().VersionPrograma);
  });
  steps.run([] { runState.IdTecnico = 1; });
  steps.run([this] { LineaComandos = programCommandLine(); });
  AvisoRemoto = RemoteNoticeState();
  steps.finishSilently();

  // The remote notice, when the maker's web host answers: read without
  // holding the window back, and delivered when it arrives.
  readRemoteNoticeInBackground(this,
                               [this](const RemoteNoticeRead& read) { receiveRemoteNotice(read); });
}

void MDIfrmMenu::receiveRemoteNotice(const RemoteNoticeRead& read) {
  noticeReceived_ = true;
  // What was read before a failure is kept, and the failure is shown.
  RemoteNotice notice;
  const auto keep = [&] {
    if (!notice.answered) return;
    AvisoRemoto.Missatge = notice.Missatge;
    AvisoRemoto.Actualitzacio = notice.Actualitzacio;
    AvisoRemoto.Obligatoria = notice.Obligatoria;
    AvisoRemoto.VersionRemota = notice.VersionRemota;
    AvisoRemoto.VersionLocal = notice.VersionLocal;
  };
  try {
    read(notice);
    keep();
  } catch (const AppError& e) {
    keep();
    showStandardError(e, QStringLiteral("Menu principal"));
  }
  // The first activation came before the notice: the notice comes now, over
  // the shown window.
  if (noticeDeferred_) {
    noticeDeferred_ = false;
    StepRunner steps(windowTitle());
    steps.run([this] { showNoticeAtStart(); });
    steps.finishSilently();
  }
}

bool MDIfrmMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == noHelpButton_ && event->type() == QEvent::ToolTip) return true;
  return QMainWindow::eventFilter(watched, event);
}

void MDIfrmMenu::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (firstShow_) {
    firstShow_ = false;
    // The first activation runs once the window is on the screen.
    QTimer::singleShot(0, this, &MDIfrmMenu::MDIForm_Activate);
  }
}

void MDIfrmMenu::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) MDIForm_Activate();
}

void MDIfrmMenu::MDIForm_Activate() {
  // The notice box activates the window again: that activation finds the
  // first one still running and does nothing.
  if (activating_) return;
  activating_ = true;
  StepRunner steps(windowTitle());
  if (AvisoRemoto.PrimeraActivacion) {
    if (noticeReceived_)
      steps.run([this] { showNoticeAtStart(); });
    else
      noticeDeferred_ = true;  // shown when it arrives
  }
  if (!LineaComandos.isEmpty()) {
    const QString line = LineaComandos;
    LineaComandos.clear();
    steps.run([&] { actOnCommandLine(line); });
  }
  AvisoRemoto.PrimeraActivacion = false;
  steps.finishSilently();
  activating_ = false;
}

void MDIfrmMenu::showNoticeAtStart() {
  if (AvisoRemoto.Missatge.trimmed().isEmpty()) return;
  const QString system = QStringLiteral("Sistema");
  if (AvisoRemoto.Actualitzacio != 1) {
    showRemoteNotice(AvisoRemoto.Missatge, Msg::Information, system);
  } else if (AvisoRemoto.VersionLocal < AvisoRemoto.VersionRemota) {
    if (AvisoRemoto.Obligatoria == 1) {
      lockForUpdate();
      showRemoteNotice(AvisoRemoto.Missatge, Msg::Critical, system);
    } else {
      showRemoteNotice(AvisoRemoto.Missatge, Msg::Exclamation, system);
    }
  }
}

void MDIfrmMenu::lockForUpdate() {
  // Every menu and item goes, and the menu bar with them; of the toolbar only
  // the update and exit buttons stay.
  for (QAction* top : barraMenus_->actions()) {
    if (QMenu* menu = top->menu())
      for (QAction* item : menu->actions()) item->setVisible(false);
    top->setVisible(false);
  }
  barraMenus_->setVisible(false);
  for (QAction* button : Toolbar1->actions()) button->setVisible(false);
  buttons_.value(QStringLiteral("Actualitzar"))->setVisible(true);
  buttons_.value(QStringLiteral("Salir"))->setVisible(true);
}

template <class F>
void MDIfrmMenu::runMenuCommand(F&& orden) {
  // A menu command stops at its first failure and shows it with the caption.
  runWindowEvent(this, orden);
}

void MDIfrmMenu::Empresa_Click() {
  runMenuCommand([] { showFrmEmpresa(); });
}

void MDIfrmMenu::CrearVUV_Click() {
  runMenuCommand([] {
    runState.NuevoProyecto = true;
    runState.CopiarProyecto = false;
    runState.projecteinterior = false;
    InicializarProyecto();
    CargarEmpresa();
    showFrmTecnicos();
  });
}

void MDIfrmMenu::ModificarVUV_Click() {
  runMenuCommand([] {
    runState.NuevoProyecto = false;
    runState.CopiarProyecto = false;
    InicializarProyecto();
    showFrmModEli(QStringLiteral("Modificar"));
  });
}

void MDIfrmMenu::EliminarVUV_Click() {
  runMenuCommand([] {
    runState.NuevoProyecto = false;
    runState.CopiarProyecto = false;
    showFrmModEli(QStringLiteral("Eliminar"));
  });
}

void MDIfrmMenu::VeureVUV_Click() {
  runMenuCommand([] {
    runState.NuevoProyecto = false;
    runState.CopiarProyecto = false;
    showFrmModEli(QStringLiteral("Visualizar"));
  });
}

void MDIfrmMenu::ImprimirVUV_Click() {
  runMenuCommand([] {
    runState.NuevoProyecto = false;
    runState.CopiarProyecto = false;
    showFrmImprimir();
  });
}

void MDIfrmMenu::CopiarVUV_Click() {
  runMenuCommand([] {
    runState.NuevoProyecto = false;
    runState.CopiarProyecto = true;
    showFrmModEli(QStringLiteral("Copiar"));
  });
}

void MDIfrmMenu::Versio_Click() {
  runMenuCommand([] { showFrmVersio(); });
}

void MDIfrmMenu::Salir_Click() { close(); }

void MDIfrmMenu::Toolbar1_ButtonClick(const QString& key) {
  // A toolbar command goes on after a failing step and shows the last
  // failure at its end.
  StepRunner steps(windowTitle());
  if (key == QStringLiteral("Clients")) {
    steps.run([] { showFrmClientes(); });
  } else if (key == QStringLiteral("CrearProjecte")) {
    // A records database that could not be opened, or was refused, at the
    // start is told once, and none of the steps run.
    if (!steps.run([] { requireRecordsDatabase(); })) return;
    steps.run([] { runState.NuevoProyecto = true; });
    steps.run([] { runState.CopiarProyecto = false; });
    steps.run([] { runState.projecteinterior = false; });
    steps.run([] { InicializarProyecto(); });
    steps.run([] { CargarEmpresa(); });
    steps.run([] { showFrmTecnicos(); });
  } else if (key == QStringLiteral("VisualitzarProjecte")) {
    steps.run([] { runState.NuevoProyecto = false; });
    steps.run([] { runState.CopiarProyecto = false; });
    steps.run([] { showFrmModEli(QStringLiteral("Visualizar")); });
  } else if (key == QStringLiteral("ImprimirProjecte")) {
    steps.run([] { runState.NuevoProyecto = false; });
    steps.run([] { runState.CopiarProyecto = false; });
    steps.run([] { showFrmImprimir(); });
  } else if (key == QStringLiteral("Remoto")) {
    steps.run([] {
      // The remote-assistance program of the program folder, not waited for.
      const QString program = inProgramFolder(QStringLiteral("Remota"));
      const QFileInfo info(program);
      if (!info.isFile() || !QProcess::startDetached(program, {}, programFolder()))
        throw AppError(ErrorNumber::FileNotFound, QStringLiteral("No se ha encontrado el archivo"));
    });
  } else if (key == QStringLiteral("Actualitzar")) {
    // Only with an answer from the maker's web host.
    bool connection = false;
    steps.run([&] { connection = HayConexionInternet(makerWebHost()); });
    if (connection) {
      steps.run([] { showFrmActualizar(); });
    } else {
      MsgBox(QStringLiteral("Atención, para poder actualizar es necesario tener conexión a "
                            "Internet ..."),
             Msg::Critical, QStringLiteral("Info"));
    }
  } else if (key == QStringLiteral("Salir")) {
    steps.run([this] { close(); });
  }
}

void MDIfrmMenu::closeEvent(QCloseEvent* event) {
  // A document run going on stops after the document it is on and says what
  // it made; the program stays open.
  if (requestRunStop()) {
    event->ignore();
    return;
  }
  // A project being edited, or a company or client not saved, is not
  // dropped without a word: the request (the window manager's close,
  // Alt+F4, "Salir") asks as the board's "Cancelar" does, or is refused
  // while one of the editor's dialogs is open.  No keeps every window as it
  // was.
  if (!descargado_ && !(EditorSequence::mainWindowMayClose() && recordsWindowsMayClose())) {
    event->ignore();
    return;
  }
  MDIForm_Unload();
  event->accept();
  // The window itself is unloaded too, and the program ends with it.
  deleteLater();
  QCoreApplication::quit();
}

void MDIfrmMenu::MDIForm_Unload() {
  descargado_ = true;
  // Every other window still loaded is unloaded.
  MainWindow::setUnloading(true);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this || w->parentWidget()) continue;
    if (w->objectName().isEmpty()) continue;  // the toolkit's own helpers
    w->close();
    w->deleteLater();
  }
  MainWindow::setUnloading(false);
}
