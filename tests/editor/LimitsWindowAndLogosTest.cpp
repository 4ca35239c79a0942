/*
 * Drives the voltage-drop limits window and the board's logo images through the shared editor
 * fixture. The window tests set a flag in runState, call warnOfVoltageDrop and then inspect the
 * one instance that FormInstance holds, down to the cells of its grid. The logo tests put pictures
 * into a temporary folder, make it the current directory, set paths and links in appSettings and
 * then open the board, in that order, because the checks look at what the opening made of those
 * settings. Message boxes land in boxes.shown, which tells a silent opening from one that reported
 * something.
 */
#include "EditorFixture.h"

#include "editorkit/frmCaidaTension.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <map>
#include <vector>

namespace {

using LimitsWindowTest = EditorTest;

// The flag in runState is a one-shot: the call that shows the window also clears it, so further
// calls do nothing until it is set again.
TEST_F(LimitsWindowTest, ShownOncePerArmingAndAlwaysTheSameWindow) {
  EXPECT_FALSE(FormInstance<frmCaidaTension>::loaded());
  warnOfVoltageDrop();  // not armed: nothing
  EXPECT_FALSE(FormInstance<frmCaidaTension>::loaded());

  runState.AvisoCaidaTension = true;
  warnOfVoltageDrop();
  ASSERT_TRUE(FormInstance<frmCaidaTension>::loaded());
  // This pointer is used again after close(), so the test relies on closing to hide the window and
  // not to delete it.
  frmCaidaTension* first = FormInstance<frmCaidaTension>::ifLoaded();
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(runState.AvisoCaidaTension);
  EXPECT_EQ(first->windowTitle(), "Info");
  EXPECT_FALSE(first->isModal());
  EXPECT_TRUE(first->windowFlags() & Qt::WindowCloseButtonHint);

  // The user closes it; a check without a new arming shows nothing.
  first->close();
  warnOfVoltageDrop();
  EXPECT_FALSE(first->isVisible());

  // Armed again: the same window comes back, one only.
  runState.AvisoCaidaTension = true;
  // Both calls share one arming: the first shows the window and clears the flag, the second finds
  // it cleared.
  warnOfVoltageDrop();
  warnOfVoltageDrop();
  EXPECT_EQ(FormInstance<frmCaidaTension>::ifLoaded(), first);
  EXPECT_TRUE(first->isVisible());
  // topLevelWidgets lists hidden windows too, so a second instance would be counted even if it had
  // not been shown.
  int windows = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<frmCaidaTension*>(w)) ++windows;
  EXPECT_EQ(windows, 1);
}

TEST_F(LimitsWindowTest, ShowsTheHeadingAndTheRegulatoryLimits) {
  showFrmCaidaTension();
  frmCaidaTension& window = FormInstance<frmCaidaTension>::get();
  QStringList texts;
  for (QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  // QStringList::contains compares whole strings, so each text must equal one label exactly. The
  // two spellings of the partial-meters text are both expected, one in the VUV rows and the other
  // in the DI rows.
  for (const char* expected :
       {"ATENCIÓN, SE HA SUPERADO LA CAÍDA DE TENSIÓN",
        "Límites reglamentarios de las caídas de tensión en las instalaciones",
        "Centralizaciones parciales de contadores", "Centralitzaciones parciales de cotadores",
        "No existe VUV", "6,5 %", "Instalaciones industriales (trafo AT/BT)"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
  auto* heading = control<QLabel>(&window, "lbAtencion");
  EXPECT_TRUE(heading->styleSheet().contains("255, 0, 0"));
}

// The table, cell by cell: the header, then each limit beside what it feeds
// and the part of the installation whose rows it spans.
TEST_F(LimitsWindowTest, TheTableShowsEveryLimitInItsRow) {
  // The window is not shown here: the grid is read from the layout, which must be complete without
  // showing it.
  frmCaidaTension& window = FormInstance<frmCaidaTension>::get();
  auto* table = control<QFrame>(&window, "Tabla");
  ASSERT_NE(table, nullptr);
  auto* grid = qobject_cast<QGridLayout*>(table->layout());
  ASSERT_NE(grid, nullptr);
  // The label at each cell, and how many grid rows it spans.
  struct Cell {
    QString text;
    // A cell covers the grid rows from row up to, but not including, row + rows.
    int row, rows;
  };
  // Keyed by grid column: 0 is the part of the installation, 1 what the line feeds, 2 the limit.
  std::map<int, std::vector<Cell>> byColumn;
  for (int i = 0; i < grid->count(); ++i) {
    // widget() is null for a spacer or a nested layout, and qobject_cast passes that null on, so
    // such items are skipped like widgets of other kinds.
    auto* label = qobject_cast<QLabel*>(grid->itemAt(i)->widget());
    if (!label) continue;
    int row, column, rows, columns;
    grid->getItemPosition(i, &row, &column, &rows, &columns);
    EXPECT_EQ(columns, 1) << label->text().toStdString();
    byColumn[column].push_back({label->text(), row, rows});
  }
  // Looks a row up by the span that covers it, so one tall label answers for several rows. A cell
  // at row 1 spanning 3 is returned for rows 1, 2 and 3, but not for 4.
  auto at = [&](int column, int row) {
    for (const Cell& c : byColumn[column])
      if (row >= c.row && row < c.row + c.rows) return c.text;
    return QStringLiteral("(nothing)");
  };
  // Column 1 has a label in each table row, so it leads the walk. Its cells come in the order they
  // were added to the layout, and the comparison below depends on that order.
  QStringList shown;
  for (const Cell& c : byColumn[1])
    shown << at(0, c.row) + QStringLiteral(" | ") + c.text + QStringLiteral(" | ") + at(2, c.row);
  const char* const vuv = "VUV:\n(Línea General de Alimentación)";
  const char* const di = "DI:\n(Derivación Individual)";
  const char* const inner = "Circuitos interiores";
  const char* const industry = "Instalaciones industriales (trafo AT/BT)";
  const struct {
    const char *part, *feeds, *limit;
  } rows[] = {
      {"Parte de la instalación",
       "Para alimentar a:", "Caída de tensión máxima en % de la tensión de suministro"},
      {vuv, "Suministros de un único usuario", "No existe VUV"},
      {vuv, "Contadores totalmente concentrados", "0,5 %"},
      {vuv, "Centralitzaciones parciales de cotadores", "1 %"},
      {di, "Suministros de un único usuario", "1,5 %"},
      {di, "Contadores totalmente concentrados", "1 %"},
      {di, "Centralizaciones parciales de contadores", "0,5 %"},
      {inner, "Circuitos interiores en viviendas", "3 %"},
      {inner, "Circuitos de iluminación que no sean viviendas", "3 %"},
      {inner, "Circuitos de fuerza que no sean viviendas", "5 %"},
      {industry, "Circuitos de iluminación", "4,5 %"},
      {industry, "Otros usos", "6,5 %"},
  };
  QStringList expected;
  for (const auto& r : rows)
    expected << QString::fromUtf8(r.part) + QStringLiteral(" | ") + QString::fromUtf8(r.feeds) +
                    QStringLiteral(" | ") + QString::fromUtf8(r.limit);
  EXPECT_EQ(shown, expected);
  // The limits stand centred in their column.
  for (const Cell& c : byColumn[2])
    if (c.row > 0) {
      // Cell keeps the text but not the label, so the label is fetched again by its first row. Row
      // 0, the header, is exempt.
      auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(c.row, 2)->widget());
      EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << c.text.toStdString();
    }
}

// Gives each test a current directory that holds one valid picture, so that a bare file name in
// the settings can be found there.
class LogoTest : public EditorTest {
 protected:
  TempProgramFolder folder;
  void SetUp() override {
    EditorTest::SetUp();
    QDir::setCurrent(folder.path());
    // The tests ask whether a pixmap is null and do not look at its pixels, so a small plain
    // picture is enough. save() picks the PNG format from the file suffix.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(folder.file("logo.png"));
    runState.NuevoProyecto = true;
  }
};

TEST_F(LogoTest, BlankSettingHidesItsImageAndAnEmptyLinkGivesNoHandCursor) {
  appSettings().RutaLogo1 = QStringLiteral("logo.png");
  // A path of blanks counts as no path: the image is hidden and no box appears, unlike a path that
  // names an absent file.
  appSettings().RutaLogo2 = QStringLiteral("   ");
  appSettings().RutaLogo3 = QStringLiteral("logo.png");
  appSettings().EnlaceLogo1 = QStringLiteral("http://www.example.es");
  // A scheme with nothing after it counts as no link, although the text is not empty.
  appSettings().EnlaceLogo3 = QStringLiteral("http://");
  frmVuvInicial& b = openBoard();
  EXPECT_TRUE(boxes.shown.empty());
  auto* first = control<QLabel>(&b, "Imagen(0)");
  auto* second = control<QLabel>(&b, "Imagen(1)");
  auto* third = control<QLabel>(&b, "Imagen(2)");
  // isVisibleTo tells whether the label would show if the board did, so the result does not hang
  // on the board being on screen.
  EXPECT_TRUE(first->isVisibleTo(&b));
  EXPECT_FALSE(first->pixmap().isNull());
  EXPECT_FALSE(second->isVisibleTo(&b));
  EXPECT_TRUE(third->isVisibleTo(&b));

  // The index is the one in the control's name, one less than the number in the setting: 0 goes
  // with EnlaceLogo1 and 2 with EnlaceLogo3.
  b.Imagen_MouseMove(0);
  EXPECT_EQ(first->toolTip(), "http://www.example.es");
  EXPECT_EQ(first->cursor().shape(), Qt::PointingHandCursor);
  b.Imagen_MouseMove(2);
  EXPECT_EQ(third->toolTip(), "");
  EXPECT_NE(third->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(LogoTest, AMissingPictureLeavesItsFrameEmptyAndIsNamedOncePerRun) {
  appSettings().RutaLogo1 = QStringLiteral("logo.png");
  appSettings().RutaLogo2 = QStringLiteral("missing.png");
  appSettings().RutaLogo3 = QStringLiteral("logo.png");
  configure(0, 0, 0, 0, 2);
  frmVuvInicial& b = openBoard();
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The box must give the full path in the platform's separators, though the setting holds a bare
  // file name.
  EXPECT_TRUE(boxes.shown[0].text.contains(QDir::toNativeSeparators(folder.file("missing.png"))))
      << boxes.shown[0].text.toStdString();
  EXPECT_FALSE(boxes.shown[0].text.contains("53"));
  EXPECT_EQ(Msg::iconOf(boxes.shown[0].style), Msg::Exclamation);
  // Its frame stays, empty; the other logos are loaded.
  EXPECT_FALSE(control<QLabel>(&b, "Imagen(0)")->pixmap().isNull());
  EXPECT_TRUE(control<QLabel>(&b, "Imagen(1)")->isVisibleTo(&b));
  EXPECT_TRUE(control<QLabel>(&b, "Imagen(1)")->pixmap().isNull());
  EXPECT_FALSE(control<QLabel>(&b, "Imagen(2)")->pixmap().isNull());
  // The rest of the opening went on.
  EXPECT_TRUE(head("cmdCGP")->isEnabled());
  EXPECT_FALSE(head("cmdIGM")->isEnabled());
  EXPECT_EQ(control<QGroupBox>(&b, "Frame2")->title(), "1/1");

  // Opening the board again says nothing more.
  unloadEditorWindows();
  frmVuvInicial& again = openBoard();
  // The record is not cleared between the two openings, so a count still at 1 means that the
  // second added no box.
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(control<QLabel>(&again, "Imagen(1)")->pixmap().isNull());
}

// The pictures that the start-up's config.ini names ship in the program
// folder: with them the board opens without a box and shows both.
TEST_F(LogoTest, TheDefaultPicturesShipInTheProgramFolder) {
  const QDir shipped(QStringLiteral(VELMORA_PROGRAM_DIR));
  for (const char* name : {"Fenwax.jpg", "Morvex.jpg"}) {
    SCOPED_TRACE(name);
    const QString file = shipped.filePath(QLatin1String(name));
    ASSERT_TRUE(QFile::exists(file));
    // Loading the file shows that it decodes as a picture, which its existence alone would not.
    EXPECT_FALSE(QImage(file).isNull());
    // QFile::copy does not overwrite, so the temporary folder must not hold these names yet.
    ASSERT_TRUE(QFile::copy(file, folder.file(QLatin1String(name))));
  }
  appSettings().RutaLogo1 = QStringLiteral("Fenwax.jpg");
  appSettings().RutaLogo2.clear();
  appSettings().RutaLogo3 = QStringLiteral("Morvex.jpg");
  frmVuvInicial& b = openBoard();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(control<QLabel>(&b, "Imagen(0)")->pixmap().isNull());
  EXPECT_FALSE(control<QLabel>(&b, "Imagen(2)")->pixmap().isNull());
}

}  // namespace
