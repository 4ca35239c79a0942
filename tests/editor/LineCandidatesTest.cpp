/*
 * Checks CargarSeccionesVUV, which fills a fuse list, a section list and a conduit field from the
 * AmpersSeccio table for a given current. Each qualifying row adds one fuse and two sections, and
 * the lowest of these rows supplies the conduit. The widgets hold old content before the call, so
 * a test can tell what was cleared, refilled or left alone. Errors show up as one message box,
 * recorded by ScriptedBoxes.
 */
#include "editor/LineCandidates.h"
#include "frame/Connections.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace {

// Each list starts with "2" selected and the conduit with "90", so anything left over from before
// the call is visible afterwards.
class LineCandidatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ConexionLocal is a shared connection, so it is pointed at this test's own folder before any
    // call that reads from it.
    ConexionLocal().openSqlite(folder.localDatabase());
    for (QComboBox* list : {&fuses, &sections}) {
      // An editable combo box has an edit text besides its selected item, which is why the tests
      // check both currentIndex and currentText.
      list->setEditable(true);
      list->addItems({"1", "2"});
      list->setCurrentIndex(1);
    }
    conduit.setText("90");
  }

  static QStringList items(const QComboBox& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.itemText(i);
    return out;
  }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  QComboBox fuses;
  QComboBox sections;
  QLineEdit conduit;
};

}  // namespace

TEST_F(LineCandidatesTest, CablesThatCarryTheCurrentLowestFirst) {
  struct Case {
    const char* current;
    QStringList fuses;
    // Left empty, the texts are not compared; the count check further down still applies.
    QStringList sections;
    const char* conduit;
  };
  // The values sit close to the limits of the rows: 60 still gets the row with fuse 50, while
  // 60,01 misses it and starts at 63. 455 is the highest current here that finds a cable. Decimals
  // are written with a comma.
  const Case cases[] = {
      {"100",
       {"80", "100", "125", "160", "200", "250", "250", "400"},
       {"4x25", "3x25", "4x35", "3x35", "4x50", "3x50", "4x70", "3x70", "4x95", "3x95", "4x120",
        "3x120", "4x150", "3x150", "4x240", "3x240"},
       "100"},
      // A row's own current qualifies: at least, not more than.
      {"60",
       {"50", "63", "80", "100", "125", "160", "200", "250", "250", "400"},
       {"4x10", "3x10", "4x16", "3x16", "4x25",  "3x25",  "4x35",  "3x35",  "4x50",  "3x50",
        "4x70", "3x70", "4x95", "3x95", "4x120", "3x120", "4x150", "3x150", "4x240", "3x240"},
       "75"},
      {"60,01", {"63", "80", "100", "125", "160", "200", "250", "250", "400"}, {}, "75"},
      {"159", {"125", "160", "200", "250", "250", "400"}, {}, "125"},
      {"338", {"250", "400"}, {"4x150", "3x150", "4x240", "3x240"}, "160"},
      {"455", {"400"}, {"4x240", "3x240"}, "250"},
      {"454,99", {"400"}, {"4x240", "3x240"}, "250"},
  };
  for (const Case& c : cases) {
    ScriptedBoxes boxes;
    CargarSeccionesVUV(&fuses, &sections, &conduit, QString::fromUtf8(c.current));
    EXPECT_EQ(items(fuses), c.fuses) << c.current;
    if (!c.sections.isEmpty()) {
      EXPECT_EQ(items(sections), c.sections) << c.current;
    }
    // A row gives a four-core and a three-core section, so the six fuses for 159 must come with
    // twelve sections.
    EXPECT_EQ(sections.count(), 2 * fuses.count()) << c.current;
    EXPECT_EQ(conduit.text(), QString::fromUtf8(c.conduit)) << c.current;
    EXPECT_EQ(fuses.currentIndex(), -1) << c.current;
    EXPECT_EQ(sections.currentIndex(), -1) << c.current;
    EXPECT_EQ(fuses.currentText(), QString()) << c.current;
    EXPECT_EQ(sections.currentText(), QString()) << c.current;
    EXPECT_TRUE(boxes.shown.empty()) << c.current;
  }
}

// A current above the last row, 455, is an ordinary result and not an error: the lists end empty,
// the conduit keeps its text and no box appears.
TEST_F(LineCandidatesTest, NoCableCarriesTheCurrent) {
  for (const char* current : {"455,01", "456", "1000"}) {
    ScriptedBoxes boxes;
    conduit.setText("90");
    CargarSeccionesVUV(&fuses, &sections, &conduit, QString::fromUtf8(current));
    EXPECT_EQ(fuses.count(), 0) << current;
    EXPECT_EQ(sections.count(), 0) << current;
    EXPECT_EQ(fuses.currentText(), QString()) << current;
    EXPECT_EQ(sections.currentText(), QString()) << current;
    EXPECT_EQ(conduit.text(), QStringLiteral("90")) << current;
    EXPECT_TRUE(boxes.shown.empty()) << current;
  }
}

TEST_F(LineCandidatesTest, RowsComeByCurrentWhateverOrderTheyWereStoredIn) {
  // The values are the current, the two sections, the conduit and the fuse. These rows are stored
  // last but must come out first and third, around the existing row with fuse 80, so storage order
  // cannot produce the expected lists.
  ConexionLocal().execute("INSERT INTO AmpersSeccio VALUES (100, '4x20', '3x20', 95, 70)");
  ConexionLocal().execute("INSERT INTO AmpersSeccio VALUES (106, '4x30', '3x30', 110, 90)");
  CargarSeccionesVUV(&fuses, &sections, &conduit, QStringLiteral("95"));
  EXPECT_EQ(items(fuses).mid(0, 4), QStringList({"70", "80", "90", "100"}));
  EXPECT_EQ(items(sections).mid(0, 6),
            QStringList({"4x20", "3x20", "4x25", "3x25", "4x30", "3x30"}));
  // This 95 is the conduit of the inserted row for current 100, which is the lowest that carries
  // the requested 95; the equal numbers are a coincidence.
  EXPECT_EQ(conduit.text(), QStringLiteral("95"));
}

TEST_F(LineCandidatesTest, FillingSelectsNothingOnTheWay) {
  // The total-load window reacts to every change of its lists' texts: the only
  // changes it may see are the lists being emptied.
  QStringList seen;
  for (QComboBox* list : {&fuses, &sections})
    QObject::connect(list, &QComboBox::currentTextChanged,
                     [&seen](const QString& text) { seen << text; });
  QStringList conduitSeen;
  QObject::connect(&conduit, &QLineEdit::textChanged,
                   [&conduitSeen](const QString& text) { conduitSeen << text; });
  CargarSeccionesVUV(&fuses, &sections, &conduit, QStringLiteral("245"));
  // One empty text for each list. QComboBox selects the first item added to an empty list by
  // itself, so an unguarded fill would also report "200" here.
  EXPECT_EQ(seen, QStringList({"", ""}));
  EXPECT_EQ(conduitSeen, QStringList({"150"}));
  EXPECT_EQ(items(fuses), QStringList({"200", "250", "250", "400"}));
}

TEST_F(LineCandidatesTest, FailuresLeaveTheListsEmptyAndTheConduitAsItWas) {
  struct Case {
    const char* current;
    bool dropTable;
    const char* message;
  };
  const Case cases[] = {
      {"cien", false, "13, No coinciden los tipos"},
      {"", false, "13, No coinciden los tipos"},
      {"100", true, nullptr},  // the database's own message
  };
  for (const Case& c : cases) {
    // The table stays dropped for the rest of the test, so this case has to be the last one.
    if (c.dropTable) ConexionLocal().execute("DROP TABLE AmpersSeccio");
    ScriptedBoxes boxes;
    // Old items go in before each call, so an empty list afterwards shows that it was cleared
    // although the call failed.
    fuses.addItem("5");
    sections.addItem("4x6");
    conduit.setText("90");
    CargarSeccionesVUV(&fuses, &sections, &conduit, QString::fromUtf8(c.current));
    EXPECT_EQ(fuses.count(), 0) << c.current;
    EXPECT_EQ(sections.count(), 0) << c.current;
    EXPECT_EQ(conduit.text(), QStringLiteral("90")) << c.current;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.current;
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Modulo auxiliar"));
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Se ha producido el siguiente error:\n"));
    if (c.message) {
      EXPECT_TRUE(boxes.shown[0].text.endsWith(QString::fromUtf8(c.message))) << c.current;
    }
  }
}

TEST_F(LineCandidatesTest, AMissingConduitFieldStillFillsTheLists) {
  ScriptedBoxes boxes;
  // The null conduit costs one box, yet both lists hold the row for 455, so filling them must not
  // depend on the field.
  CargarSeccionesVUV(&fuses, &sections, nullptr, QStringLiteral("455"));
  EXPECT_EQ(items(fuses), QStringList({"400"}));
  EXPECT_EQ(items(sections), QStringList({"4x240", "3x240"}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Modulo auxiliar"));
}
