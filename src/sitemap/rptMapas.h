#pragma once

#include "documents/ReportTemplate.h"

#include <QImage>
#include <functional>

// The site map of an installation: one A4 page with the site text (the
// parameter "Emplazamiento") and the picture object "Picture1".  The picture
// is set while the page's second section is formatted: the section's format
// handler runs each time the page is drawn, before the picture is.
class rptMapas : public ReportTemplate {
 public:
  QString recordSource() const override { return QString(); }
  int pageCount() const override { return 1; }

  // The report objects of the page's second section.
  struct PictureObject {
    QString name;
    QImage FormattedPicture;
  };
  PictureObject* reportObject(int section, const QString& name);

  // Where "Picture1" shows its picture, in tenths of a millimetre from the
  // page's top-left corner, and the same in points.
  static QRectF pictureArea();
  static QSizeF pictureAreaInPoints();

  // The format event of a section (only section 2 has one to bind).
  using FormatHandler = std::function<void()>;
  void bindSectionFormat(int section, FormatHandler handler);

 protected:
  QStringList parameterNames() const override { return {QStringLiteral("Emplazamiento")}; }
  QSizeF pageSize() const override;
  void drawPage(QPainter& painter, int index) const override;

 private:
  mutable PictureObject picture1_{QStringLiteral("Picture1"), {}};
  FormatHandler section2Format_;
};
