// A report written during a document run that reports its steps lets the
// run's windows live between any two of its pages.

#include "documents/DocumentRun.h"
#include "documents/PdfFile.h"
#include "documents/ReportTemplate.h"
#include "frame/Progress.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <QTemporaryDir>
#include <set>

namespace {

// A report of eight pages that counts the pages it has drawn.
class EightPages : public ReportTemplate {
 public:
  QString recordSource() const override { return QString(); }
  int pageCount() const override { return 8; }
  mutable int drawn = 0;

 protected:
  void drawPage(QPainter& painter, int index) const override {
    painter.drawText(QPointF(200, 200), QStringLiteral("Hoja %1").arg(index + 1));
    ++drawn;
  }
};

// The run's report, noting how many pages were drawn at each of its turns.
class Turns : public Progress {
 public:
  explicit Turns(const EightPages& report) : report_(report) {}
  void start(int, const QString&) override {}
  void advance(const QString&) override {}
  void finish() override {}
  void abandon() override {}
  void keepAlive() override { seen.insert(report_.drawn); }
  std::set<int> seen;

 private:
  const EightPages& report_;
};

TEST(PageTurns, TheRunsWindowsLiveBetweenAnyTwoPagesOfAReport) {
  QTemporaryDir dir;
  EightPages report;
  Turns turns(report);
  {
    struct Reporting {
      explicit Reporting(Progress* progress) { documentRun().progress = progress; }
      ~Reporting() { documentRun().progress = nullptr; }
    } reporting(&turns);
    exportReportPdf(report, dir.filePath("3_Memoria.pdf"));
  }
  EXPECT_EQ(report.drawn, 8);
  for (int page = 1; page < 8; ++page)
    EXPECT_TRUE(turns.seen.count(page)) << "no turn after page " << page;
}

}  // namespace
