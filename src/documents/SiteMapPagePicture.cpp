// Reading a site-map picture for its page: a scanned plan up to A0 at 300 dpi
// in any of the ways scanners store it, read at the page's print resolution.

#include "documents/SiteMapPage.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstring>

namespace {

// An A0 sheet scanned at 300 dpi (14043 × 9933 pixels), with a margin
// around it as scanners leave.
constexpr qint64 kA0Pixels = qint64(14400) * 10200;
// The most a picture read whole may take in the format it is stored in, where
// its reader could scale it while reading instead: an A0 plan at 300 dpi in
// 16-bit grey.
constexpr qint64 kWholePictureBytes = kA0Pixels * 2;

// The reader's memory limit, raised for one read and put back after it.  The
// reader counts every picture at four bytes a pixel at least, whatever the
// format it holds it in.
class RaisedAllocationLimit {
 public:
  RaisedAllocationLimit(const QSize& size, QImage::Format format) : previous_(limit()) {
    const int bits = std::max(int(QImage::toPixelFormat(format).bitsPerPixel()), 32);
    const qint64 bytes = qint64(size.width()) * size.height() * bits / 8;
    const int needed = int(bytes / (1024 * 1024)) + 1;
    if (previous_ > 0 && needed > previous_) QImageReader::setAllocationLimit(needed);
  }
  ~RaisedAllocationLimit() { QImageReader::setAllocationLimit(previous_); }
  RaisedAllocationLimit(const RaisedAllocationLimit&) = delete;
  RaisedAllocationLimit& operator=(const RaisedAllocationLimit&) = delete;

 private:
  static int limit() { return QImageReader::allocationLimit(); }
  int previous_;
};

// `picture` scaled down to `size`, each pixel of the result the average of
// the pixels it covers.  The picture is scaled a band of rows at a time, each
// band the rows of a few rows of the result, so that a large grey, 1-bit or
// palette scan is never held at four bytes a pixel; a grey picture stays grey.
QImage scaledDown(const QImage& picture, const QSize& size) {
  const bool grey = picture.isGrayscale() || (picture.depth() <= 8 && picture.allGray());
  const QImage::Format colour =
      picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  const QImage::Format kept = grey ? QImage::Format_Grayscale8 : colour;
  QImage out(size, kept);
  if (out.isNull()) return out;
  const qint64 height = picture.height();
  const auto firstRowOf = [&](int row) { return int(row * height / size.height()); };
  constexpr int kRowsABand = 16;
  for (int row = 0; row < size.height(); row += kRowsABand) {
    const int rows = std::min(kRowsABand, size.height() - row);
    const int top = firstRowOf(row);
    const int bottom = firstRowOf(row + rows);
    const QImage band =
        picture.copy(0, top, picture.width(), bottom - top)
            .convertToFormat(colour)
            .scaled(size.width(), rows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(kept);
    if (band.size() != QSize(size.width(), rows)) return {};
    const qsizetype lineBytes = qsizetype(size.width()) * out.depth() / 8;
    for (int r = 0; r < rows; ++r)
      std::memcpy(out.scanLine(row + r), band.constScanLine(r), std::size_t(lineBytes));
  }
  return out;
}

}  // namespace

SitePicture readSitePicture(const QString& path, const QSizeF& area) {
  const QString notAPicture = QStringLiteral("no es un archivo de imagen que se pueda leer");
  const QString damaged = QStringLiteral("está dañada o incompleta");
  const QFileInfo info(path);
  if (info.isDir()) return {{}, QStringLiteral("es una carpeta, no un archivo de imagen")};
  // A device or a pipe is not opened: it may never end, or never answer.
  if (!info.isFile()) return {{}, notAPicture};
  QImageReader reader(path);
  reader.setAutoTransform(true);
  if (!reader.canRead()) return {{}, notAPicture};
  const QSize stored = reader.size();
  if (!stored.isValid()) return {{}, damaged};
  const QImage::Format format = reader.imageFormat();
  const QString tooLarge = QStringLiteral("es demasiado grande para usarla (%1 × %2 píxeles)")
                               .arg(stored.width())
                               .arg(stored.height());

  // The size the page needs, upright, when the picture is larger.
  const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
  const QSize upright = turned ? stored.transposed() : stored;
  QSize fitted;
  const QSizeF most = area * (kSitePictureDpi / 72.0);
  if (!area.isEmpty() && (upright.width() > most.width() || upright.height() > most.height()))
    fitted = QSizeF(upright).scaled(most, Qt::KeepAspectRatio).toSize().expandedTo(QSize(1, 1));
  if (!fitted.isValid()) {
    const QImage image = reader.read();
    return image.isNull() ? SitePicture{{}, damaged} : SitePicture{image, {}};
  }

  const qint64 pixels = qint64(stored.width()) * stored.height();
  const int bits =
      format == QImage::Format_Invalid ? 32 : int(QImage::toPixelFormat(format).bitsPerPixel());
  // A JPEG is decoded already scaled.  Other formats are held whole in
  // their own format up to an A0 plan, and scaled here; a colour plan that
  // would take more than a 16-bit grey one is scaled by the reader while it
  // reads where the format allows, as is a larger plan.
  const bool decodedScaled = reader.format() == "jpeg";
  const bool readerScales = reader.supportsOption(QImageIOHandler::ScaledSize);
  const bool wholeFits =
      pixels <= kA0Pixels && (pixels * bits / 8 <= kWholePictureBytes || !readerScales);
  if (decodedScaled || !wholeFits) {
    if (!decodedScaled && !readerScales) return {{}, tooLarge};
    // The reader scales the picture as the file stores it, before turning it upright.
    reader.setScaledSize(turned ? fitted.transposed() : fitted);
    const QImage image = reader.read();
    if (!image.isNull()) return {image, {}};
    return {{}, decodedScaled ? damaged : tooLarge};
  }
  QImage whole;
  {
    const RaisedAllocationLimit raised(stored, format);
    whole = reader.read();
  }
  if (whole.isNull()) return {{}, damaged};
  const QImage image = scaledDown(whole, fitted);
  if (image.isNull()) return {{}, tooLarge};
  return {image, {}};
}
