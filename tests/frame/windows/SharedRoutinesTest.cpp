/*
 * Exercises the progress window, the loader that turns a query into grid rows, the wheel handler
 * and the file and folder dialogs. The progress tests work on one window reached through
 * FormularioProgreso, so a report must be started before it can be stepped or closed. The grid
 * tests get a new folder, database and grid per test and load through a callback that runs the
 * query. The dialog tests queue their action on the event loop first, because the call that opens
 * the dialog does not return until the dialog is closed.
 */
#include "frame/Connections.h"
#include "frame/windows/CargarDatos.h"
#include "frame/windows/DialogAPI.h"
#include "frame/windows/frmPorcent.h"
#include "platform/AppError.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

namespace {

// --- progress window -------------------------------------------------------

struct ProgressGuard {
  // A failed ASSERT leaves the test early with its report still open; closing it here keeps it out
  // of the next test. The check matters because CerrarProgreso throws AppError when no report is
  // open, and an exception leaving a destructor ends the program.
  ~ProgressGuard() {
    if (FormularioProgreso()) CerrarProgreso();
  }
};

TEST(ProgressWindow, OpensAtZeroWithOrWithoutATitleBar) {
  ProgressGuard guard;
  IniciarProgreso(6, QString());
  frmPorcent* f = FormularioProgreso();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
  // Whole-number division: the window is 80 pixels high and 371 wide.
  EXPECT_EQ(f->height(), 1200 / 15);
  EXPECT_EQ(f->width(), 5565 / 15);
  // The opening text has a space before the sign, while the texts written by steps ("33%") have
  // none. Both are compared exactly.
  EXPECT_EQ(f->Porcent->text(), "0 %");
  EXPECT_EQ(f->lbComentario->text(), ".");
  EXPECT_EQ(f->BarraProgreso->value(), 0);
  EXPECT_EQ(f->BarraProgreso->maximum(), 6);
  CerrarProgreso();
  // FormularioProgreso gives null between reports, so the pointer is fetched again after the next
  // IniciarProgreso.
  EXPECT_EQ(FormularioProgreso(), nullptr);

  IniciarProgreso(3, "Grabación");
  f = FormularioProgreso();
  EXPECT_EQ(f->windowTitle(), "Grabación");
  EXPECT_FALSE(f->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(f->windowFlags() & Qt::WindowTitleHint);
}

TEST(ProgressWindow, PercentagesAndAStepPastTheMaximumFails) {
  ProgressGuard guard;
  IniciarProgreso(3, "x");
  // Percentages are rounded to the nearest whole number, not cut: step 2 of 3 is 66.7 and shows as
  // 67%.
  const char* expected[] = {"33%", "67%", "100%"};
  for (int i = 0; i < 3; ++i) {
    AvanzarProgreso(QString("paso %1").arg(i));
    EXPECT_EQ(FormularioProgreso()->Porcent->text(), expected[i]);
  }
  // A fourth step of three throws and leaves percentage, comment and bar as the third step set
  // them. That step's comment is "paso 2" because the loop counts from 0.
  EXPECT_THROW(AvanzarProgreso("de más"), AppError);
  EXPECT_EQ(FormularioProgreso()->Porcent->text(), "100%");
  EXPECT_EQ(FormularioProgreso()->lbComentario->text(), "paso 2");
  EXPECT_EQ(FormularioProgreso()->BarraProgreso->value(), 3);
  CerrarProgreso();
  // With no report open, both stepping and closing throw instead of being ignored.
  EXPECT_THROW(AvanzarProgreso("sin ventana"), AppError);
  EXPECT_THROW(CerrarProgreso(), AppError);
}

// The window is kept between reports: a report after a finished one (with a
// title, every step taken) opens as a new window would, and closing hides it.
TEST(ProgressWindow, ASecondReportOpensAsANewWindowWould) {
  ProgressGuard guard;
  IniciarProgreso(3, "Grabación del Proyecto VUV 1");
  frmPorcent* first = FormularioProgreso();
  for (int i = 0; i < 3; ++i) AvanzarProgreso(QString("paso %1").arg(i));
  CerrarProgreso();
  // The pointer may still be used here because closing hides the window and does not delete it.
  EXPECT_FALSE(first->isVisible());

  IniciarProgreso(4, QString());
  frmPorcent* f = FormularioProgreso();
  ASSERT_NE(f, nullptr);
  // It is the same object, so whatever the first report changed could carry over: title, window
  // flags, size, texts, bar value and maximum. The checks below go through each of them.
  EXPECT_EQ(f, first);
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(f->windowFlags() & Qt::WindowTitleHint);
  EXPECT_EQ(f->windowTitle(), "");
  EXPECT_EQ(f->height(), 1200 / 15);
  EXPECT_EQ(f->width(), 5565 / 15);
  EXPECT_EQ(f->Porcent->text(), "0 %");
  EXPECT_EQ(f->lbComentario->text(), ".");
  EXPECT_EQ(f->BarraProgreso->value(), 0);
  EXPECT_EQ(f->BarraProgreso->maximum(), 4);
  AvanzarProgreso("uno");
  // One step of 4 is 25%; a maximum left over from the first report would give 33%.
  EXPECT_EQ(f->Porcent->text(), "25%");
  EXPECT_EQ(f->lbComentario->text(), "uno");
  CerrarProgreso();

  // A title after an untitled report checks the flags in the other direction: the frame and the
  // title bar have to come back.
  IniciarProgreso(2, "Grabación del Proyecto VUV 2");
  f = FormularioProgreso();
  EXPECT_EQ(f->windowTitle(), "Grabación del Proyecto VUV 2");
  EXPECT_FALSE(f->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(f->windowFlags() & Qt::WindowTitleHint);
  EXPECT_EQ(f->Porcent->text(), "0 %");
  EXPECT_EQ(f->BarraProgreso->maximum(), 2);
}

// The percentage as each repaint of the window draws it.
class PaintedTexts : public QObject {
 public:
  QStringList texts;

 protected:
  // A filter sees the event before the window does, so this is the text about to be drawn.
  // Returning false lets the window go on and paint. The cast is unchecked, so the filter may only
  // be installed on a frmPorcent.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) texts << static_cast<frmPorcent*>(watched)->Porcent->text();
    return false;
  }
};

// Steps quicker than the screen's frames are not each repainted, but the
// last one always is, before the routine goes on.
TEST(ProgressWindow, QuickStepsRepaintAtMostOncePerFrameAndAlwaysTheLast) {
  ProgressGuard guard;
  constexpr int kSteps = 400;
  IniciarProgreso(kSteps, "Grabación");
  // Delivers the repaints still pending from the opening before the filter is installed, so that
  // the list begins with the first step.
  QCoreApplication::processEvents();
  PaintedTexts painted;
  FormularioProgreso()->installEventFilter(&painted);
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kSteps; ++i) AvanzarProgreso(QString("paso %1").arg(i));
  // A 40 ms run gives 40 / 16 + 2 = 4 frames, hence at most 8 paint events below. The 2 leaves
  // room for the part of a frame lost in the division and for the repaint of the last step.
  const qint64 frames = timer.elapsed() / 16 + 2;
  ASSERT_FALSE(painted.texts.isEmpty());
  // (the offscreen platform delivers each repaint as two paint events)
  EXPECT_LE(painted.texts.size(), 2 * frames) << painted.texts.join(" ").toStdString();
  // Step 1 of 400 is 0.25%, which rounds to "0%". Having no space, it is the text of a step and
  // not the "0 %" of the opening.
  EXPECT_EQ(painted.texts.front(), "0%");
  EXPECT_EQ(painted.texts.back(), "100%");
}

// --- grid filler -----------------------------------------------------------

class GridTest : public ::testing::Test {
 protected:
  // ConexionLocal gives the same connection at each call, so it is pointed at this test's own
  // database before any query runs.
  void SetUp() override {
    ConexionLocal().openSqlite(folder.localDatabase());
    ConexionLocal().execute("CREATE TABLE t (num INTEGER, nombre TEXT, importe DOUBLE)");
  }
  // Fills the grid with a query of the local database.
  void fill(const QString& sql, const QVariantList& values) {
    // CargarDatos receives no SQL, only a function that returns the records and fills in the
    // column names. The query therefore runs inside CargarDatos, and so does the failure of a bad
    // one.
    CargarDatos([&](QStringList& names) { return ConexionLocal().select(sql, values, names); },
                &grid);
  }
  // QTableWidget gives a null item both for a cell never filled and for one outside the grid. Both
  // read as empty text here, so rows that no longer exist can be asked for.
  QString cell(int r, int c) {
    const QTableWidgetItem* item = grid.item(r, c);
    return item ? item->text() : QString();
  }
  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  ScriptedBoxes boxes;
  QTableWidget grid;
};

TEST_F(GridTest, RecordsFillRowsBetweenTheHeaderAndAClosingZeroRow) {
  Connection& db = ConexionLocal();
  db.execute("INSERT INTO t VALUES (1, 'Ana', 12.5), (2, 'Bea', 3), (3, 'Cèlia', 0.25)");
  fill("SELECT num, nombre, importe FROM t WHERE num >= ? ORDER BY num", {1});
  // Three records, the row of column names and the closing row make 5. The names are ordinary
  // cells of row 0, not the header of the QTableWidget.
  EXPECT_EQ(grid.rowCount(), 5);
  EXPECT_EQ(grid.columnCount(), 3);
  EXPECT_EQ(cell(0, 0), "num");
  EXPECT_EQ(cell(0, 2), "importe");
  EXPECT_TRUE(grid.item(0, 0)->font().bold());
  EXPECT_EQ(cell(1, 1), "Ana");
  // Numbers are shown with a decimal comma.
  EXPECT_EQ(cell(1, 2), "12,5");
  EXPECT_EQ(cell(3, 1), "Cèlia");
  EXPECT_EQ(cell(3, 2), "0,25");
  EXPECT_EQ(cell(4, 0), "0");
  EXPECT_EQ(cell(4, 1), "");
  // The current row is the last record, not the closing row 4.
  EXPECT_EQ(grid.currentRow(), 3);
  EXPECT_EQ(grid.columnWidth(2), 2940 / 15);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GridTest, NoRecordsOrABadQueryLeaveTwoRowsAndNoBox) {
  struct Case {
    const char* sql;
    int columns;
    const char* header;  // second header cell
  };
  const Case cases[] = {{"SELECT num, nombre FROM t WHERE num = ?", 2, "nombre"},
                        {"SELECT nothing FROM nowhere WHERE 1 = ?", 2, ""}};
  for (const Case& c : cases) {
    // Leaves a larger grid with old text in row 5, so a load that only wrote over the first rows
    // would be noticed.
    grid.setRowCount(9);
    grid.setColumnCount(2);
    grid.setItem(5, 1, new QTableWidgetItem("old"));
    fill(c.sql, {7});
    EXPECT_EQ(grid.rowCount(), 2) << c.sql;
    EXPECT_EQ(grid.columnCount(), c.columns) << c.sql;
    EXPECT_EQ(cell(1, 0), "0") << c.sql;
    // The failing query has no column names to offer, so its header cell is empty where the query
    // without records still shows "nombre".
    EXPECT_EQ(cell(0, 1), c.header) << c.sql;
    EXPECT_EQ(cell(5, 1), "") << c.sql;
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GridTest, ANullValueLeavesItsCellEmptyAndIsReportedOnce) {
  ConexionLocal().execute("INSERT INTO t VALUES (1, NULL, NULL), (2, 'Bea', 1)");
  fill("SELECT * FROM t ORDER BY num", {});
  EXPECT_EQ(cell(1, 1), "");
  EXPECT_EQ(cell(2, 1), "Bea");
  // The first record holds two nulls, yet there is one box. The load also goes on after them,
  // since the second record is in the grid.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "CargarDatos");
  EXPECT_EQ(boxes.shown[0].text, "Se ha producido el siguiente error:\n94, Uso no válido de Null");
}

// A drag with the left button on the viewport, as the mouse gives it.
void drag(QWidget* viewport, QPoint from, QPoint to) {
  // The two button arguments differ: one is the button that changed, the other those held down
  // after the event. A move has no changed button, and a release no longer counts the left one as
  // held. sendEvent delivers at once, so callers can check widths right after a drag.
  const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButton button,
                               Qt::MouseButtons held) {
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  // A drag of 60 pixels passes through 15, 30, 45 and 60, so the last move lies exactly on the end
  // point.
  for (int step = 1; step <= 4; ++step)
    send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

TEST_F(GridTest, DraggingAColumnBorderInTheHeaderRowResizesTheColumn) {
  ConexionLocal().execute("INSERT INTO t VALUES (1, 'Ana', 12.5), (2, 'Bea', 3)");
  grid.resize(600, 200);
  grid.show();
  // Loading twice does not stack two handlers on the grid.
  for (int load = 0; load < 2; ++load) fill("SELECT * FROM t ORDER BY num", {});
  QWidget* viewport = grid.viewport();
  const int y = grid.rowViewportPosition(0) + grid.rowHeight(0) / 2;
  // A point one pixel inside the right edge of the column. It is worked out at each call, because
  // the edge moves with every resize.
  const auto border = [&](int column) {
    return QPoint(grid.columnViewportPosition(column) + grid.columnWidth(column) - 1, y);
  };
  const int nameWidth = grid.columnWidth(1), amountWidth = grid.columnWidth(2);

  drag(viewport, border(1), border(1) + QPoint(60, 0));
  EXPECT_EQ(grid.columnWidth(1), nameWidth + 60);
  EXPECT_EQ(grid.columnWidth(2), amountWidth);
  // The second drag starts from the widened column: 60 wider, then 30 back, leaves 30.
  drag(viewport, border(1), border(1) - QPoint(30, 0));
  EXPECT_EQ(grid.columnWidth(1), nameWidth + 30);
  // The same drag over a record's row or in the middle of a header cell
  // selects, it does not resize.
  const int recordY = grid.rowViewportPosition(1) + grid.rowHeight(1) / 2;
  // Same x as the border of column 2, but at the height of a record.
  drag(viewport, QPoint(border(2).x(), recordY), QPoint(border(2).x() + 50, recordY));
  const QPoint inside(grid.columnViewportPosition(2) + grid.columnWidth(2) / 2, y);
  drag(viewport, inside, inside + QPoint(50, 0));
  EXPECT_EQ(grid.columnWidth(2), amountWidth);
  // Loading again sets the widths anew.
  fill("SELECT * FROM t ORDER BY num", {});
  EXPECT_EQ(grid.columnWidth(1), nameWidth);
}

// --- wheel scrolling -------------------------------------------------------

TEST(WheelScrolling, EachWheelMessageScrollsOneLine) {
  // With 200 rows in a grid 200 pixels high the bar has room to move both ways from 50. The table
  // scrolls by rows, so one unit of the bar is one line.
  QTableWidget grid(200, 3);
  grid.resize(300, 200);
  grid.show();
  ActivarRuedaRaton(&grid);
  QScrollBar* bar = grid.verticalScrollBar();
  bar->setValue(50);
  struct Case {
    int delta;
    int expected;
  };
  // Towards the user (negative) one line down; away one line up; three
  // notches at once still one line.
  const Case cases[] = {{-120, 51}, {-360, 52}, {120, 51}, {360, 50}};
  for (const Case& c : cases) {
    const QPointF at(10, 10);
    QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, c.delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &wheel);
    EXPECT_EQ(bar->value(), c.expected) << c.delta;
  }
}

// --- dialogs ---------------------------------------------------------------

// Acts on the modal dialog once it is up.
void whenDialogOpens(std::function<void(QFileDialog*)> act) {
  // The timer fires only when an event loop runs, and that is the dialog's own loop. This must
  // therefore be called before the routine that opens the dialog.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
    }
    ASSERT_NE(dialog, nullptr);
    act(dialog);
  });
}

TEST(Dialogs, FiltersComeFromDescriptionAndPatternPairs) {
  // Built from a QChar because a null written inside a literal would end the text there.
  const QString zero(QChar(0));
  struct Case {
    QString filter;
    QStringList expected;
  };
  // Descriptions and patterns alternate, parted by null characters. A description that already
  // shows its pattern is kept as it is; otherwise the pattern is added in brackets, its semicolons
  // turned into spaces. The two nulls at the end add no further filter.
  const Case cases[] = {
      {"Adobe PDF (*.pdf)" + zero + "*.pdf", {"Adobe PDF (*.pdf)"}},
      {"Imágenes" + zero + "*.png;*.jpg" + zero + "Todos" + zero + "*.*" + zero + zero,
       {"Imágenes (*.png *.jpg)", "Todos (*.*)"}},
      {QString(), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(fileDialogFilters(c.filter), c.expected);
}

TEST(Dialogs, CancellingGivesAnEmptyTextAndShowsNothing) {
  ScriptedBoxes boxes;
  whenDialogOpens([](QFileDialog* d) {
    EXPECT_EQ(d->windowTitle(), "Seleccionar Archivo ...");
    d->reject();
  });
  EXPECT_EQ(SeleccionarArchivo("Seleccionar Archivo ...",
                               "Adobe PDF (*.pdf)" + QString(QChar(0)) + "*.pdf", ""),
            "");
  whenDialogOpens([](QFileDialog* d) { d->reject(); });
  EXPECT_EQ(SeleccionarCarpeta("Seleccione la carpeta donde guardará los documentos ..."), "");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(Dialogs, ANewFileNameIsReturnedOnceItsCreationIsConfirmed) {
  TempProgramFolder folder;
  // The routine gets no folder, so the dialog is expected in the current one. Canonical paths are
  // compared because a temporary folder may be reached through a link.
  QDir::setCurrent(folder.path());
  const QString wanted = folder.file("nuevo.pdf");
  ScriptedBoxes boxes;
  // The answer has to wait in the queue beforehand, since the question is asked while accept is
  // still running.
  boxes.queue(Msg::Yes);
  whenDialogOpens([wanted](QFileDialog* d) {
    EXPECT_EQ(QDir(d->directory()).canonicalPath(), QDir(QDir::currentPath()).canonicalPath());
    d->selectFile(wanted);
    // QFileDialog makes accept protected, while in QDialog it is public. The call is virtual, so
    // the version of QFileDialog still runs.
    static_cast<QDialog*>(d)->accept();
  });
  EXPECT_EQ(SeleccionarArchivo("Abrir", "Adobe PDF (*.pdf)" + QString(QChar(0)) + "*.pdf", ""),
            wanted);
  ASSERT_EQ(boxes.shown.size(), 1u);
  // Confirming yields only the name; the file itself is not created.
  EXPECT_FALSE(QFileInfo::exists(wanted));

  whenDialogOpens([&folder](QFileDialog* d) {
    d->selectFile(folder.path());
    static_cast<QDialog*>(d)->accept();
  });
  EXPECT_EQ(SeleccionarCarpeta("Carpeta", folder.path()), QDir::toNativeSeparators(folder.path()));
}

}  // namespace
