// The site-map tool's mode 0 through a real CUPS scheduler: a private cupsd
// whose default destination is a cups-pdf queue, no printer factory.

#include "platform/FormInstance.h"
#include "sitemap/frmRptMaps.h"
#include "sitemap/mPrincipal.h"
#include "support/PrivateCups.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

namespace {

// Runs the tool's Main against a scheduler that belongs to the fixture, then checks the jobs that
// reached it and the boxes shown. Each test gets a new fixture, so its queue, picture folder and
// recorded boxes start afresh. Where no scheduler runs, the tests are skipped.
QString picture(const QTemporaryDir& dir) {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setPen(QPen(Qt::blue, 8));
  p.drawEllipse(60, 40, 280, 220);
  p.end();
  const QString path = dir.filePath("plano.png");
  image.save(path);
  return path;
}

class TrazomatCups : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cups.running())
      GTEST_SKIP() << "no private CUPS scheduler: " << cups.reason().toStdString();
  }
  // The form is held outside the fixture, so it is unloaded here or it could outlast the test.
  void TearDown() override { FormInstance<frmRptMaps>::unload(); }
  PrivateCups cups;
  QTemporaryDir dir;
  ScriptedBoxes boxes;
};

TEST_F(TrazomatCups, ModeZeroPrintsOnePageWithItsCopiesOnTheDefaultDestination) {
  const struct {
    const char* copies;
    int sheets;
  } cases[] = {{" 2 ", 2}, {"1", 1}};
  int sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copies);
    ASSERT_EQ(Main(QStringLiteral("%1;Plaça del Mercadal, 1;%2;0").arg(c.copies, picture(dir))), 0);
    EXPECT_TRUE(boxes.shown.empty());
    // Jobs add up over the cases: the list holds 1, then 2, and its last is the one just sent.
    const QList<PrivateCups::Job> jobs = cups.jobs(++sent);
    ASSERT_EQ(jobs.size(), sent);
    // Copies count as sheets, not pages: " 2 " gives a one-page PDF and 2 sheets.
    EXPECT_EQ(PrivateCups::pages(jobs.last().pdf), 1);
    EXPECT_EQ(PrivateCups::text(jobs.last().pdf).count("Plaça del Mercadal, 1"), 1);
    EXPECT_EQ(jobs.last().sheets, c.sheets);
  }
}

TEST_F(TrazomatCups, WithoutADefaultDestinationModeZeroTellsSo) {
  ASSERT_TRUE(cups.removeQueue());
  Main(QStringLiteral("1;Site;%1;0").arg(picture(dir)));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.contains("no hay ninguna impresora predeterminada"))
      << boxes.shown[0].text.toStdString();
  EXPECT_TRUE(cups.jobs(0, 500).isEmpty());
}

}  // namespace
