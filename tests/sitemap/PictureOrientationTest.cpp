// A phone photo of a plan is stored lying on its side, with an EXIF
// orientation telling how to turn it upright: Trazomat's page and the project's
// site-map page print it upright.

#include "documents/DocumentRun.h"
#include "documents/SiteMapPage.h"
#include "documents/printing/DefaultPrinter.h"
#include "frame/Connections.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "sitemap/frmRptMaps.h"
#include "sitemap/mPrincipal.h"
#include "support/Processes.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A JPEG whose pixels lie on their side (red over the left half, green over
// the right, wider than tall) and whose EXIF orientation 6 says "turn a
// quarter clockwise": upright it is taller than wide, red on top.
QString sidewaysPhoto(const QString& path, const QSize& stored = QSize(400, 200)) {
  QImage pixels(stored, QImage::Format_RGB32);
  pixels.fill(Qt::green);
  QPainter painter(&pixels);
  painter.fillRect(0, 0, stored.width() / 2, stored.height(), Qt::red);
  painter.end();
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(pixels.save(&buffer, "JPG", 95));
  // An APP1 segment right after the start-of-image marker: "Exif", a
  // big-endian TIFF header and one directory of one entry, the orientation
  // (0x0112, a SHORT) of value 6.
  static const unsigned char exif[] = {
      0xFF, 0xE1, 0x00, 0x22,                          // APP1, 34 bytes
      'E',  'x',  'i',  'f',  0x00, 0x00,              //
      'M',  'M',  0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,  // TIFF header
      0x00, 0x01,                                      // one entry
      0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01,
      0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};  // no next directory
  jpeg.insert(2, reinterpret_cast<const char*>(exif), sizeof exif);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(jpeg);
  file.close();
  return path;
}

// Where the red and the green of a printed page lie, its first page rendered
// at 72 dpi.
struct PrintedColours {
  QRect red, green;
};
PrintedColours printedColours(const QString& pdf, const QString& folder) {
  const QString png = folder + QStringLiteral("/page");
  runProcess("pdftoppm", {"-r", "72", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, png});
  const QImage page(png + QStringLiteral(".png"));
  EXPECT_FALSE(page.isNull()) << pdf.toStdString();
  PrintedColours found;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor p = page.pixelColor(x, y);
      if (p.red() > 200 && p.green() < 80 && p.blue() < 80) found.red |= QRect(x, y, 1, 1);
      if (p.green() > 200 && p.red() < 80 && p.blue() < 80) found.green |= QRect(x, y, 1, 1);
    }
  return found;
}

// Upright: red over green, as tall against its width as `uprightAspect`
// (height / width).
void expectUpright(const PrintedColours& c, double uprightAspect = 2.0) {
  ASSERT_FALSE(c.red.isEmpty());
  ASSERT_FALSE(c.green.isEmpty());
  const QRect picture = c.red | c.green;
  EXPECT_NEAR(double(picture.height()) / picture.width(), uprightAspect, 0.03)
      << picture.width() << "x" << picture.height();
  EXPECT_LE(c.red.bottom(), c.green.top() + 2) << "red not above green";
  EXPECT_NEAR(c.red.left(), c.green.left(), 2);
  EXPECT_NEAR(c.red.right(), c.green.right(), 2);
}

class PictureOrientation : public ::testing::Test {
 protected:
  void SetUp() override {
    photo = sidewaysPhoto(dir.filePath("plano.jpg"));
    // The file is what it should be: lying as stored, upright as told.
    QImageReader asStored(photo);
    asStored.setAutoTransform(false);
    ASSERT_EQ(asStored.read().size(), QSize(400, 200));
    QImageReader upright(photo);
    upright.setAutoTransform(true);
    ASSERT_EQ(upright.read().size(), QSize(200, 400));
  }

  QTemporaryDir dir;
  QString photo;
  ScriptedBoxes boxes;
};

TEST_F(PictureOrientation, TrazomatPrintsThePhotoUpright) {
  const QString printed = dir.filePath("printer.pdf");
  const PrinterFactory previous = setDefaultPrinterFactory([printed] {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(printed);
    return printer;
  });
  const int code = Main(QStringLiteral("1;Carrer Major, 1;%1;0").arg(photo));
  setDefaultPrinterFactory(previous);
  FormInstance<frmRptMaps>::unload();
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(boxes.shown.empty());
  expectUpright(printedColours(printed, dir.path()));
}

TEST_F(PictureOrientation, TheProjectsSiteMapPageShowsThePhotoUpright) {
  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  ConexionLocal().openSqlite(folder.localDatabase());
  ConexionLocal().execute(
      QStringLiteral("INSERT INTO DadesVUV2 (idlga, rutaemplaza) VALUES (5, ?)"), {photo});
  documentRun() = DocumentRun{};
  documentRun().CarpetaDestino = dir.path();
  GenerarPaginaEmplazamiento(5);
  const QString page = dir.filePath("5_Emplazamiento.pdf");
  ASSERT_TRUE(QFile::exists(page));
  expectUpright(printedColours(page, dir.path()));
  documentRun() = DocumentRun{};
  ConexionLocal().close();
}

// A camera's large photo, 4000 × 3000 stored and turned upright by its EXIF
// orientation, is read scaled to the page: scaled as stored, then turned, it
// keeps its 3:4 upright on the page, never squashed into the stored 4:3.
TEST_F(PictureOrientation, ALargeTurnedPhotoKeepsItsProportionsWhenReadScaled) {
  const QString large = sidewaysPhoto(dir.filePath("foto.jpg"), QSize(4000, 3000));
  ASSERT_EQ(QImageReader(large).size(), QSize(4000, 3000));
  const QString printed = dir.filePath("printer.pdf");
  const PrinterFactory previous = setDefaultPrinterFactory([printed] {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(printed);
    return printer;
  });
  const int code = Main(QStringLiteral("1;Carrer Major, 1;%1;0").arg(large));
  setDefaultPrinterFactory(previous);
  FormInstance<frmRptMaps>::unload();
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(boxes.shown.empty());
  expectUpright(printedColours(printed, dir.path()), 4.0 / 3.0);

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  ConexionLocal().openSqlite(folder.localDatabase());
  ConexionLocal().execute(
      QStringLiteral("INSERT INTO DadesVUV2 (idlga, rutaemplaza) VALUES (6, ?)"), {large});
  documentRun() = DocumentRun{};
  documentRun().CarpetaDestino = dir.path();
  GenerarPaginaEmplazamiento(6);
  const QString page = dir.filePath("6_Emplazamiento.pdf");
  ASSERT_TRUE(QFile::exists(page));
  expectUpright(printedColours(page, dir.path()), 4.0 / 3.0);
  documentRun() = DocumentRun{};
  ConexionLocal().close();
}

}  // namespace
