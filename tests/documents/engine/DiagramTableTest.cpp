// The diagram's branch table on a real exported sheet, as poppler draws it:
// the labels' column and one column per meter position fill the frame from
// side to side, with one rule between any two columns.

#include "DocumentDatabase.h"
#include "documents/PageCount.h"
#include "documents/PdfFile.h"
#include "documents/ReportRecordSource.h"
#include "documents/rptEsquema.h"
#include "support/Processes.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

namespace {

constexpr double kDpi = 200;
// Tenths of a millimetre on the page, in pixels of the picture.
double pixels(double tenths) { return tenths / 254 * kDpi; }

// The middles of the vertical rules that cross the table's rows (from 88 to
// 164 mm down the page) from top to bottom: pixel columns dark over nearly
// all that height, side by side ones (a rule's anti-aliased edges) taken
// as one.
std::vector<double> verticalRules(const QImage& page) {
  const int top = static_cast<int>(pixels(900));
  const int bottom = static_cast<int>(pixels(1620));
  std::vector<double> rules;
  int runStart = -1;
  for (int x = 0; x <= page.width(); ++x) {
    int dark = 0;
    for (int y = top; x < page.width() && y < bottom; ++y)
      if (qGray(page.pixel(x, y)) < 128) ++dark;
    const bool rule = dark >= 0.95 * (bottom - top);
    if (rule && runStart < 0) runStart = x;
    if (!rule && runStart >= 0) {
      rules.push_back((runStart + x - 1) / 2.0);
      runStart = -1;
    }
  }
  return rules;
}

TEST(DiagramTable, TheColumnsFillTheFrameWithOneRuleBetweenAnyTwo) {
  DocumentDatabase db;
  db.addProject(12);
  for (int i = 0; i < kMetersPerSheet; ++i) db.addBranch(12, 1 + i % 5);
  rptEsquema sheet;
  sheet.setData(readRecordSource(sheet, 12));
  QTemporaryDir out;
  const QString pdf = out.filePath(QStringLiteral("12_1_Esquema.pdf"));
  exportReportPdf(sheet, pdf);
  const ProcessResult drawn =
      runProcess(QStringLiteral("pdftoppm"), {"-r", QString::number(kDpi), "-png", "-singlefile",
                                              pdf, out.filePath(QStringLiteral("sheet"))});
  ASSERT_EQ(drawn.exitCode, 0) << drawn.errors.toStdString();
  const QImage page(out.filePath(QStringLiteral("sheet.png")));
  ASSERT_FALSE(page.isNull());

  // The frame's sides, the rule after the labels and one before each other
  // position.
  const std::vector<double> rules = verticalRules(page);
  ASSERT_EQ(rules.size(), 2u + kMetersPerSheet) << "rules at " << ::testing::PrintToString(rules);
  EXPECT_NEAR(rules.front(), pixels(100), 2);
  EXPECT_NEAR(rules.back(), pixels(ReportTemplate::kPageWidth - 100), 2);
  // The positions' columns are of one width, the last one up to the frame.
  const double width = (rules.back() - rules[1]) / kMetersPerSheet;
  for (size_t i = 1; i + 1 < rules.size(); ++i)
    EXPECT_NEAR(rules[i + 1] - rules[i], width, 2) << "column " << i;
  EXPECT_GT(rules[1] - rules[0], 4 * width) << "the labels' column";
}

}  // namespace
