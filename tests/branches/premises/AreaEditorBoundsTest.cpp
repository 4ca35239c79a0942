// The area editors at their bounds: the car park's frame size, an area too
// large for its column, and a length typed before any section is chosen.

#include "PremisesFixture.h"
#include "frame/windows/WindowLayout.h"

using namespace premises_test;

namespace {

// Drives the area editors at three edges: the car park window's fixed size, the 16-bit limit of
// the stored area, and a length entered while the neutral section is still blank. The tests type
// into an open editor and then read its fields, the recorded message boxes and, for acceptance,
// the class's record lists. Those lists outlive an editor, so the looping test seeds row 0 before
// each case and blanks it afterwards.
class AreaEditorBounds : public PremisesFixture {};

TEST_F(AreaEditorBounds, TheCarParkOpensAtItsOwnFixedSize) {
  ASSERT_NE(open(carPark()), nullptr);
  w->show();
  QCoreApplication::processEvents();
  const QSize wanted(WindowLayout::px(10095), WindowLayout::px(5025));  // 673 x 335
  const QSize fields = w->minimumSizeHint();
  // Each axis takes the larger figure: where the fonts make the fields need more than the scaled
  // size, the layout's minimum becomes the fixed size.
  const QSize expected(std::max(wanted.width(), fields.width()),
                       std::max(wanted.height(), fields.height()));
  EXPECT_EQ(w->size(), expected);
  EXPECT_EQ(w->minimumSize(), expected);
  EXPECT_EQ(w->maximumSize(), expected);
  // No field is cut off, and the height is the window's own.
  EXPECT_GE(w->width(), fields.width());
  // Literal pixels check the conversion itself (5025 / 15 = 335, 10095 / 15 = 673), which the
  // comparison with px() above cannot.
  EXPECT_EQ(w->height(), std::max(335, fields.height()));
  EXPECT_LE(w->width(), std::max(673, fields.width()));
}

TEST_F(AreaEditorBounds, AnAreaAboveTheColumnIsRefusedWithTheOverflow) {
  struct Case {
    Member m;
    const char* title;
  };
  for (const Case& k : {Case{commercial(), "Local Comercial"},
                        Case{industrial(), "Local Industrial"}, Case{carPark(), "Parking"}}) {
    // The stored area is a signed 16-bit whole number, and the limit applies after rounding:
    // "32767,4" becomes 32767 and fits, "32767,5" becomes 32768 and overflows.
    for (const char* area : {"32768", "40000", "32767,5", "32767", "32767,4"}) {
      SCOPED_TRACE((k.m.name + QStringLiteral(" ") + area).toStdString());
      const bool fits = QString(area) == "32767" || QString(area) == "32767,4";
      auto lists = areaRecordLists(k.m.supplyClass);
      AreaRecord before = lists->get(0);
      // A recognisable old value: 77 after a refusal proves that the row was not touched.
      before.Metros = 77;
      lists->put(0, before);
      boxes.shown.clear();
      open(k.m);
      l("cboSeccion")->setEditText("4x6");
      t("Longitud(0)")->setText("20");
      load(1)->setText(QString::fromUtf8(area));
      boxes.shown.clear();
      accept();
      const AreaRecord stored = lists->get(0);
      if (fits) {
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(k.m.window(), nullptr);
        EXPECT_EQ(stored.Metros, 32767);
        EXPECT_EQ(stored.Longitud, 20);
        EXPECT_EQ(k.m.nextRow, 1);
      } else {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Se ha producido el siguiente error:\n6, Desbordamiento");
        EXPECT_EQ(boxes.shown[0].title, k.title);
        // Nothing is stored and the editor stays open for a correction.
        EXPECT_NE(k.m.window(), nullptr);
        EXPECT_EQ(stored.Metros, 77);
        EXPECT_EQ(stored.Longitud, 0);
        EXPECT_EQ(k.m.nextRow, 0);
        load(1)->setText("120");
        accept();
        EXPECT_EQ(k.m.window(), nullptr);
        EXPECT_EQ(lists->get(0).Metros, 120);
      }
      lists->put(0, AreaRecord{});
      k.m.unload();
    }
  }
}

TEST_F(AreaEditorBounds, ALengthTypedBeforeAnySectionComputesNoDropAndShowsNothing) {
  for (const Member& m : {commercial(), carPark()}) {
    SCOPED_TRACE(m.name);
    open(m);
    voltageAndPhase("230", kMono);
    load(2)->setText("3450");
    closeLimitsWindow();
    boxes.shown.clear();
    // With no section chosen the neutral is blank, not "0". These two editors then write the
    // moment, 3450 W x 20 m / 1000 = 69, and leave out the drop without a message.
    ASSERT_EQ(t("ConNeutre(0)")->text(), "");
    typeKeys(t("Longitud(0)"), QStringLiteral("20"));
    leave(t("Longitud(0)"));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(t("MomentKW(0)")->text(), "69");
    EXPECT_EQ(t("CParcial(0)")->text(), "");
    // Choosing the section brings the drop.
    pick(l("cboSeccion"), "2x6+6TT");
    EXPECT_EQ(t("ConNeutre(0)")->text(), "6");
    EXPECT_EQ(t("CParcial(0)")->text(), "0,78");
    EXPECT_TRUE(boxes.shown.empty());
    m.unload();
    closeLimitsWindow();
  }
}

}  // namespace
