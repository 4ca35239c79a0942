#pragma once

#include "platform/Rows.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>

class QPagedPaintDevice;
class QPainter;

// A report layout: it takes its rows and its named parameters, and draws its
// pages with QPainter on whatever paged device it is given (the preview, a
// printer or a PDF file), so that all three show the same pages.
//
// Pages are A4 landscape.  Layouts draw in tenths of a millimetre, from the
// page's top-left corner: the page is kPageWidth x kPageHeight units.  They
// draw inside a frame 10 mm from the page's top and side edges, whose lower
// line runs 20 mm above the lower edge, with the footer (kFooterHeight) just
// above that line, and leave the strip below the frame blank: a signed copy
// puts its stamp and signature there (PdfStamp.h).
class ReportTemplate {
 public:
  static constexpr double kPageWidth = 2970;
  static constexpr double kPageHeight = 2100;
  static constexpr double kFrameBottom = kPageHeight - 200;
  static constexpr double kFooterHeight = 80;
  // The lowest a layout draws its own content: the footer's top.
  static constexpr double kContentBottom = kFrameBottom - kFooterHeight;
  // The smallest type a document is drawn in: 6 points (2,12 mm), as the
  // signed copy's stamp, rounded up to whole units (a font's pixel size is
  // whole): 2,2 mm, 6,24 points.
  static constexpr double kMinimumTypeHeight = 22;

  virtual ~ReportTemplate() = default;

  // The statement that gives the report's rows for one project (one "?").
  virtual QString recordSource() const = 0;

  // Parameters every layout takes: "Pagina" (the number of its first page
  // within the project's set) and "TotalPaginas" (the set's page total).  An
  // unknown name is a failure.
  void clearParameter(const QString& name);
  void setParameter(const QString& name, const QVariant& value);
  QVariant parameter(const QString& name) const;
  bool hasParameter(const QString& name) const;

  void setData(Rows rows) { rows_ = std::move(rows); }
  const Rows& data() const { return rows_; }

  // Pages this report draws with its present data and parameters.
  virtual int pageCount() const = 0;

  // Draws every page on the device, each page `copies` times in a row
  // (not collated).  Sets A4 landscape on the device first (layOutPage,
  // then drawPages).  A printer takes its pages through renderOnPrinter
  // (documents/printing/ReportOnPrinter.h), which also sets it to full page.
  void render(QPagedPaintDevice& device, int copies = 1) const;
  // A4 in the report's orientation, without margins.
  void layOutPage(QPagedPaintDevice& device) const;
  // Draws every page on the device as it is laid out, the running document
  // run's windows kept alive between two pages (keepRunAlive).
  void drawPages(QPagedPaintDevice& device, int copies = 1) const;
  // Fails for fewer than one copy.
  static void checkCopies(int copies);

  // The number written in page `index`'s "Página X de Y".
  int pageNumber(int index) const { return parameter(QStringLiteral("Pagina")).toInt() + index; }
  int totalPages() const { return parameter(QStringLiteral("TotalPaginas")).toInt(); }

 protected:
  // The parameters this layout takes (the page numbers unless told otherwise).
  virtual QStringList parameterNames() const {
    return {QStringLiteral("Pagina"), QStringLiteral("TotalPaginas")};
  }
  // The page, in tenths of a millimetre (A4 landscape unless told otherwise).
  virtual QSizeF pageSize() const { return {kPageWidth, kPageHeight}; }

  virtual void drawPage(QPainter& painter, int index) const = 0;

  // The first row, or an empty row when there is none.
  const Row& firstRow() const;

  // ---- drawing helpers shared by the layouts (units: 0.1 mm) ----
  static QFont font(double heightTenths, bool bold = false);
  // Text in a box; flags as Qt::AlignmentFlag.  A text that does not fit
  // shrinks on one line down to two thirds of its height, then wraps at its
  // blanks onto more lines, shrinking no further than kMinimumTypeHeight; a
  // word longer than the box breaks where the row ends.  What does not fit
  // even so is cut at a word with an ellipsis: a layout gives each field's
  // longest value the room it needs at the smallest type.
  static void text(QPainter& p, const QRectF& box, const QString& s, double heightTenths,
                   int flags = 0x0081 /* left | vcenter */, bool bold = false);
  // Text turned a quarter turn, read from bottom to top, fitted to the box.
  static void verticalText(QPainter& p, const QRectF& box, const QString& s, double heightTenths,
                           bool bold = false);

  // The frame, the strip every page carries at its top (project number,
  // owner, site) and the footer with the title and the page number; the site
  // is built from the row.
  void drawPageFrame(QPainter& p, int index, const QString& title) const;
  static QString siteText(const Row& row);
  static QString ownerText(const Row& row);
  static QString technicianText(const Row& row);
  static QString companyText(const Row& row);
  // The owner's address whole: street type, street, number, floor and door,
  // then postcode, town and province.
  static QString ownerAddressText(const Row& row);
  // The installer company's address as it is written in Spain, each part only
  // when it is there: "Carrer Major, 12, 2º 1ª, 43201 Reus (Tarragona)"; the
  // province is left out when it is the town's own name.
  static QString companyAddressText(const Row& row);
  // The earthing in one phrase: the quantity, the type and the length of each
  // electrode, the earthing dialog's "Electrodos" (4 characters: the length
  // in metres, "2", "1,5" or "2 m").  The type "Picas de acero-cobre", the
  // quantity "2" and the electrodes "2" give "2 picas de acero-cobre de 2 m";
  // after a quantity the type's first letter is lowered (not in an acronym),
  // and after a quantity of 1 its first word is in the singular: "1 pica de
  // 2 m", "1 placa", "1 malla".
  // An electrodes text that is not a length is shown as typed, named by its
  // field: "2 mallas (electrodos: acer)".  Empty parts leave no stray word.
  // The diagram and the report both write the earthing with it.
  static QString electrodesText(QString type, QString quantity, QString electrodes);

 private:
  QVariantMap values_;
  Rows rows_;
};

// A row's value as the documents write it: numbers with the decimal comma.
QString documentNumber(const Row& row, const QString& column);
QString documentNumber(double value);
