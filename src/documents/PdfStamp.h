#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// The stamp that a signed document carries at the lower-left corner of every
// page: a block 380 x 88 points, printed with the page, holding four lines of
// 10-point text from x 10, 60 points above the page's lower edge.
constexpr double kStampWidth = 380;
constexpr double kStampHeight = 88;

// The stamp's font, a TrueType file in the program folder.
QString stampFontFile();

// The moment as the user's regional settings write it: the short date, a
// blank and the long time (no time at exactly midnight).
QString stampMomentText(const QDateTime& moment);

// The four lines of the stamp, separated by line feeds; the three texts are
// trimmed.
QString stampText(const QString& firmante, const QString& empresa, const QString& poblacion,
                  const QDateTime& moment);

// Writes `output`: the PDF file `input` with a stamp on every page, the text
// of page i (from 1) given by textOfPage(i) at the moment that page is
// stamped.  A font file that cannot be loaded gives stamps without text.
// Throws an AppError when the input cannot be read or the output written;
// the input is never changed.
void stampEveryPage(const QString& input, const QString& output,
                    const std::function<QString(int page)>& textOfPage, const QString& fontFile);
