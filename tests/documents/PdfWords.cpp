/*
 * Reads the words of a PDF and the places they stand in two ways: by parsing what pdftotext prints
 * with -bbox, and by asking poppler directly, which also gives the letters' boxes needed to tell
 * turned words. Both ways return one entry per page, in page order. The measure of type height
 * draws a word into a PDF of its own and reads it back through the pdftotext way, so it carries
 * that reader's own idea of a word's height.
 */
#include "PdfWords.h"

#include "support/Processes.h"

#include <poppler-qt6.h>
#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cmath>
#include <memory>

std::vector<PdfPage> wordsOf(const QString& pdf) {
  const QString html = outputOf(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
  static const QRegularExpression pageRe(
      QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
  static const QRegularExpression wordRe(
      QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" "
                     "yMax=\"([-\\d.]+)\">([^<]*)</word>"));
  std::vector<PdfPage> pages;
  // Each piece holds one page's tag and words; what follows the last closing tag has no page tag
  // and is skipped.
  for (const QString& chunk : html.split(QStringLiteral("</page>"))) {
    const auto p = pageRe.match(chunk);
    if (!p.hasMatch()) continue;
    PdfPage page{QSizeF(p.captured(1).toDouble(), p.captured(2).toDouble()), {}};
    for (auto it = wordRe.globalMatch(chunk); it.hasNext();) {
      const auto w = it.next();
      QString text = w.captured(5);
      // The ampersand is decoded last: a literal "&lt;" arrives as "&amp;lt;", and decoding the
      // ampersand first would turn it into "<".
      text.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
          .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
          .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
          .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
          .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      page.words.push_back(
          {text, QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                        QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
    }
    pages.push_back(page);
  }
  return pages;
}

double wordHeightPerPoint(const QString& folder) {
  const QString pdf = QDir(folder).filePath(QStringLiteral("sixpoints.pdf"));
  {
    // The inner block ends the painter and then the writer, so the file is complete before
    // pdftotext opens it.
    QPdfWriter writer(pdf);
    // At 72 dots per inch one drawing unit is one point.
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(6);
    painter.setFont(font);
    painter.drawText(QPointF(100, 100), QStringLiteral("Firmado"));
  }
  const std::vector<PdfPage> pages = wordsOf(pdf);
  if (pages.size() != 1 || pages.front().words.size() != 1) return 0;
  return pages.front().words.front().box.height() / 6;
}

std::vector<PdfPage> turnedWordsOf(const QString& pdf) {
  std::vector<PdfPage> pages;
  const std::unique_ptr<Poppler::Document> document(Poppler::Document::load(pdf));
  if (!document) return pages;
  for (int p = 0; p < document->numPages(); ++p) {
    const std::unique_ptr<Poppler::Page> page(document->page(p));
    PdfPage read{page->pageSizeF(), {}};
    for (const auto& box : page->textList()) {
      // Turned when its letters follow one another down or up the page; a
      // single letter counts as upright when it is higher than wide (a
      // letter's advance is less than its font's ascent and descent).
      bool upright = box->boundingBox().height() >= box->boundingBox().width();
      if (box->text().size() > 1) {
        // The larger part of the step between the first two letters decides: (4, 0) is upright,
        // (0, -4) is turned.
        const QPointF step = box->charBoundingBox(1).center() - box->charBoundingBox(0).center();
        upright = std::abs(step.x()) >= std::abs(step.y());
      }
      read.words.push_back({box->text(), box->boundingBox(), upright});
    }
    pages.push_back(std::move(read));
  }
  return pages;
}
