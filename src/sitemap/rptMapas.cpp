/*
 * Draws the site map's single page: border, title, site text, then the framed picture. A format
 * handler bound to section 2 runs during drawPage, just before the picture is drawn. It hands over
 * its image through the object reportObject returns, which is the same member drawPage then reads.
 */
#include "sitemap/rptMapas.h"

#include "documents/SiteMapPage.h"
#include "platform/AppError.h"

#include <QPainter>

rptMapas::PictureObject* rptMapas::reportObject(int section, const QString& name) {
  if (section != 2)
    throw AppError(
        9, QStringLiteral("Subíndice fuera del intervalo: la sección %1 no existe").arg(section),
        QStringLiteral("rptMapas"));
  if (name.compare(picture1_.name, Qt::CaseInsensitive) != 0)
    throw AppError(
        9, QStringLiteral("Subíndice fuera del intervalo: el objeto \"%1\" no existe").arg(name),
        QStringLiteral("rptMapas"));
  // Points into this report, so it must not be kept beyond the report's life.
  return &picture1_;
}

void rptMapas::bindSectionFormat(int section, FormatHandler handler) {
  if (section < 1 || section > 3)
    throw AppError(
        9, QStringLiteral("Subíndice fuera del intervalo: la sección %1 no existe").arg(section),
        QStringLiteral("rptMapas"));
  // Sections 1 and 3 pass the check, but their handler is dropped.
  if (section == 2) section2Format_ = std::move(handler);
}

namespace {
// An A4 page, in tenths of a millimetre.
constexpr QSizeF kPage(2100, 2970);

// The frame of section 2, in tenths of a millimetre.
QRectF pictureFrame(const QSizeF& page) {
  // On A4 this is 1800 by 2240, ending at 2820, above the border's lower edge at 2870.
  return QRectF(150, 580, page.width() - 300, page.height() - 730);
}
}  // namespace

QRectF rptMapas::pictureArea() { return pictureFrame(kPage).adjusted(20, 20, -20, -20); }

QSizeF rptMapas::pageSize() const { return kPage; }

// An inch is 254 tenths of a millimetre or 72 points, so 1760 by 2200 becomes about 499 by 624.
QSizeF rptMapas::pictureAreaInPoints() { return pictureArea().size() * (72 / 254.0); }

void rptMapas::drawPage(QPainter& p, int /*index*/) const {
  const QSizeF page = pageSize();
  // Section 1: title and site text.
  p.setPen(QPen(Qt::black, 4));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(100, 100, page.width() - 200, page.height() - 200));
  text(p, QRectF(150, 130, page.width() - 300, 110),
       QStringLiteral("Emplazamiento de la instalación"), 60, Qt::AlignLeft | Qt::AlignVCenter,
       true);
  p.drawLine(QPointF(100, 260), QPointF(page.width() - 100, 260));
  text(p, QRectF(150, 280, page.width() - 300, 260),
       parameter(QStringLiteral("Emplazamiento")).toString(), 42,
       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);

  // Section 2: the picture, formatted now.
  if (section2Format_) section2Format_();
  const QRectF frame = pictureFrame(page);
  p.drawRect(frame);
  // Read after the handler has run, so an image set during this drawing appears; a null one leaves
  // the frame empty.
  const QImage& image = picture1_.FormattedPicture;
  if (!image.isNull()) {
    // Scaled to the frame whatever the picture's resolution, proportions kept.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(fitPicture(image.size(), pictureArea()), image);
    p.restore();
  }
}
