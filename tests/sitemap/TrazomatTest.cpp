#include "documents/PdfFile.h"
#include "documents/SiteMapPage.h"
#include "documents/printing/DefaultPrinter.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "sitemap/frmRptMaps.h"
#include "sitemap/mPrincipal.h"
#include "sitemap/mVariables.h"
#include "sitemap/rptMapas.h"
#include "support/LargePictures.h"
#include "support/Processes.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

int pdfPages(const QString& path) {
  for (const QString& line : outputOf("pdfinfo", {path}).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return 0;
}

// Images on each page: the rows of "pdfimages -list" after its two header lines.
int pdfImageCount(const QString& path) {
  const QStringList lines = outputOf("pdfimages", {"-list", path}).split('\n', Qt::SkipEmptyParts);
  return std::max(0, static_cast<int>(lines.size()) - 2);
}

// The pixel size of the first image of the file ("pdfimages -list" columns).
QSize pdfImageSize(const QString& path) {
  const QStringList lines = outputOf("pdfimages", {"-list", path}).split('\n', Qt::SkipEmptyParts);
  if (lines.size() < 3) return {};
  const QStringList columns = lines[2].simplified().split(' ');
  return columns.size() > 4 ? QSize(columns[3].toInt(), columns[4].toInt()) : QSize();
}

// The part of a page rendered at 72 dpi (one pixel a point) that is red.
QRect redArea(const QString& pdf, const QString& png) {
  runProcess("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, png});
  const QImage page(png + ".png");
  QRect red;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor p = page.pixelColor(x, y);
      if (p.red() > 200 && p.green() < 80 && p.blue() < 80) red |= QRect(x, y, 1, 1);
    }
  return red;
}

// The site-map tool run in a test: a PDF file stands for the default
// printer, and the preview window is looked at and closed instead of
// waiting for a person.
class ToolRun {
 public:
  explicit ToolRun(const QTemporaryDir& dir)
      : printed(dir.filePath("printer.pdf")), exported(dir.filePath("preview.pdf")) {
    previousPrinter_ = setDefaultPrinterFactory([this] {
      ++printers;
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(printed);
      return printer;
    });
    previousRunner_ = setModalRunner([this](QWidget& window) {
      ++previews;
      auto& form = static_cast<frmRptMaps&>(window);
      caption = window.windowTitle();
      maximised = window.windowState() & Qt::WindowMaximized;
      minimiseButton = window.windowFlags() & Qt::WindowMinimizeButtonHint;
      viewerPages = form.viewer()->pageCount();
      if (mVariables().ReportMapa) exportReportPdf(*mVariables().ReportMapa, exported);
      window.close();
      QCoreApplication::processEvents();
      reportAfterClose = mVariables().ReportMapa != nullptr;
    });
  }
  ~ToolRun() {
    setDefaultPrinterFactory(previousPrinter_);
    setModalRunner(previousRunner_);
    FormInstance<frmRptMaps>::unload();
  }

  QString printed, exported;
  int printers = 0, previews = 0, viewerPages = 0;
  QString caption;
  bool maximised = false, minimiseButton = true, reportAfterClose = true;
  ScriptedBoxes boxes;

 private:
  PrinterFactory previousPrinter_;
  ModalRunner previousRunner_;
};

QString samplePicture(const QTemporaryDir& dir) {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(QPen(Qt::red, 8));
  p.drawRect(40, 40, 320, 220);
  p.end();
  const QString path = dir.filePath("plano.png");
  image.save(path);
  return path;
}

const QString kTitle = QStringLiteral("Principal - Main");

}  // namespace

TEST(Trazomat, CommandLines) {
  QTemporaryDir dir;
  const QString pic = samplePicture(dir);
  struct Case {
    const char* what;
    QString line;
    int previews;
    int printers;
    QString box;  // empty: none
    QString title = kTitle;
  };
  const QString caption = QStringLiteral("Imprimir Emplazamiento Instalación");
  const QString err9 = QStringLiteral(
      "Se ha producido el siguiente error:\n9, Subíndice fuera del intervalo: la línea de órdenes "
      "necesita cuatro campos (copias;emplazamiento;imagen;modo)");
  // A failing whole-number field is named, with the value given.
  const auto err13 = [](const char* field, const QString& value) {
    return QStringLiteral(
               "Se ha producido el siguiente error:\n13, No coinciden los tipos: el "
               "campo %1 de la línea de órdenes, \"%2\", no es un número entero")
        .arg(QLatin1String(field), value);
  };
  const auto err6 = [](const char* field, const QString& value) {
    return QStringLiteral(
               "Se ha producido el siguiente error:\n6, Desbordamiento: el campo %1 de "
               "la línea de órdenes, \"%2\", no está entre -32768 y 32767")
        .arg(QLatin1String(field), value);
  };
  const Case cases[] = {
      {"print", "3;C/ Major, 12, Reus;" + pic + ";0", 0, 1, {}},
      {"preview", "3;C/ Major, 12, Reus;" + pic + ";1", 1, 0, {}},
      {"preview with blanks around the mode", "3;Site;" + pic + "; 1 ", 1, 0, {}},
      {"preview reads no copies", "tres;Site;" + pic + ";1", 1, 0, {}},
      {"fields after the fourth change nothing", "2;Site;" + pic + ";0;x;y", 0, 1, {}},
      {"modes 2 and -1 print", "1;Site;;2", 0, 1, {}},
      {"mode -1 prints", "1;Site;;-1", 0, 1, {}},
      {"empty command line", "", 0, 0, err9},
      {"one field", "3", 0, 0, err9},
      {"three fields", "3;Site;" + pic, 0, 0, err9},
      {"copies not a number when printing", "tres;Site;" + pic + ";0", 0, 0,
       err13("copias", "tres")},
      {"copies a letter, no picture", "x;site;;0", 0, 0, err13("copias", "x")},
      {"copies empty", ";site;;0", 0, 0, err13("copias", "")},
      {"mode not a number", "1;site;;uno", 0, 0, err13("modo", "uno")},
      {"quotes around the whole text", "\"3;Site;" + pic + ";0\"", 0, 0, err13("modo", "0\"")},
      {"a ';' inside the site text", "3;Calle Major; 12;" + pic + ";0", 0, 0, err13("modo", pic)},
      {"mode out of range", "3;Site;" + pic + ";40000", 0, 0, err6("modo", "40000")},
      {"copies out of range", "99999;Site;" + pic + ";0", 0, 0, err6("copias", "99999")},
      {"copies with a sign and blanks", " +2 ;Site;" + pic + ";0", 0, 1, {}},
      // A whole number is digits alone: a fraction or an exponent is refused,
      // never rounded into some other number of copies.
      {"copies with a fraction", "1,5;Site;" + pic + ";0", 0, 0, err13("copias", "1,5")},
      {"copies with a whole fraction", "2,0;Site;" + pic + ";0", 0, 0, err13("copias", "2,0")},
      {"copies with an exponent", "1e3;Site;" + pic + ";0", 0, 0, err13("copias", "1e3")},
      {"copies with a thousands dot", "1.000;Site;" + pic + ";0", 0, 0, err13("copias", "1.000")},
      {"mode with a fraction", "3;Site;" + pic + ";1,0", 0, 0, err13("modo", "1,0")},
      {"mode with an exponent", "3;Site;" + pic + ";1e0", 0, 0, err13("modo", "1e0")},
      // Digits of other scripts are no whole number either.
      {"copies in full-width digits", "\uff13;Site;" + pic + ";0", 0, 0, err13("copias", "\uff13")},
      {"copies in Arabic-Indic digits", "\u0663;Site;" + pic + ";0", 0, 0,
       err13("copias", "\u0663")},
      {"mode in full-width digits", "3;Site;" + pic + ";\uff11", 0, 0, err13("modo", "\uff11")},
      {"mode in Arabic-Indic digits", "3;Site;" + pic + ";\u0661", 0, 0, err13("modo", "\u0661")},
      // Copies below one reach the printing, which refuses them in the
      // window's box; the run still ends with a failure.
      {"no copies", "0;Site;" + pic + ";0", 0, 0,
       "Se ha producido el siguiente error:\n5, Número de copias no válido: 0", caption},
      {"copies below zero", "-1;Site;" + pic + ";0", 0, 0,
       "Se ha producido el siguiente error:\n5, Número de copias no válido: -1", caption},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolRun tool(dir);
    EXPECT_EQ(Main(c.line), c.box.isEmpty() ? 0 : 1);
    EXPECT_EQ(tool.previews, c.previews);
    EXPECT_EQ(tool.printers, c.printers);
    if (c.box.isEmpty()) {
      EXPECT_TRUE(tool.boxes.shown.empty());
    } else {
      ASSERT_EQ(tool.boxes.shown.size(), 1u);
      EXPECT_EQ(tool.boxes.shown[0].text, c.box);
      EXPECT_EQ(tool.boxes.shown[0].title, c.title);
      EXPECT_EQ(tool.boxes.shown[0].style, 0);
    }
    EXPECT_FALSE(FormInstance<frmRptMaps>::loaded());
  }
}

TEST(Trazomat, ThePreviewShowsTheSiteTextAndThePicture) {
  QTemporaryDir dir;
  const QString pic = samplePicture(dir);
  ToolRun tool(dir);
  ASSERT_EQ(Main("x;Carrer de la Riera, 7, 43201 Reus;" + pic + ";1"), 0);
  EXPECT_EQ(tool.caption, "Imprimir Emplazamiento Instalación");
  EXPECT_TRUE(tool.maximised);
  EXPECT_FALSE(tool.minimiseButton);
  EXPECT_EQ(tool.viewerPages, 1);
  EXPECT_FALSE(tool.reportAfterClose);  // released when the window closed
  EXPECT_TRUE(
      outputOf("pdftotext", {tool.exported, "-"}).contains("Carrer de la Riera, 7, 43201 Reus"));
  EXPECT_EQ(pdfImageCount(tool.exported), 1);
  EXPECT_TRUE(outputOf("pdfinfo", {tool.exported}).contains("595 x 842 pts (A4)"));
}

TEST(Trazomat, PrintingMakesTheCopiesOnTheDefaultPrinter) {
  QTemporaryDir dir;
  const QString pic = samplePicture(dir);
  ToolRun tool(dir);
  ASSERT_EQ(Main(" 2 ;Plaça del Mercadal, 1;" + pic + ";0"), 0);
  EXPECT_EQ(tool.previews, 0);
  EXPECT_EQ(pdfPages(tool.printed), 2);
  EXPECT_EQ(outputOf("pdftotext", {tool.printed, "-"}).count("Plaça del Mercadal, 1"), 2);
  EXPECT_EQ(pdfImageCount(tool.printed), 2);
}

TEST(Trazomat, APictureThatIsMissingOrNoPictureIsToldClearly) {
  QTemporaryDir dir;
  QFile notPicture(dir.filePath("notas.png"));
  ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
  notPicture.write("this is text, not a picture");
  notPicture.close();
  // A folder is not a picture file: the box calls it a folder.
  ASSERT_TRUE(QDir(dir.path()).mkdir("planos.jpg"));
  // A picture of 16000 × 14000 pixels in a format that is read whole: more
  // than an A0 plan at 300 dpi, too large to hold.
  const QString huge = dir.filePath("ortofoto.bmp");
  writeBlackBmp(huge, 16000, 14000);
  ASSERT_EQ(QImageReader(huge).size(), QSize(16000, 14000));
  // A grey scan beyond A0 at 300 dpi, in a format its reader holds whole.
  const QString hugeGrey = dir.filePath("ortofoto-gris.png");
  writeFlatScanPng(hugeGrey, ScanColours::Grey, 16000, 14000);
  // A PNG cut short: its header reads, its pixels do not.
  const QString damaged = dir.filePath("cortado.png");
  {
    QFile whole(samplePicture(dir));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
  }
  ASSERT_TRUE(QImageReader(damaged).canRead());
  struct Case {
    const char* what;
    QString picture;
    QString text;
  };
  const Case cases[] = {
      {"missing file", dir.filePath("no-existe.jpg"),
       "Se ha producido el siguiente error:\n53, No se ha encontrado el archivo de imagen: " +
           dir.filePath("no-existe.jpg")},
      {"a folder", dir.filePath("planos.jpg"),
       "Se ha producido el siguiente error:\n481, Imagen no válida: " + dir.filePath("planos.jpg") +
           " es una carpeta, no un archivo de imagen"},
      {"not a picture", dir.filePath("notas.png"),
       "Se ha producido el siguiente error:\n481, Imagen no válida: " + dir.filePath("notas.png") +
           " no es un archivo de imagen que se pueda leer"},
      {"too large to hold", huge,
       "Se ha producido el siguiente error:\n481, Imagen no válida: " + huge +
           " es demasiado grande para usarla (16000 × 14000 píxeles)"},
      {"too large to hold, grey", hugeGrey,
       "Se ha producido el siguiente error:\n481, Imagen no válida: " + hugeGrey +
           " es demasiado grande para usarla (16000 × 14000 píxeles)"},
      {"damaged", damaged,
       "Se ha producido el siguiente error:\n481, Imagen no válida: " + damaged +
           " está dañada o incompleta"},
      // A device is there, but it is no picture; it is not read.
      {"a device", "/dev/zero",
       "Se ha producido el siguiente error:\n481, Imagen no válida: /dev/zero no es un archivo "
       "de imagen que se pueda leer"},
      // A blank field is no picture at all: the page goes without one, untold.
      {"a blank field", " ", {}},
      {"blanks", "   ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* mode : {"1", "0"}) {
      ToolRun tool(dir);
      // Every run that shows an error box ends with a failing status.
      EXPECT_EQ(Main(QStringLiteral("1;Site text;%1;%2").arg(c.picture, mode)),
                c.text.isEmpty() ? 0 : 1);
      if (c.text.isEmpty()) {
        EXPECT_TRUE(tool.boxes.shown.empty());
      } else {
        ASSERT_EQ(tool.boxes.shown.size(), 1u);
        EXPECT_EQ(tool.boxes.shown[0].text, c.text);
        EXPECT_EQ(tool.boxes.shown[0].title, "Imprimir Emplazamiento Instalación");
      }
      // The report is still shown or printed, without a picture.
      const QString out = QString::fromLatin1(mode) == "1" ? tool.exported : tool.printed;
      EXPECT_TRUE(outputOf("pdftotext", {out, "-"}).contains("Site text"));
      EXPECT_EQ(pdfImageCount(out), 0);
    }
  }
}

TEST(Trazomat, CopiesBelowOneAreRefusedInTheWindowsBox) {
  QTemporaryDir dir;
  ToolRun tool(dir);
  EXPECT_EQ(Main("0;Site;;0"), 1);
  ASSERT_EQ(tool.boxes.shown.size(), 1u);
  EXPECT_EQ(tool.boxes.shown[0].text,
            "Se ha producido el siguiente error:\n5, Número de copias no válido: 0");
  EXPECT_EQ(tool.boxes.shown[0].title, "Imprimir Emplazamiento Instalación");
  EXPECT_FALSE(QFile::exists(tool.printed));
}

TEST(Trazomat, TheViewerFillsTheWindow) {
  auto& window = FormInstance<frmRptMaps>::get();
  window.setWindowState(Qt::WindowNoState);
  window.show();
  for (QSize size : {QSize(775, 582), QSize(300, 700)}) {
    window.resize(size);
    QCoreApplication::processEvents();
    // The viewer's controls across the top, the viewer under them to the bottom.
    const QRect inner = window.contentsRect();
    const QWidget* bar = window.findChild<QWidget*>(QStringLiteral("viewerBar"));
    EXPECT_NE(bar, nullptr);
    if (bar == nullptr) break;
    EXPECT_GT(bar->height(), 0);
    EXPECT_EQ(bar->geometry(), QRect(inner.topLeft(), QSize(inner.width(), bar->height())));
    EXPECT_EQ(window.viewer()->geometry(), inner.adjusted(0, bar->height(), 0, 0));
  }
  FormInstance<frmRptMaps>::unload();
}

// A scan at print resolution is scaled to the picture frame, whole and in
// proportion, on the screen's page and on the printed one alike.
TEST(Trazomat, AScanIsScaledToThePictureFrame) {
  QTemporaryDir dir;
  struct Case {
    const char* what;
    int width, height;
  } cases[] = {{"an A4 scan at 300 dpi", 2480, 3508}, {"a landscape scan", 3508, 2480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage scan(c.width, c.height, QImage::Format_RGB32);
    scan.fill(Qt::red);
    const QString pic = dir.filePath("scan.png");
    ASSERT_TRUE(scan.save(pic));
    // The frame inside its 2 mm inset, in tenths of a millimetre, as points.
    const double toPoints = 72 / 254.0;
    const QRectF inFrame = fitPicture(QSizeF(c.width, c.height), QRectF(170, 600, 1760, 2200));
    const QRectF expected(inFrame.topLeft() * toPoints, inFrame.size() * toPoints);
    EXPECT_NEAR(inFrame.width() / inFrame.height(), double(c.width) / c.height, 1e-6);
    for (int mode : {1, 0}) {
      ToolRun tool(dir);
      ASSERT_EQ(Main(QStringLiteral("1;Site;%1;%2").arg(pic).arg(mode)), 0);
      const QString pdf = mode == 1 ? tool.exported : tool.printed;
      runProcess("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, dir.filePath("page")});
      const QImage page(dir.filePath("page.png"));
      ASSERT_FALSE(page.isNull());
      QRect red;
      for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
          const QColor p = page.pixelColor(x, y);
          if (p.red() > 200 && p.green() < 80 && p.blue() < 80) red |= QRect(x, y, 1, 1);
        }
      EXPECT_NEAR(red.left(), expected.left(), 2) << mode;
      EXPECT_NEAR(red.top(), expected.top(), 2) << mode;
      EXPECT_NEAR(red.right() + 1, expected.right(), 2) << mode;
      EXPECT_NEAR(red.bottom() + 1, expected.bottom(), 2) << mode;
    }
  }
}

// A plan scanned at 300 dpi, up to A0, is read already scaled to the print
// resolution of the picture frame, and shows whole, centred in the frame.
TEST(Trazomat, APlanUpToA0At300DpiIsReadScaledAndShown) {
  QTemporaryDir dir;
  struct Case {
    const char* what;
    QString file;
    int width, height;
    QList<int> modes;
    bool red;  // a red PNG, else a black BMP
  } cases[] = {
      {"an A1 plan, PNG", dir.filePath("a1.png"), 9933, 7016, {0}, true},
      {"an A0 plan, PNG", dir.filePath("a0.png"), 14043, 9933, {1}, true},
      {"an A1 plan in a format read whole, BMP", dir.filePath("a1.bmp"), 9933, 7016, {0}, false},
  };
  const QSizeF area = rptMapas::pictureAreaInPoints();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.red)
      writeFlatPng(c.file, c.width, c.height, 255, 0, 0);
    else
      writeBlackBmp(c.file, c.width, c.height);
    const QSize atPrint =
        QSizeF(c.width, c.height).scaled(area * (300 / 72.0), Qt::KeepAspectRatio).toSize();
    const double toPoints = 72 / 254.0;
    const QRectF inFrame = fitPicture(QSizeF(c.width, c.height), rptMapas::pictureArea());
    const QRectF expected(inFrame.topLeft() * toPoints, inFrame.size() * toPoints);
    for (const int mode : c.modes) {
      ToolRun tool(dir);
      EXPECT_EQ(Main(QStringLiteral("1;Site;%1;%2").arg(c.file).arg(mode)), 0) << mode;
      EXPECT_TRUE(tool.boxes.shown.empty()) << mode;
      const QString pdf = mode == 1 ? tool.exported : tool.printed;
      EXPECT_EQ(pdfImageCount(pdf), 1) << mode;
      const QSize image = pdfImageSize(pdf);
      EXPECT_NEAR(image.width(), atPrint.width(), 2) << mode;
      EXPECT_NEAR(image.height(), atPrint.height(), 2) << mode;
      if (!c.red) continue;
      const QRect red = redArea(pdf, dir.filePath("page"));
      EXPECT_NEAR(red.left(), expected.left(), 2) << mode;
      EXPECT_NEAR(red.top(), expected.top(), 2) << mode;
      EXPECT_NEAR(red.right() + 1, expected.right(), 2) << mode;
      EXPECT_NEAR(red.bottom() + 1, expected.bottom(), 2) << mode;
    }
    QFile::remove(c.file);
  }
}

// The viewer's print reads the scan again while the window is up: the
// window's loop turns while the picture is read, and the page is printed
// with it.
TEST(Trazomat, TheWindowLivesWhileItsPrintReadsTheScan) {
  QTemporaryDir dir;
  const QString picture = dir.filePath("plano.png");
  writeFlatScanPng(picture, ScanColours::Grey, 9933, 7016);
  ToolRun tool(dir);
  int turnsWhileRead = 0;
  setModalRunner([&](QWidget& window) {
    window.show();
    QCoreApplication::processEvents();
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout,
                     [&] { turnsWhileRead += heldOpen(picture) ? 1 : 0; });
    turns.start();
    if (auto* print = window.findChild<QToolButton*>(QStringLiteral("print"))) print->click();
    turns.stop();
    window.close();
    QCoreApplication::processEvents();
  });
  EXPECT_EQ(Main(QStringLiteral("1;Site;%1;1").arg(picture)), 0);
  EXPECT_TRUE(tool.boxes.shown.empty());
  EXPECT_EQ(tool.printers, 1);
  EXPECT_EQ(pdfImageCount(tool.printed), 1);
  EXPECT_GT(turnsWhileRead, 0);
}
