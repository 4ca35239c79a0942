/*
 * Builds the maximised main window around an MDI area, then hands the start-up work to a
 * StepRunner, one step at a time, from within the constructor.
 */
#include "MDIfrmMenu.h"

#include "AppState.h"
#include "StepRunner.h"
#include "Startup.h"

#include <QMdiArea>

MDIfrmMenu::MDIfrmMenu() {
  setObjectName(QStringLiteral("MDIfrmMenu"));
  setWindowTitle(designCaption());
  area_ = new QMdiArea(this);
  area_->setObjectName(QStringLiteral("MDIClient"));
  setCentralWidget(area_);
  setWindowState(Qt::WindowMaximized);
  Form_Load();
}

MDIfrmMenu::~MDIfrmMenu() = default;

void MDIfrmMenu::Form_Load() {
  StepRunner steps(QStringLiteral("Menu principal"));
  steps.run([] { GrabarLogosConfig(); });
  steps.run([] { LeerConfiguracion(); });
  steps.run([] { RegistrarComponentes(); });
  steps.run([] { LeerRutasInterior(); });
  steps.run([&] {
    // The path is looked up when the step runs, not when the window is built; an empty one leaves
    // the connection unopened.
    const QString path = appSettings().RutaBaseDatosPelmor;
    if (!path.isEmpty()) ConexionPelmor().openSqlite(path);
  });
  steps.run([&] {
    setWindowTitle(designCaption() + QStringLiteral("   v ") + appSettings().VersionPrograma);
  });
}
