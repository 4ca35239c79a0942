#pragma once

#include <QDateTime>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

// Every page of a document keeps a strip along its lower edge blank, 20 mm
// high: the report layouts draw inside a frame whose lower line runs 20 mm
// above the lower edge (its other sides 10 mm from theirs), and the site-map
// page keeps its picture inside the same margins.  A signed copy uses that
// strip: the stamp on its left part, on every page, and the visible
// signature on its right part, on page 1.  Many printers cannot print the
// outer millimetres of a sheet, so both keep at least 8 mm from every edge of
// the page: they lie between 8 mm above the lower edge and the frame's line
// (drawn 0,4 mm wide), 11,7 mm high, room for the stamp's four lines one
// under another at 7 points; between the side margins; clear of each other.
constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kSigningStripMm = 20;
constexpr double kSigningMargin = 10 * kPointsPerMm;
constexpr double kPrintableMargin = 8 * kPointsPerMm;
constexpr double kSigningStripBottom = kPrintableMargin;
// Up to 0,1 mm under the frame's line.
constexpr double kSigningStripHeight =
    (kSigningStripMm - 0.2 - 0.1) * kPointsPerMm - kSigningStripBottom;
constexpr double kSignatureWidth = 200;
constexpr double kSignatureTypeSize = 8;
constexpr double kSigningGap = 8;

// The stamp's and the signature's places on a page of `pagePoints`, in points
// from the page's lower-left corner.
QRectF stampArea(const QSizeF& pagePoints);
QRectF signatureArea(const QSizeF& pagePoints);

// The name a signer shows by: the common name (CN) of a distinguished name
// such as "CN=Joan Puig Ferrer,O=...,C=ES", else the text itself, trimmed.
QString signerName(const QString& signer);

// The stamp's font, a TrueType file in the program folder.
QString stampFontFile();

// The moment as a Spanish document writes it: "17/12/2026 06:35" (the date
// alone at exactly midnight).
QString stampMomentText(const QDateTime& moment);

// The four lines of the stamp, separated by line feeds; the three texts are
// trimmed, and the signer shows by the certificate's subject as the choice
// lists it, the common name first (subjectText).
QString stampText(const QString& signer, const QString& company, const QString& town,
                  const QDateTime& moment);

// Writes `output`: the PDF file `input` with a stamp in the stampArea of
// every page, the text of page i (from 1) given by textOfPage(i) at the
// moment that page is stamped: its lines one under another, two by two in
// two columns or side by side, whichever lets the larger type fit (from 8
// points down to 6).  Lines too long for that wrap onto further rows of their
// column; what does not fit even so at 6 points is cut at a word with an
// ellipsis: the type is never smaller than 6 points.  A font file that
// cannot be loaded gives stamps without text.
// Throws an AppError when the input cannot be read or the output written;
// the input is never changed.
void stampEveryPage(const QString& input, const QString& output,
                    const std::function<QString(int page)>& textOfPage, const QString& fontFile);
