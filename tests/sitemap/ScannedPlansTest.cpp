// Scanned plans as scanners store them (grey, 1-bit, 16-bit grey, a palette,
// CMYK JPEG, colour), up to an A0 sheet at 300 dpi: Trazomat's page and the
// project's site-map page print each at the page's resolution; a picture
// that cannot be used is told for what it is; a pipe is never opened.

#include "documents/DocumentRun.h"
#include "documents/SiteMapPage.h"
#include "documents/printing/DefaultPrinter.h"
#include "frame/Connections.h"
#include "frame/Progress.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "sitemap/frmRptMaps.h"
#include "sitemap/mPrincipal.h"
#include "sitemap/rptMapas.h"
#include "support/LargePictures.h"
#include "support/Processes.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <ostream>
#include <thread>

namespace {

// The pixel size of each image of a PDF file ("pdfimages -list" columns).
QList<QSize> pdfImageSizes(const QString& path) {
  QList<QSize> sizes;
  const QStringList lines = outputOf("pdfimages", {"-list", path}).split('\n', Qt::SkipEmptyParts);
  for (int i = 2; i < lines.size(); ++i) {
    const QStringList columns = lines[i].simplified().split(' ');
    if (columns.size() > 4) sizes << QSize(columns[3].toInt(), columns[4].toInt());
  }
  return sizes;
}

// The colour at `point` (in points) of a PDF file's first page.
QColor colourAt(const QString& pdf, const QPointF& point, const QString& folder) {
  const QString png = folder + QStringLiteral("/page");
  runProcess("pdftoppm", {"-r", "72", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, png});
  const QImage page(png + QStringLiteral(".png"));
  return page.isNull() ? QColor() : page.pixelColor(point.toPoint());
}

void expectColour(const QColor& found, const QColor& expected) {
  EXPECT_NEAR(found.red(), expected.red(), 12) << found.name().toStdString();
  EXPECT_NEAR(found.green(), expected.green(), 12) << found.name().toStdString();
  EXPECT_NEAR(found.blue(), expected.blue(), 12) << found.name().toStdString();
}

// The size a picture of `picture` pixels is held at for `area` (points) at 300 dpi.
QSize atPrint(const QSize& picture, const QSizeF& area) {
  return QSizeF(picture).scaled(area * (300 / 72.0), Qt::KeepAspectRatio).toSize();
}

// Trazomat printing one copy of the site map with `picture`, on a PDF file
// that stands for the default printer.  The boxes it showed stay in `boxes`.
struct TrazomatPrint {
  TrazomatPrint(const QString& picture, const QString& printed) {
    const PrinterFactory previous = setDefaultPrinterFactory([printed] {
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(printed);
      return printer;
    });
    code = Main(QStringLiteral("1;Carrer Major, 1;%1;0").arg(picture));
    setDefaultPrinterFactory(previous);
    FormInstance<frmRptMaps>::unload();
  }
  ScriptedBoxes boxes;
  int code = -1;
};

// The project's site-map page as the PDF run and the signed set make it.
class SiteMapPageRun {
 public:
  SiteMapPageRun() { ConexionLocal().openSqlite(folder_.localDatabase()); }
  ~SiteMapPageRun() {
    documentRun() = DocumentRun{};
    ConexionLocal().close();
  }
  // Makes project `id`'s page with `picture` into `out`, reporting to
  // `progress` when one is given; the page's path.
  QString make(int id, const QString& picture, const QString& out, Progress* progress = nullptr) {
    ConexionLocal().execute(
        QStringLiteral("INSERT INTO DadesVUV2 (idlga, rutaemplaza) VALUES (?, ?)"), {id, picture});
    documentRun() = DocumentRun{};
    documentRun().CarpetaDestino = out;
    documentRun().progress = progress;
    GenerarPaginaEmplazamiento(int16_t(id));
    return QDir(out).filePath(QStringLiteral("%1_Emplazamiento.pdf").arg(id));
  }

 private:
  TempProgramFolder folder_{TempProgramFolder::WithDatabases};
};

// One way a scanner stores a plan, at a sheet's size at 300 dpi.
struct Scan {
  const char* name;
  bool cmykJpeg;  // else a PNG of `colours`
  ScanColours colours;
  QSize size;
  QColor printed;  // the scan's one colour, as printed
};
// A scan is named by its name in the test's name.
void PrintTo(const Scan& scan, std::ostream* out) { *out << scan.name; }

class ScannedPlan : public ::testing::TestWithParam<Scan> {};

TEST_P(ScannedPlan, PrintsAtThePagesResolutionInTrazomatAndOnTheSiteMapPage) {
  const Scan& scan = GetParam();
  QTemporaryDir dir;
  const QString picture = dir.filePath(scan.cmykJpeg ? "plano.jpg" : "plano.png");
  if (scan.cmykJpeg)
    writeFlatCmykJpeg(picture, scan.size.width(), scan.size.height());
  else
    writeFlatScanPng(picture, scan.colours, scan.size.width(), scan.size.height());
  ASSERT_EQ(QImageReader(picture).size(), scan.size);

  {
    SCOPED_TRACE("Trazomat");
    const QString printed = dir.filePath("printer.pdf");
    const TrazomatPrint run(picture, printed);
    EXPECT_EQ(run.code, 0);
    for (const ShownBox& box : run.boxes.shown) ADD_FAILURE() << box.text.toStdString();
    const QList<QSize> images = pdfImageSizes(printed);
    EXPECT_EQ(images.size(), 1);
    const QSize expected = atPrint(scan.size, rptMapas::pictureAreaInPoints());
    for (const QSize& image : images) {
      EXPECT_NEAR(image.width(), expected.width(), 2);
      EXPECT_NEAR(image.height(), expected.height(), 2);
    }
    const QRectF frame = rptMapas::pictureArea();
    expectColour(colourAt(printed, frame.center() * (72 / 254.0), dir.path()), scan.printed);
  }
  {
    SCOPED_TRACE("the project's site-map page");
    SiteMapPageRun pages;
    const QString page = pages.make(3, picture, dir.path());
    for (const QString& why : documentRun().failedFiles) ADD_FAILURE() << why.toStdString();
    const QList<QSize> images = pdfImageSizes(page);
    EXPECT_EQ(images.size(), 1);
    const QSize expected = atPrint(scan.size, sitePictureArea().size());
    for (const QSize& image : images) {
      EXPECT_NEAR(image.width(), expected.width(), 2);
      EXPECT_NEAR(image.height(), expected.height(), 2);
    }
    expectColour(colourAt(page, sitePictureArea().center(), dir.path()), scan.printed);
  }
}

// The grey A2 sheet is the one first found refused; the rest are A0 sheets.
INSTANTIATE_TEST_SUITE_P(
    Scans, ScannedPlan,
    ::testing::Values(
        Scan{"GreyA2Landscape", false, ScanColours::Grey, {7016, 4961}, QColor(64, 64, 64)},
        Scan{"GreyA0", false, ScanColours::Grey, {9933, 14043}, QColor(64, 64, 64)},
        Scan{"OneBitA0", false, ScanColours::Mono, {9933, 14043}, QColor(Qt::black)},
        Scan{"Grey16BitA0", false, ScanColours::Grey16, {9933, 14043}, QColor(64, 64, 64)},
        Scan{"PaletteA0Landscape", false, ScanColours::Palette, {14043, 9933}, QColor(Qt::red)},
        // Half of each ink: a dark grey.
        Scan{"CmykJpegA0", true, ScanColours::Rgb, {9933, 14043}, QColor(64, 64, 64)},
        Scan{"ColourA0", false, ScanColours::Rgb, {9933, 14043}, QColor(Qt::red)}),
    [](const ::testing::TestParamInfo<Scan>& info) { return std::string(info.param.name); });

// A run's report that counts the turns it is given while `picture` is being
// read.
class TurnsWhileRead : public Progress {
 public:
  explicit TurnsWhileRead(QString picture) : picture_(std::move(picture)) {}
  void start(int, const QString&) override {}
  void advance(const QString&) override {}
  void finish() override {}
  void abandon() override {}
  void keepAlive() override { turns += heldOpen(picture_) ? 1 : 0; }
  int turns = 0;

 private:
  QString picture_;
};

// The page of the document run reads and scales an A0 scan on a thread of
// its own: the run's report keeps the windows alive while it does.
TEST(ScannedPlans, TheSiteMapPageKeepsTheWindowsAliveWhileItReadsTheScan) {
  QTemporaryDir dir;
  const QString picture = dir.filePath("plano.png");
  writeFlatScanPng(picture, ScanColours::Grey, 9933, 14043);
  SiteMapPageRun pages;
  TurnsWhileRead report(picture);
  const QString page = pages.make(3, picture, dir.path(), &report);
  EXPECT_TRUE(QFile::exists(page));
  EXPECT_TRUE(documentRun().failedFiles.isEmpty());
  EXPECT_GT(report.turns, 0);
}

// A picture of 1-pixel dark lines across it, every 33 rows, scaled down to
// about half for the page: every line still darkens the row of the page
// where it falls, in each way the picture may be stored.
TEST(ScannedPlans, EveryRowOfAScaledPictureCounts) {
  QTemporaryDir dir;
  const QSize size(100, 6400);
  QImage lines(size, QImage::Format_Grayscale8);
  lines.fill(255);
  QList<int> rows;
  for (int row = 5; row < size.height(); row += 33) {
    std::memset(lines.scanLine(row), 0, std::size_t(size.width()));
    rows << row;
  }
  const QSizeF area = sitePictureArea().size();
  const QSize expected = atPrint(size, area);
  ASSERT_LT(expected.height() * 3, size.height() * 2);
  const struct {
    const char* name;
    QImage::Format format;
  } cases[] = {{"grey", QImage::Format_Grayscale8},
               {"1-bit", QImage::Format_Mono},
               {"colour", QImage::Format_RGB888}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QStringLiteral("%1.png").arg(c.name));
    ASSERT_TRUE(lines.convertToFormat(c.format).save(path));
    const SitePicture read = readSitePicture(path, area);
    ASSERT_EQ(read.image.size(), expected) << read.whyNot.toStdString();
    const int x = expected.width() / 2;
    for (const int row : rows) {
      const int at = int(qint64(row) * expected.height() / size.height());
      int darkest = 255;
      for (int y = std::max(0, at - 1); y <= std::min(expected.height() - 1, at + 1); ++y)
        darkest = std::min(darkest, qGray(read.image.pixel(x, y)));
      EXPECT_LT(darkest, 224) << "the line of row " << row << " is lost";
    }
  }
}

// An A0 sheet scanned with the margin a scanner leaves around it is read
// for the page.
TEST(ScannedPlans, AnA0ScanWithTheScannersMarginIsRead) {
  QTemporaryDir dir;
  const QString picture = dir.filePath("plano.png");
  const QSize size(14300, 10100);
  writeFlatScanPng(picture, ScanColours::Grey, size.width(), size.height());
  const SitePicture read = readSitePicture(picture, sitePictureArea().size());
  ASSERT_TRUE(read.whyNot.isEmpty()) << read.whyNot.toStdString();
  EXPECT_EQ(read.image.size(), atPrint(size, sitePictureArea().size()));
  EXPECT_EQ(qGray(read.image.pixel(read.image.width() / 2, read.image.height() / 2)), 64);
}

// Guards a test against a read that never ends: when the run is not over
// within a bound far beyond any run, opens and closes the pipe's other end,
// again and again until the run ends, which lets a reader blocked on it go
// on; and says so.  The bound only ends a failure.
class PipeUnblocker {
 public:
  explicit PipeUnblocker(const QString& pipe) : pipe_(QFile::encodeName(pipe)) {
    guard_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      auto bound = std::chrono::milliseconds(60000);
      while (!changed_.wait_for(lock, bound, [this] { return done_; })) {
        unblocked_ = true;
        const int fd = ::open(pipe_.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        bound = std::chrono::milliseconds(100);
      }
    });
  }
  // The run is over: whether it needed the pipe opened to end.
  bool finish() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    guard_.join();
    return unblocked_;
  }
  ~PipeUnblocker() {
    if (guard_.joinable()) finish();
  }

 private:
  QByteArray pipe_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  bool unblocked_ = false;
  std::thread guard_;
};

TEST(ScannedPlans, APipeAsThePictureIsRefusedAndNeverOpened) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("plano.png");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  {
    PipeUnblocker guard(pipe);
    const TrazomatPrint run(pipe, dir.filePath("printer.pdf"));
    EXPECT_FALSE(guard.finish()) << "Trazomat opened the pipe and waited on it";
    EXPECT_EQ(run.code, 1);
    ASSERT_EQ(run.boxes.shown.size(), 1u);
    EXPECT_EQ(run.boxes.shown[0].text,
              "Se ha producido el siguiente error:\n481, Imagen no válida: " + pipe +
                  " no es un archivo de imagen que se pueda leer");
    // The page is still printed, without a picture.
    EXPECT_TRUE(pdfImageSizes(dir.filePath("printer.pdf")).isEmpty());
  }
  {
    // The project's page: no picture, so no page, as for a missing one.
    SiteMapPageRun pages;
    PipeUnblocker guard(pipe);
    const QString page = pages.make(3, pipe, dir.path());
    EXPECT_FALSE(guard.finish()) << "the site-map page opened the pipe and waited on it";
    EXPECT_FALSE(QFile::exists(page));
    EXPECT_EQ(documentRun().RutaEmplazamiento, QString());
  }
}

}  // namespace
