/*
 * Checks the small routines that windows share: key filters on fields, the test for a loaded
 * window, list filling and selection, and the link cursor. The filter tests first try the bare
 * accept functions on codes, then send real key events through an attached KeyFilter to see what
 * reaches the field. The list tests run their queries on a temporary program folder through the
 * program's local and records connections, so both must be open before a filler is called.
 * Selection by text needs no database and works on a plain QComboBox.
 */
#include "editor/EditorWindows.h"
#include "frame/Connections.h"
#include "frame/windows/Combos.h"
#include "frame/windows/Funciones.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "records/ClientRecords.h"
#include "store/StreetTypes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

TEST(KeyFilters, AcceptExactlyTheirCodes) {
  struct Case {
    int16_t code;
    bool numerica;
    bool decimal;
  };
  // Code 8 is backspace, which both filters must let through; 13, 9 and 22 are Enter, Tab and
  // Ctrl+V. The negatives -44 and -8 are the comma and backspace with the sign turned. 256 + '7'
  // is 311, whose low byte is '7', so a filter that cut the code to 8 bits would wrongly accept
  // it.
  const Case cases[] = {
      {'0', true, true},         {'7', true, true},   {'9', true, true},   {8, true, true},
      {',', false, true},        {'.', false, false}, {'-', false, false}, {13, false, false},
      {9, false, false},         {22, false, false},  {'/', false, false}, {':', false, false},
      {'a', false, false},       {0, false, false},   {-44, false, false}, {-8, false, false},
      {256 + '7', false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TeclaNumerica(c.code), c.numerica) << c.code;
    EXPECT_EQ(TeclaDecimal(c.code), c.decimal) << c.code;
  }
}

// Types into a field the way the keyboard does.
void press(QWidget* field, int key, const QString& text, Qt::KeyboardModifiers mods = {}) {
  QKeyEvent down(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(field, &down);
  QKeyEvent up(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(field, &up);
}

void type(QWidget* field, const QString& text) {
  for (const QChar c : text) {
    // For letters and digits Qt's key code equals the upper-case character code: 'a' gives 0x41,
    // which is Qt::Key_A. What a field inserts is the event's text, so the case typed is kept.
    int key = c.toUpper().unicode();
    if (c == QLatin1Char(',')) key = Qt::Key_Comma;
    if (c == QLatin1Char('.')) key = Qt::Key_Period;
    if (c == QLatin1Char('-')) key = Qt::Key_Minus;
    press(field, key, QString(c));
  }
}

TEST(KeyFilters, ARefusedKeyNeverReachesTheField) {
  QLineEdit numeric;
  QLineEdit decimal;
  KeyFilter::attachTo(&numeric, KeyFilter::Numerica);
  KeyFilter::attachTo(&decimal, KeyFilter::Decimal);

  // The numeric field drops the letter, comma, point and minus and keeps 12345. The decimal field
  // differs only in keeping its commas.
  type(&numeric, "1a2,3.4-5");
  EXPECT_EQ(numeric.text(), "12345");
  type(&decimal, "1a2,3.4,5-");
  EXPECT_EQ(decimal.text(), "12,34,5");  // every comma is taken

  press(&numeric, Qt::Key_Backspace, "\b");
  EXPECT_EQ(numeric.text(), "1234");

  // Pasting text the field refuses is refused; moving the cursor is not typing.
  numeric.setText("12");
  numeric.setCursorPosition(2);
  // The clipboard mixes a digit the filter accepts with a letter it refuses. The field must stay
  // at 12, so the paste is not cut down to its 3.
  QApplication::clipboard()->setText("3a");
  press(&numeric, Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(numeric.text(), "12");
  press(&numeric, Qt::Key_Left, QString());
  EXPECT_EQ(numeric.cursorPosition(), 1);
  press(&numeric, Qt::Key_Home, QString());
  // Shows that Home got through the filter: with the cursor still at 1 the result would be 192,
  // not 912.
  type(&numeric, "9");
  EXPECT_EQ(numeric.text(), "912");
}

TEST(KeyFilters, EnterStillReachesTheDefaultButtonOfTheWindow) {
  QDialog dialog;
  auto* field = new QLineEdit(&dialog);
  auto* ok = new QPushButton("Aceptar", &dialog);
  ok->setDefault(true);
  int clicks = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
  int returns = 0;
  QObject::connect(field, &QLineEdit::returnPressed, [&] { ++returns; });
  KeyFilter::attachTo(field, KeyFilter::Numerica);
  dialog.show();
  press(field, Qt::Key_Return, "\r");
  // A QLineEdit emits returnPressed when it handles Enter itself. Zero here and one click below
  // mean that the filter kept the key from the field while the dialog still pressed its default
  // button.
  EXPECT_EQ(returns, 0);
  EXPECT_EQ(clicks, 1);
}

TEST(FormularioCargadoTest, FollowsTheWindowsLifetime) {
  // A type local to this test gets a FormInstance of its own, so no other test can have loaded it.
  struct Board : QWidget {};
  EXPECT_FALSE(FormularioCargado<Board>());
  Board& board = FormInstance<Board>::get();
  EXPECT_TRUE(FormularioCargado<Board>());
  EXPECT_TRUE(FormularioCargado(&board));
  // Loaded does not mean visible: a hidden window still counts until it is unloaded.
  board.hide();
  EXPECT_TRUE(FormularioCargado<Board>());
  FormInstance<Board>::unload();
  EXPECT_FALSE(FormularioCargado<Board>());
  EXPECT_FALSE(FormularioCargado(nullptr));
}

TEST(MostrarCalculoDerivacionTest, OtherCodesDoNothing) {
  // 0 and 6 lie just outside the supply classes 1 to 5, and 32767 is the largest int16_t. The test
  // passes if each call simply returns.
  for (int16_t code : {0, 6, -1, 32767}) MostrarCalculoDerivacion(code);
  SUCCEED();
}

// Opens both databases for the list tests. The destructor body runs before the members are
// destroyed, so the records connection is closed while its folder still exists.
class ListFillers : public ::testing::Test {
 protected:
  ListFillers() {
    ConexionLocal().openSqlite(folder.localDatabase());
    records.openSqlite(folder.recordsDatabase());
  }
  ~ListFillers() override { records.close(); }
  QStringList items(const QComboBox& box) const {
    QStringList out;
    for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
    return out;
  }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  // The records database, through the program's records connection.
  Connection& records = ConexionPelmor();
};

TEST_F(ListFillers, ClientsComeInNameOrderWithTheirNumbersAtTheSameIndex) {
  // The records that come with the database are removed so that the lists can be compared entry by
  // entry.
  records.execute("DELETE FROM Clientes");
  records.execute(
      "INSERT INTO Clientes (IdCliente, Titular) VALUES (7, 'ZAPATA LUIS'), "
      "(3, 'ALONSO ANA'), (12, 'MARTI PERE')");
  QComboBox names, ids;
  // Old entries in both lists show that the fill replaces what was there.
  names.addItem("viejo");
  ids.addItem("99");
  CargarComboClientes(&names, &ids, clientsByName());
  EXPECT_EQ(items(names), QStringList({"ALONSO ANA", "MARTI PERE", "ZAPATA LUIS"}));
  // The clients go in as 7, 3, 12 and would sort by number as 3, 7, 12, so 3, 12, 7 can only come
  // from the name order. A window can therefore use one index for both lists.
  EXPECT_EQ(items(ids), QStringList({"3", "12", "7"}));

  // A query without rows must still empty both lists; otherwise the three clients above would
  // remain on offer.
  records.execute("DELETE FROM Clientes");
  CargarComboClientes(&names, &ids, clientsByName());
  EXPECT_EQ(names.count(), 0);
  EXPECT_EQ(ids.count(), 0);
}

TEST_F(ListFillers, AClientWithoutANameStopsTheFillAndGoesToTheCaller) {
  records.execute("DELETE FROM Clientes");
  records.execute("INSERT INTO Clientes (IdCliente, Titular) VALUES (1, 'ALONSO ANA'), (2, NULL)");
  QComboBox names, ids;
  EXPECT_THROW(CargarComboClientes(&names, &ids, clientsByName()), AppError);
  // NULL sorts first: nothing was added before the failing row.
  EXPECT_EQ(names.count(), 0);
}

TEST_F(ListFillers, StreetTypesAreAddedAndCarrerIsSelected) {
  QComboBox box;
  CargarComboVias(&box, streetTypesByName());
  // The number of street types is taken from the database, so the test holds when the supplied
  // list grows.
  const int shipped = box.count();
  ASSERT_GT(shipped, 3);
  ASSERT_GE(box.currentIndex(), 0);
  EXPECT_EQ(box.currentText(), "Carrer");
  const QStringList first = items(box);
  EXPECT_EQ(first.indexOf("Carrer"), box.currentIndex());

  // A second call adds every street type again and selects Carrer's place
  // among the rows read: the first Carrer.
  CargarComboVias(&box, streetTypesByName());
  // Unlike the client lists, this one is not cleared. With 5 types and Carrer in row 2, the box
  // would now hold 10 entries with 2 selected, not 7.
  EXPECT_EQ(box.count(), 2 * shipped);
  EXPECT_EQ(box.currentIndex(), first.indexOf("Carrer"));

  // Lower case is selected too; without it nothing is.
  ConexionLocal().execute("UPDATE Vias SET Nombre = 'carrer' WHERE Nombre = 'Carrer'");
  QComboBox lower;
  CargarComboVias(&lower, streetTypesByName());
  EXPECT_EQ(lower.currentText(), "carrer");
  ConexionLocal().execute("DELETE FROM Vias WHERE Nombre = 'carrer'");
  QComboBox none;
  CargarComboVias(&none, streetTypesByName());
  // Qt makes the first entry added to an empty QComboBox current by itself, so -1 shows that the
  // filler clears the selection when no row matches.
  EXPECT_EQ(none.currentIndex(), -1);
}

TEST_F(ListFillers, CableTypesGoBehindWhatTheListHolds) {
  QComboBox box;
  box.addItem("antes");
  CargarComboCables(&box);
  EXPECT_EQ(items(box), QStringList({"antes", "TOXFREE ZH H07Z1-K AS", "TOXFREE ZH RZ1-K AS",
                                     "TOXFREE ZH RZ1 (AS) AL", "CU"}));
}

TEST(SeleccionarComboTest, SelectsByTextWithoutRegardToCase) {
  struct Case {
    const char* text;
    int before;
    int after;
  };
  // The box holds Carrer, CALLE, Avenida, calle. The text "calle" gives 1, not its exact match at
  // 3, because the first match in either case wins. A text that matches nothing clears the
  // selection to -1, while an empty or blank one keeps it.
  const Case cases[] = {
      {"calle", 0, 1},                      // matches CALLE
      {"CALLE", 2, 1},  {"   ", 2, 2},      // blanks only: left alone
      {"", 0, 0},       {" Calle", 2, -1},  // the text is not trimmed for the comparison
      {"Plaza", 0, -1}, {"avenida", -1, 2},
  };
  for (const Case& c : cases) {
    QComboBox box;
    box.addItems({"Carrer", "CALLE", "Avenida", "calle"});
    box.setCurrentIndex(c.before);
    SeleccionarCombo(&box, c.text);
    EXPECT_EQ(box.currentIndex(), c.after) << c.text;
  }
}

TEST(CursorEnlaceTest, GivesTheLogoAHandAndTheLinkAsTip) {
  TempProgramFolder folder;
  QWidget logo;
  CursorEnlace(&logo, "http://www.morvex.es");
  EXPECT_EQ(logo.toolTip(), "http://www.morvex.es");
  EXPECT_EQ(logo.cursor().shape(), Qt::PointingHandCursor);  // no cursor file here
}

}  // namespace
