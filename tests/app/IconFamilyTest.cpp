// One icon family in every window: each picture of an editor dialog's
// buttons is one of the icon theme's pictures that the toolbar and the other
// windows use, none of the style's own.

#include "app/MDIfrmMenu.h"
#include "branches/dwellings/frmVuvServiciosComunes.h"
#include "branches/dwellings/frmVuvViviendas.h"
#include "branches/premises/frmVuvLocalComercial.h"
#include "branches/premises/frmVuvLocalIndustrial.h"
#include "branches/premises/frmVuvParkings.h"
#include "editor/frmCarregaTotal.h"
#include "editor/frmMain.h"
#include "editor/frmTecnicos.h"
#include "editor/frmTitular.h"
#include "editor/frmVuvInicial.h"
#include "frame/AppState.h"
#include "frame/windows/Icons.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>

#include <functional>

namespace {

QImage picture(const QIcon& icon) { return icon.pixmap(QSize(22, 22)).toImage(); }

QList<QImage> themePictures() {
  QList<QImage> pictures;
  for (int i = static_cast<int>(ButtonPicture::Add); i <= static_cast<int>(ButtonPicture::FitWidth);
       ++i)
    pictures << picture(buttonIcon(static_cast<ButtonPicture>(i)));
  for (int n : {1, 2, 3, 4, 5, 6, 7, 39}) pictures << picture(toolbarIcon(n));
  return pictures;
}

struct Editor {
  const char* name;
  std::function<QWidget*()> open;
  std::function<void()> close;
};

template <class T>
Editor editor(const char* name) {
  return {name, [] { return &FormInstance<T>::get(); }, [] {
            FormInstance<T>::unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          }};
}

class IconFamilyTest : public StartedProgramTest {};

TEST_F(IconFamilyTest, EveryButtonPictureOfTheEditorDialogsIsOfTheIconTheme) {
  openMainWindow();
  DatosProyecto.maxserveiscomuns = 1;
  DatosProyecto.maxparkings = 1;
  DatosProyecto.maxlocalscomercials = 1;
  DatosProyecto.maxlocalsindustrials = 1;
  DatosProyecto.maxvivendas = 1;
  runState.TotalContadores = 5;
  const QList<QImage> theme = themePictures();
  const Editor windows[] = {
      editor<frmMain>("frmMain"),
      editor<frmTecnicos>("frmTecnicos"),
      editor<frmTitular>("frmTitular"),
      editor<frmCarregaTotal>("frmCarregaTotal"),
      editor<frmVuvInicial>("frmVuvInicial"),
      editor<frmVuvViviendas>("frmVuvViviendas"),
      editor<frmVuvServiciosComunes>("frmVuvServiciosComunes"),
      editor<frmVuvLocalComercial>("frmVuvLocalComercial"),
      editor<frmVuvLocalIndustrial>("frmVuvLocalIndustrial"),
      editor<frmVuvParkings>("frmVuvParkings"),
  };
  int seen = 0;
  for (const Editor& w : windows) {
    const char* name = w.name;
    QWidget* window = w.open();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      if (button->icon().isNull()) continue;
      ++seen;
      EXPECT_TRUE(theme.contains(picture(button->icon())))
          << name << " " << button->objectName().toStdString() << " \""
          << button->text().toStdString() << "\"";
    }
    w.close();
  }
  EXPECT_GE(seen, 2 * 10);
}

}  // namespace
