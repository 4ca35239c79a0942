/*
 * Shows the date and version held in the application settings in a small fixed-size dialog, of
 * which FormInstance supplies the instance. The constructor creates the labels empty, lays them
 * out, fills them through Form_Load and only then measures itself. The settings are read during
 * construction, so an open box does not follow later changes.
 */
#include "app/frmVersio.h"

#include "frame/AppState.h"
#include "frame/windows/WindowLayout.h"
#include "platform/FormInstance.h"

#include <QHBoxLayout>
#include <QLabel>

frmVersio::frmVersio() {
  setObjectName(QStringLiteral("frmVersio"));
  setWindowTitle(QStringLiteral("Versión del Corvanta"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Closing destroys the dialog, so no pointer to it may be kept past that.
  setAttribute(Qt::WA_DeleteOnClose);

  auto label = [this](const char* name, const QString& text, bool bold) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(WindowLayout::font(12, bold));
    return l;
  };
  Label1 = label("Label1", QStringLiteral("Fecha:"), true);
  lbFecha = label("lbFecha", QString(), false);
  Label2 = label("Label2", QStringLiteral("Versión:"), true);
  lbVersion = label("lbVersion", QString(), false);

  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(WindowLayout::px(300), WindowLayout::px(300), WindowLayout::px(300),
                           WindowLayout::px(300));
  line->setSpacing(WindowLayout::px(90));
  line->addWidget(Label1);
  line->addWidget(lbFecha);
  line->addSpacing(WindowLayout::px(300));
  line->addWidget(Label2);
  line->addWidget(lbVersion);

  Form_Load();
  // Must follow Form_Load: measured with empty labels, the fixed size would be too narrow for the
  // texts.
  setFixedSize(sizeHint());
  WindowLayout::centreOnScreen(this);
}

void frmVersio::Form_Load() {
  lbFecha->setText(appSettings().FechaVersion);
  lbVersion->setText(QStringLiteral("v ") + appSettings().VersionPrograma);
}

void showFrmVersio() { FormInstance<frmVersio>::showInFront().activateWindow(); }
