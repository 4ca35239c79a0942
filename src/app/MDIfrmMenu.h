#pragma once

#include "online/RemoteNotice.h"

#include <QMainWindow>
#include <QMap>
#include <QString>
#include <cstdint>

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;
class QToolBar;

// The program's frame window: the road into every other window.  Its load
// finishes the start (display settings, technical assistance, schema
// upgrade, sibling paths and first-run search, records connection) and
// starts the remote notice's read, which never holds the window back; its
// first activation shows the notice (or, when the notice comes later, its
// arrival does) and acts on the command line; closing it unloads every
// window and ends the program (while a project is being edited, or the
// company or a client holds changes not saved, only when the user confirms
// it).
class MDIfrmMenu : public QMainWindow {
  Q_OBJECT

 public:
  // The remote notice state, read by the load and shown at the first activation.
  struct RemoteNoticeState {
    QString Missatge;
    int16_t Actualitzacio = 0;
    int16_t Obligatoria = 0;
    double VersionRemota = 0;
    double VersionLocal = 0;
    bool PrimeraActivacion = true;
  };

  MDIfrmMenu();
  ~MDIfrmMenu() override;

  // The design caption; the load puts the version behind it.
  static QString designCaption() { return QStringLiteral("Corvanta"); }

  const RemoteNoticeState& remoteNotice() const { return AvisoRemoto; }
  // Whether the remote read has ended (or was given up), its result taken.
  bool remoteNoticeReceived() const { return noticeReceived_; }
  const QString& commandLine() const { return LineaComandos; }

  // Runs at every activation; the notice and the command line only at the first.
  void MDIForm_Activate();

  // Adds the technical-assistance button when config.ini enables it.
  void CargarAsistenciaTecnica();

  // Menu commands.
  void Empresa_Click();
  void CrearVUV_Click();
  void ModificarVUV_Click();
  void EliminarVUV_Click();
  void VeureVUV_Click();
  void ImprimirVUV_Click();
  void CopiarVUV_Click();
  void Versio_Click();
  void Salir_Click();

  // Toolbar commands, by the pressed button's key.
  void Toolbar1_ButtonClick(const QString& key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void MDIForm_Load();
  void MDIForm_Unload();
  void buildMenus();
  void buildToolbar();
  QAction* toolbarButton(const QString& key, const QString& caption, const QString& tip,
                         int picture);
  void lockForUpdate();
  void receiveRemoteNotice(const RemoteNoticeRead& read);
  void showNoticeAtStart();
  template <class F>
  void runMenuCommand(F&& orden);

  QMdiArea* area_ = nullptr;
  QMenuBar* barraMenus_ = nullptr;
  QToolBar* Toolbar1 = nullptr;
  QMap<QString, QAction*> buttons_;
  QWidget* noHelpButton_ = nullptr;

  QString LineaComandos;
  RemoteNoticeState AvisoRemoto;
  bool activating_ = false;
  bool noticeReceived_ = false;  // the remote read has delivered
  bool noticeDeferred_ = false;  // the first activation waits for it
  bool firstShow_ = true;
  bool descargado_ = false;
};
