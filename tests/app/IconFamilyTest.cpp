// One icon family in every window: each picture of an editor dialog's
// buttons is one of the icon theme's pictures that the toolbar and the other
// windows use, none of the style's own; every picture of that family is
// drawn in the theme's text colour alone; every "Aceptar" and "Cancelar"
// carries one, and buttons of one caption carry the same one.

#include "app/MDIfrmMenu.h"
#include "app/frmConfigura.h"
#include "branches/dwellings/frmVuvServiciosComunes.h"
#include "branches/dwellings/frmVuvViviendas.h"
#include "branches/premises/frmVuvLocalComercial.h"
#include "branches/premises/frmVuvLocalIndustrial.h"
#include "branches/premises/frmVuvParkings.h"
#include "documents/windows/frmImprimir.h"
#include "documents/windows/frmSelecCertificado.h"
#include "editor/frmCarregaTotal.h"
#include "editor/frmMain.h"
#include "editor/frmTecnicos.h"
#include "editor/frmTipoContador.h"
#include "editor/frmTitular.h"
#include "editor/frmVuvCgp.h"
#include "editor/frmVuvIgm.h"
#include "editor/frmVuvInicial.h"
#include "editor/frmVuvTerra.h"
#include "frame/AppState.h"
#include "frame/windows/Icons.h"
#include "platform/FormInstance.h"
#include "records/windows/frmClientes.h"
#include "records/windows/frmEmpresa.h"
#include "records/windows/frmModEli.h"
#include "store/DatosProyecto.h"
#include "support/Controls.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QToolBar>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// One fixed size for both sides of a comparison: images are equal only with the same size and the
// same pixels.
QImage picture(const QIcon& icon) { return icon.pixmap(QSize(22, 22)).toImage(); }

// The loop relies on the enum's values being consecutive from Add to FitWidth. A picture added
// after FitWidth, or a new toolbar number, must be added here and in the two other places that
// walk the same range, or the tests do not know it.
QList<QImage> themePictures() {
  QList<QImage> pictures;
  for (int i = static_cast<int>(ButtonPicture::Add); i <= static_cast<int>(ButtonPicture::FitWidth);
       ++i)
    pictures << picture(buttonIcon(static_cast<ButtonPicture>(i)));
  for (int n : {1, 2, 3, 4, 5, 6, 7, 39}) pictures << picture(toolbarIcon(n));
  return pictures;
}

// Hides the window's type behind two functions, so windows of different classes can stand in one
// list and be opened and closed one at a time.
struct Editor {
  const char* name;
  std::function<QWidget*()> open;
  std::function<void()> close;
};

template <class T>
Editor editor(const char* name) {
  return {name, [] { return &FormInstance<T>::get(); },
          [] {
            // Unloading may leave the deletion to the event loop, and none is running between two
            // windows. Sending the deferred deletions by hand makes sure that the window is really
            // gone before the next one opens.
            FormInstance<T>::unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          }};
}

class IconFamilyTest : public StartedProgramTest {};

TEST_F(IconFamilyTest, EveryButtonPictureOfTheEditorDialogsIsOfTheIconTheme) {
  openMainWindow();
  // The project gets one unit of each kind, and a number of meters, before the windows are opened,
  // so that those which show a unit have one to show.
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
    // The search goes through all levels and finds every kind of button, check boxes and option
    // buttons included; those without a picture are passed over, since this test judges only the
    // pictures that are there.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      if (button->icon().isNull()) continue;
      ++seen;
      // The comparison is by pixels, not by the icon's identity, so a picture counts as the
      // theme's when it looks the same at this size, however the button came by it.
      EXPECT_TRUE(theme.contains(picture(button->icon())))
          << name << " " << button->objectName().toStdString() << " \""
          << button->text().toStdString() << "\"";
    }
    w.close();
  }
  // An average of two pictures for each of the ten windows. Without this floor the test would pass
  // if the buttons lost their pictures altogether.
  EXPECT_GE(seen, 2 * 10);
}

// Every picture of the family, by what it stands for.
QMap<qint64, QString> familyPictures() {
  // The key is the icon's cacheKey, which copies of one icon share but two separately loaded icons
  // do not. The lookups in the test below therefore work only while buttonIcon and toolbarIcon
  // hand out the same icon at each call.
  QMap<qint64, QString> family;
  // Indexed by the enum's value, so the names must keep the enum's order, with Add at 0. They
  // serve only to make a failure readable.
  const char* const buttons[] = {"Add",    "Modify", "Delete",  "Copy",    "Accept",
                                 "Cancel", "Sign",   "Printer", "Pdf",     "Previous",
                                 "Next",   "ZoomIn", "ZoomOut", "FitPage", "FitWidth"};
  for (int i = static_cast<int>(ButtonPicture::Add); i <= static_cast<int>(ButtonPicture::FitWidth);
       ++i)
    family.insert(buttonIcon(static_cast<ButtonPicture>(i)).cacheKey(),
                  QString::fromLatin1(buttons[i]));
  for (int n : {1, 2, 3, 4, 5, 6, 7, 39})
    family.insert(toolbarIcon(n).cacheKey(), QStringLiteral("toolbar %1").arg(n));
  return family;
}

// The pictures of the family are drawn in one colour, the theme's text
// colour (#232629): none brings a colour of its own into a window.
TEST_F(IconFamilyTest, EveryPictureIsDrawnInTheThemesTextColourAlone) {
  const QColor text(0x23, 0x26, 0x29);
  std::vector<std::pair<QString, QIcon>> pictures;
  for (int i = static_cast<int>(ButtonPicture::Add); i <= static_cast<int>(ButtonPicture::FitWidth);
       ++i)
    pictures.emplace_back(QStringLiteral("button picture %1").arg(i),
                          buttonIcon(static_cast<ButtonPicture>(i)));
  for (int n : {1, 2, 3, 4, 5, 6, 7, 39})
    pictures.emplace_back(QStringLiteral("toolbar picture %1").arg(n), toolbarIcon(n));
  // Three sizes are tried because a picture may be drawn differently at each of them.
  for (const auto& [what, icon] : pictures)
    for (int size : {16, 22, 32}) {
      const QImage image =
          icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
      int drawn = 0, foreign = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
          const QColor pixel = image.pixelColor(x, y);
          if (pixel.alpha() < 160) continue;  // edges blended with what lies under them
          ++drawn;
          // The distance between two colours in red, green and blue, with some room for rounding
          // in the drawing. A grey of 48, 48, 48 lies 13, 10 and 7 away from the text colour,
          // about 18 in all, and passes; a pure red is more than 200 away and counts as foreign.
          if (std::hypot(pixel.red() - text.red(), pixel.green() - text.green(),
                         pixel.blue() - text.blue()) > 24)
            ++foreign;
        }
      // An empty picture has no foreign pixels either, so it would pass the next check without
      // this one.
      EXPECT_GT(drawn, 0) << what.toStdString() << " at " << size;
      EXPECT_EQ(foreign, 0) << what.toStdString() << " at " << size << ": " << foreign << " of "
                            << drawn << " pixels in another colour";
    }
}

// Across the windows every "Aceptar" carries the acceptance's picture and
// every "Cancelar" the cancellation's; each picture shown (buttons and the
// toolbar) is of the family; one caption, one picture, in every window.
TEST_F(IconFamilyTest, TheSameButtonsCarryTheSamePictureInEveryWindow) {
  MDIfrmMenu& menu = openMainWindow();
  DatosProyecto.maxvivendas = 1;
  runState.TotalContadores = 1;
  const QMap<qint64, QString> family = familyPictures();
  const qint64 accept = buttonIcon(ButtonPicture::Accept).cacheKey();
  const qint64 cancel = buttonIcon(ButtonPicture::Cancel).cacheKey();

  QMap<QString, QMap<qint64, QStringList>> byCaption;  // caption -> picture -> where
  // Called for each button of the toolbar and of the windows. It checks at once what can be judged
  // from one button, and files the button under its caption for the comparison at the end of the
  // test.
  const auto seen = [&](const QString& where, const QString& caption, const QIcon& icon) {
    // The mark of the shortcut letter is taken out, so "&Aceptar" and "Aceptar" count as one
    // caption.
    const QString plain = QString(caption).remove(QLatin1Char('&')).trimmed();
    if (!icon.isNull()) {
      EXPECT_TRUE(family.contains(icon.cacheKey()))
          << where.toStdString() << " \"" << plain.toStdString()
          << "\": a picture of another family";
    }
    // Buttons with a picture alone have no caption to compare; the family check above still covers
    // them.
    if (plain.isEmpty()) return;
    // Key 0 stands for no picture. A caption that has a picture in one window and none in another
    // thus gets two entries and is reported.
    byCaption[plain][icon.isNull() ? 0 : icon.cacheKey()] << where;
    if (plain == QLatin1String("Aceptar")) {
      // A null icon has the cacheKey 0, so a button without any picture fails here too.
      EXPECT_EQ(icon.cacheKey(), accept) << where.toStdString() << " Aceptar";
    }
    if (plain == QLatin1String("Cancelar")) {
      EXPECT_EQ(icon.cacheKey(), cancel) << where.toStdString() << " Cancelar";
    }
  };

  for (QAction* action : control<QToolBar>(&menu, QStringLiteral("Toolbar1"))->actions()) {
    if (action->isSeparator()) continue;
    EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
    seen(QStringLiteral("Toolbar1.") + action->objectName(), action->text(), action->icon());
  }

  // Each entry only describes how to open a window; nothing is created until the loop below
  // reaches it.
  std::vector<Editor> windows = {
      editor<frmTecnicos>("frmTecnicos"),
      editor<frmTitular>("frmTitular"),
      editor<frmMain>("frmMain"),
      editor<frmVuvInicial>("frmVuvInicial"),
      editor<frmVuvCgp>("frmVuvCgp"),
      editor<frmVuvIgm>("frmVuvIgm"),
      editor<frmVuvTerra>("frmVuvTerra"),
      editor<frmTipoContador>("frmTipoContador"),
      editor<frmCarregaTotal>("frmCarregaTotal"),
      editor<frmVuvViviendas>("frmVuvViviendas"),
      editor<frmVuvServiciosComunes>("frmVuvServiciosComunes"),
      editor<frmVuvLocalComercial>("frmVuvLocalComercial"),
      editor<frmVuvLocalIndustrial>("frmVuvLocalIndustrial"),
      editor<frmVuvParkings>("frmVuvParkings"),
      editor<frmEmpresa>("frmEmpresa"),
      editor<frmClientes>("frmClientes"),
      editor<frmModEli>("frmModEli"),
      editor<frmImprimir>("frmImprimir"),
  };
  // The windows made for one use only.
  std::unique_ptr<QWidget> certificates;
  // These two windows are owned by the local pointers, which the functions reach by reference. The
  // pointers must therefore live as long as the list is used, and closing means resetting them.
  windows.push_back({"frmSelecCertificado",
                     [&] { return (certificates = std::make_unique<frmSelecCertificado>()).get(); },
                     [&] { certificates.reset(); }});
  std::unique_ptr<QWidget> search;
  windows.push_back({"frmConfigura",
                     [&] { return (search = std::make_unique<frmConfigura>()).get(); },
                     [&] { search.reset(); }});

  int accepts = 0, cancels = 0;
  for (const Editor& w : windows) {
    QWidget* window = w.open();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      // Cleaned in the same way as in the function above, so that the totals count the same
      // buttons as "Aceptar" and "Cancelar" as the picture checks do.
      const QString caption = button->text().remove(QLatin1Char('&')).trimmed();
      accepts += caption == QLatin1String("Aceptar");
      cancels += caption == QLatin1String("Cancelar");
      seen(QString::fromLatin1(w.name) + QLatin1Char('.') + button->objectName(), button->text(),
           button->icon());
    }
    // Closed before the next one opens. What was filed are strings and icon keys, so nothing
    // points into a window that is gone.
    w.close();
  }
  // Floors against an empty pass: if captions changed or windows came up without their buttons,
  // the checks on the two pictures would have nothing to compare.
  EXPECT_GE(accepts, 16);
  EXPECT_GE(cancels, 17);
  for (auto caption = byCaption.cbegin(); caption != byCaption.cend(); ++caption) {
    // One entry means agreement, also when that entry is "none": a caption that has no picture
    // anywhere is accepted.
    if (caption.value().size() == 1) continue;
    QStringList pictures;
    for (auto p = caption.value().cbegin(); p != caption.value().cend(); ++p)
      pictures << (p.key() == 0 ? QStringLiteral("none")
                                : family.value(p.key(), QStringLiteral("?"))) +
                      QStringLiteral(": ") + p.value().join(QStringLiteral(", "));
    // Does not end the test, so one run lists each caption in conflict, with its pictures and the
    // buttons that carry them.
    ADD_FAILURE() << "\"" << caption.key().toStdString() << "\" carries different pictures: "
                  << pictures.join(QStringLiteral("; ")).toStdString();
  }
}

}  // namespace
