#include "PdfWords.h"
#include "SigningFixture.h"
#include "documents/PdfStamp.h"

#include <QDateTime>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <map>

// The stamp's lines in the largest type at which they fit their box: lines
// that fit one row each only at the smallest type, 6 points, are drawn so,
// whole, one under another, rather than wrapped at a larger type.
namespace {

using StampRows = SigningTest;

// The width of `text` at `points` in the stamp's font on its page (72 units
// to the inch), measured at 64 times the size: the page itself measures a
// font at whole pixel sizes.
double stampWidth(const QString& text, double points) {
  const int id = QFontDatabase::addApplicationFont(stampFontFile());
  if (id < 0) return 0;
  QTemporaryFile scratch;
  scratch.open();
  double width = 0;
  {
    QPdfWriter device(scratch.fileName());
    device.setResolution(72);
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPointSizeF(points * 64);
    width = QFontMetricsF(font, &device).horizontalAdvance(text) / 64;
  }
  QFontDatabase::removeApplicationFont(id);
  return width;
}

TEST_F(StampRows, LinesThatFitOneRowOnlyAtSixPointsAreDrawnWholeAtSixPoints) {
  const QString input = folder->file(QStringLiteral("plain.pdf"));
  const QString output = folder->file(QStringLiteral("stamped.pdf"));
  writePlainPdf(input, 1);
  const QSizeF a4(842, 595);
  const double room = stampArea(a4).width();
  ASSERT_GT(stampWidth(QStringLiteral("Empresa"), 6), 10) << stampFontFile().toStdString();

  // The company's name as long as its line can be on one row at 6 points.
  const QString words = QStringLiteral(
      "Instalaciones y Montajes Eléctricos Hermanos Fernández de la Torre y Asociados del Baix "
      "Penedès y del Alt Camp, Sociedad Limitada Unipersonal de Servicios Técnicos Integrales");
  QString company;
  for (const QChar c : words + QLatin1Char(' ') + words) {
    if (stampWidth(QStringLiteral("Empresa: ") + company + c, 6) > room) break;
    company += c;
  }
  company = company.trimmed();
  ASSERT_LT(company.size(), 2 * words.size()) << "the name is too short to fill the row";
  const QString text =
      stampText(QStringLiteral("CN=Joan Puig Ferrer,O=Instal·lacions,C=ES"), company,
                QStringLiteral("Tarragona"), QDateTime(QDate(2026, 12, 17), QTime(6, 35)));
  const QStringList lines = text.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 4);
  ASSERT_GT(stampWidth(lines[1], 6.25), room) << "the line fits at a larger type";

  stampEveryPage(
      input, output, [&](int) { return text; }, stampFontFile());

  const double heightPerPoint = wordHeightPerPoint(folder->path());
  ASSERT_GT(heightPerPoint, 0.5);
  const std::vector<PdfPage> pages = wordsOf(output);
  ASSERT_EQ(pages.size(), 1u);
  // The stamp's words, row by row from the top of the page.
  std::map<int, QStringList> rows;
  for (const PdfWord& w : pages.front().words) {
    if (w.box.top() < a4.height() - kSigningStripMm * kPointsPerMm) continue;
    rows[qRound(w.box.top() * 10)] << w.text;
    EXPECT_NEAR(w.box.height() / heightPerPoint, 6, 0.01) << w.text.toStdString();
  }
  QStringList drawn;
  for (const auto& [top, row] : rows) drawn << row.join(QLatin1Char(' '));
  EXPECT_EQ(drawn.join(QLatin1Char('\n')).toStdString(), text.toStdString());
}

}  // namespace
