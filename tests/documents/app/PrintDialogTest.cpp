/*
 * Drives the print dialog from the main window's print command to the PDF files or printer output
 * it leaves, checking messages, page numbers, run state and database rows. A test stores projects,
 * opens the dialog, selects rows and clicks a button. The click returns when the run has ended, so
 * whatever must happen meanwhile is armed beforehand: a timer that answers the folder picker, a
 * factory that turns the default printer into numbered PDF files, or a RunWatch callback that asks
 * for a close. documentRun() outlives a single test, so the fixture resets it before and after.
 */
#include "DocumentFixture.h"
#include "app/MDIfrmMenu.h"
#include "documents/DocumentRun.h"
#include "documents/SiteMapPage.h"
#include "documents/TechnicalReportRows.h"
#include "documents/printing/DefaultPrinter.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "documents/windows/DocumentsWindows.h"
#include "documents/windows/frmImprimir.h"
#include "frame/Connections.h"
#include "frame/windows/MainWindow.h"
#include "frame/windows/frmPorcent.h"
#include "platform/FormInstance.h"
#include "records/windows/ProjectList.h"
#include "store/DatosProyecto.h"
#include "support/Controls.h"
#include "support/LargePictures.h"
#include "support/Processes.h"
#include "support/SmallDisk.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <map>
#include <vector>

namespace {

// Answers the folder picker once it is up: a folder, or cancel (empty).
void whenFolderPickerOpens(const QString& folder) {
  // Must be armed before the click: the picker blocks the caller in its own event loop, and the
  // zero timer fires inside that loop.
  QTimer::singleShot(0, [folder] {
    QFileDialog* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
    // A failed assertion here leaves the lambda, not the test that armed it.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Seleccione la carpeta donde guardará los documentos ...");
    if (folder.isEmpty()) {
      dialog->reject();
      return;
    }
    dialog->selectFile(folder);
    // accept() is protected in QFileDialog and public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
  });
}

// Each report sent to the default printer lands in its own numbered PDF file.
class NumberedPdfPrinter {
 public:
  // The factory captures this, so the object must stay alive and in place while it is installed;
  // the destructor puts the earlier factory back. Each call adds one name to files before the
  // printer exists, with the number padded to two digits: the first is print-01.pdf. The size of
  // files is therefore the number of printers asked for.
  explicit NumberedPdfPrinter(QString folder) : folder_(std::move(folder)) {
    previous_ = setDefaultPrinterFactory([this] {
      files << QStringLiteral("%1/print-%2.pdf")
                   .arg(folder_)
                   .arg(files.size() + 1, 2, 10, QLatin1Char('0'));
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(files.last());
      return printer;
    });
  }
  ~NumberedPdfPrinter() { setDefaultPrinterFactory(previous_); }
  QStringList files;

 private:
  QString folder_;
  PrinterFactory previous_;
};

// Solid red, so that redArea can find the picture again on a rendered page.
void writePicture(const QString& path, int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(path));
}

// A red photo of `width` × `height` pixels upright, stored on its side as a
// camera stores it, with the EXIF orientation that turns it upright (6: a
// quarter turn clockwise).
void writeTurnedPhoto(const QString& path, int width, int height) {
  // Width and height change places on purpose: a photo of 1000 × 4000 upright is stored as 4000 ×
  // 1000, and the quarter turn brings it back.
  QImage stored(height, width, QImage::Format_RGB32);
  stored.fill(Qt::red);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  ASSERT_TRUE(stored.save(&buffer, "JPG"));
  // Big-endian TIFF header, one IFD entry: Orientation (0x0112), SHORT, 1, 6.
  const QByteArray exif = QByteArray("Exif\0\0", 6) + QByteArray(
                                                          "MM\0\x2a\0\0\0\x08"
                                                          "\0\x01"
                                                          "\x01\x12\0\x03\0\0\0\x01\0\x06\0\0"
                                                          "\0\0\0\0",
                                                          26);
  // An APP1 segment: the marker, then a big-endian length that counts its own two bytes but not
  // the marker. The Exif block is 6 + 26 = 32 bytes, so the length is 34, written as 00 22.
  QByteArray segment("\xff\xe1", 2);
  segment.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xff));
  segment += exif;
  // Offset 2 is just behind the two-byte start-of-image marker, ahead of the segments that Qt
  // wrote.
  jpeg.insert(2, segment);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(jpeg);
}

// On a real display: the window manager is asked to close the window (as its
// close button or Alt+F4 do), and the request is waited for until it has
// reached the window.
void windowManagerClose(QWidget& window) {
  // Notes the close event and returns false, so that the window still handles it as usual.
  struct CloseSeen : QObject {
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Close) seen = true;
      return false;
    }
  } close;
  window.installEventFilter(&close);
  // Eight hexadecimal digits padded with zeros, the form in which wmctrl lists window ids. The
  // pattern below is anchored at the line start and ends in a space, so that it matches a whole id
  // and not part of a title.
  const QString id = QStringLiteral("0x%1").arg(window.winId(), 8, 16, QLatin1Char('0'));
  QElapsedTimer clock;
  clock.start();
  // The window manager must have taken the window in first.
  while (clock.elapsed() < 5000 &&
         runProcess("sh", {"-c", QStringLiteral("wmctrl -l | grep -qi '^%1 '").arg(id)}).exitCode !=
             0)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  // The exit code tells just that the request was sent. It comes back as an event, which is why
  // the loop below keeps turning the program's event loop, for five seconds at most.
  EXPECT_EQ(runProcess("wmctrl", {"-i", "-c", id}).exitCode, 0) << "wmctrl could not ask";
  clock.restart();
  while (!close.seen && clock.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(close.seen) << "the window manager's close did not reach the window";
  // The filter is a local object, so it is taken off before it goes out of scope.
  window.removeEventFilter(&close);
}

// Fixture for the dialog's tests: a started program with its main window open and a document
// database in the program's folder. The folder and the scripted message boxes come from the base
// class, which is built first, so db can take the folder in its initialiser.
class PrintDialog : public StartedProgramTest {
 protected:
  PrintDialog() {
    // The member initialisers have run by now: the database exists before the main window opens,
    // and the nullptr given to menu does not overwrite this value.
    menu = &openMainWindow();
    documentRun() = DocumentRun();
  }
  // The body runs before the members are destroyed, so the windows go while the database and the
  // output folder still exist. It also clears away a dialog that a failed assertion left open.
  ~PrintDialog() override {
    FormInstance<frmImprimir>::unload();
    FormInstance<frmRptImprimirEsquema>::unload();
    FormInstance<frmRptImprimirEsquema2>::unload();
    FormInstance<frmRptImprimirEsquema3>::unload();
    FormInstance<frmRptImprimirMemoria>::unload();
    documentRun() = DocumentRun();
  }

  // The number of meters decides how many diagram sheets a project gets: in these tests 1 and 18
  // give one sheet, 19 gives two and 37 gives three. The two maps set fields of the project's
  // general row and of its second row.
  void storeProject(int n, int meters, const QVariantMap& general = {},
                    const QVariantMap& second = {}) {
    db.addProject(n, general, second);
    for (int i = 0; i < meters; ++i) db.addBranch(n, 5);
  }
  // Opens the dialog through the main window's print command.
  frmImprimir& open() {
    menu->ImprimirVUV_Click();
    return FormInstance<frmImprimir>::get();
  }
  // Sets the state of each shown row, so a project that is not in the list is deselected as well.
  // Column 0 holds the project number.
  void select(const QList<int>& projects) {
    QTreeView* l = FormInstance<frmImprimir>::get().projectListView();
    for (int i = 0; i < shownRowCount(l); ++i)
      selectRow(l, i, projects.contains(rowCellText(l, i, 0).toInt()));
  }
  // The click returns after the whole run. Deletions put off to the event loop would stay pending
  // here, so they are sent at once and a closed dialog is gone before the next check. A reference
  // obtained from open() must not be used after a click that closes the dialog.
  void click(const char* button) {
    control<QPushButton>(&FormInstance<frmImprimir>::get(), button)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Sorted as text, so 11_1_Esquema.pdf comes before 3_1_Esquema.pdf. Hidden files are left out;
  // the tests that must notice them list the folder themselves with QDir::Hidden.
  QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
  }
  // Joins title, text and style number so that one comparison covers the whole box.
  QString text(const ShownBox& b) {
    return b.title + " | " + b.text + " | " + QString::number(b.style);
  }
  // The end message of a PDF run stopped once `written` were in `folder`.
  static std::string stoppedPdfRun(const QString& folder, const QStringList& written) {
    return ("Se ha detenido la generación de los documentos.\n"
            "Documentos PDF guardados en la carpeta\n" +
            QDir::toNativeSeparators(QDir::cleanPath(folder)) + "\n\n" + written.join('\n'))
        .toStdString();
  }
  // The end message of a printer run stopped once `sent` were printed.
  static std::string stoppedPrinterRun(const QStringList& sent) {
    return ("Se ha detenido la impresión de los documentos.\n"
            "Documentos enviados a la impresora:\n\n" +
            sent.join('\n'))
        .toStdString();
  }

  DocumentDatabase db{folder};
  QTemporaryDir out;
  MDIfrmMenu* menu = nullptr;
};

TEST_F(PrintDialog, OpensDisablingTheMainWindowWithEveryProjectUnselected) {
  // Stored as 9, 3, 7, so the expected 3, 7, 9 shows that the list sorts by number and not by
  // insertion. Project 3 has a null holder field and project 7 lacks its second row; neither may
  // drop out of the list.
  storeProject(9, 0);
  storeProject(3, 0, {{"nomtitular", QVariant()}});
  storeProject(7, 0, {}, {{"-none-", 1}});
  frmImprimir& dialog = open();
  EXPECT_EQ(dialog.windowTitle(), "Imprimir");
  EXPECT_FALSE(menu->isEnabled());
  QTreeView* list = dialog.projectListView();
  QStringList numbers;
  for (int i = 0; i < shownRowCount(list); ++i) numbers << rowCellText(list, i, 0);
  EXPECT_EQ(numbers, (QStringList{"3", "7", "9"}));
  EXPECT_EQ(selectedRowCount(list), 0);
  EXPECT_EQ(rowCellText(list, 1, 2), " ");  // no second row
  EXPECT_EQ(dialog.copias()->text(), "1");
  const std::pair<const char*, const char*> buttons[] = {{"cmdFirmar", "Firmar"},
                                                         {"cmdAceptar", "Impresora"},
                                                         {"cmdPDF", "PDF"},
                                                         {"cmdCancelar", "Cancelar"}};
  for (const auto& [name, caption] : buttons)
    EXPECT_EQ(control<QPushButton>(&dialog, name)->text(), caption);
  click("cmdCancelar");
  EXPECT_FALSE(FormInstance<frmImprimir>::loaded());
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_TRUE(boxes.shown.empty());
}

// The copies field takes digits and backspace only, three at most.
TEST_F(PrintDialog, CopiesFieldTakesDigitsAndBackspaceOnly) {
  frmImprimir& dialog = open();
  QLineEdit* copies = dialog.copias();
  // The cases build on each other, because the text carries over from one key to the next: 1, then
  // 15, back to 1 with the backspace, 12, 123, and the fourth digit is refused. Reordering them
  // changes the expected values.
  struct Case {
    QChar character;
    int key;
    const char* expected;
  } cases[] = {
      {'a', Qt::Key_A, "1"},     {' ', Qt::Key_Space, "1"}, {',', Qt::Key_Comma, "1"},
      {'-', Qt::Key_Minus, "1"}, {'5', Qt::Key_5, "15"},    {'\b', Qt::Key_Backspace, "1"},
      {'2', Qt::Key_2, "12"},    {'3', Qt::Key_3, "123"},   {'4', Qt::Key_4, "123"},
  };
  copies->setFocus();
  // Puts the cursor at the end with nothing selected. With the text selected, the first accepted
  // digit would replace the 1 instead of following it.
  copies->end(false);
  for (const Case& c : cases) {
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString(c.character));
    // Sent straight to the field, so the test does not depend on the window being active on the
    // desktop.
    QCoreApplication::sendEvent(copies, &press);
    EXPECT_EQ(copies->text(), c.expected) << int(c.character.unicode());
  }
}

TEST_F(PrintDialog, RefusesAMissingSelectionOrNoCopiesAndStaysOpen) {
  storeProject(3, 1);
  // Stands in for the default printer so that a run that got past a refusal would leave a name in
  // files.
  NumberedPdfPrinter printer(out.path());
  struct Case {
    const char* button;
    bool selected;
    const char* copies;
    const char* box;
    const char* copiesAfter;
  } cases[] = {
      {"cmdAceptar", false, "1", "Info | No ha seleccionado ningún Proyecto | 16", "1"},
      {"cmdPDF", false, "1", "Info | No ha seleccionado ningún Proyecto | 16", "1"},
      {"cmdFirmar", false, "1", "Error | No ha seleccionat ningún proyecto... | 16", "1"},
      {"cmdFirmar", true, "", "Error | No se ha especificado ningún valor de Copias | 16", "0"},
      {"cmdAceptar", true, "0", "Error | No se ha especificado ningún valor de Copias | 16", "0"},
      {"cmdAceptar", true, "00", "Error | No se ha especificado ningún valor de Copias | 16", "00"},
      {"cmdAceptar", true, "", "Error | No se ha especificado ningún valor de Copias | 16", "0"},
      {"cmdPDF", true, "", "Error | No se ha especificado ningún valor de Copias | 16", "0"},
      {"cmdPDF", true, "0", "Error | No se ha especificado ningún valor de Copias | 16", "0"},
  };
  for (const Case& c : cases) {
    // The dialog of the previous case is still loaded, so selection, copies and boxes are set anew
    // in each round.
    frmImprimir& dialog = open();
    select(c.selected ? QList<int>{3} : QList<int>{});
    dialog.copias()->setText(QString::fromUtf8(c.copies));
    boxes.shown.clear();
    // No answer is armed for the folder picker: the PDF cases must be refused before it opens, or
    // the click would wait in the picker's loop.
    click(c.button);
    ASSERT_EQ(boxes.shown.size(), 1u) << c.button << " '" << c.copies << "'";
    EXPECT_EQ(text(boxes.shown[0]), QString::fromUtf8(c.box));
    // An empty field is turned into 0, while 0 and 00 stay as they were typed.
    EXPECT_EQ(dialog.copias()->text(), QString::fromUtf8(c.copiesAfter));
    EXPECT_TRUE(FormInstance<frmImprimir>::loaded());
    EXPECT_FALSE(menu->isEnabled());
  }
  EXPECT_TRUE(printer.files.isEmpty());
  EXPECT_TRUE(filesIn(out.path()).isEmpty());
}

TEST_F(PrintDialog, CancellingTheFolderPickerProducesNothing) {
  storeProject(3, 1);
  frmImprimir& dialog = open();
  select({3});
  whenFolderPickerOpens(QString());
  click("cmdPDF");
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(FormInstance<frmImprimir>::loaded());
  EXPECT_EQ(selectedRowCount(dialog.projectListView()), 1);
  // Still zero: the run had not reached a project when the picker was cancelled.
  EXPECT_EQ(runState.IdVUV, 0);
}

// Several projects in list order, each with its documents numbered from 1,
// and the site-map page of those whose picture can be used.
TEST_F(PrintDialog, PdfBatchWritesEachProjectsDocumentsAndItsSiteMapPage) {
  const QString picture = out.filePath("plano.png");
  writePicture(picture, 400, 300);
  // Carries a picture's extension but holds text, so it exists and still cannot be used for
  // project 11.
  db.folder().writeText("notas.png", "not a picture");
  storeProject(3, 18, {}, {{"rutaemplaza", picture}});
  storeProject(7, 19, {}, {{"rutaemplaza", QVariant()}});
  storeProject(9, 37, {}, {{"rutaemplaza", out.filePath("missing.png")}});
  storeProject(11, 1, {}, {{"rutaemplaza", db.folder().file("notas.png")}});
  storeProject(12, 1, {}, {{"rutaemplaza", "   "}});
  storeProject(13, 1, {}, {{"rutaemplaza", picture}});  // not selected
  QTemporaryDir target;
  // An older page of the same name must be replaced. The three bytes written here are no PDF, so
  // the page count of 1 checked below can come only from a new file.
  QFile old(target.filePath("3_Emplazamiento.pdf"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();

  frmImprimir& dialog = open();
  select({3, 7, 9, 11, 12});
  // A PDF run writes one copy whatever this says: the second sheet of project 7 is checked below
  // to hold the number 2/8 once, not five times.
  dialog.copias()->setText("5");
  whenFolderPickerOpens(target.path());
  click("cmdPDF");

  // The run ends saying where the documents are and naming each file it
  // wrote, in the order it wrote them.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Imprimir");
  EXPECT_EQ(Msg::iconOf(boxes.shown[0].style), Msg::Information);
  // Projects follow the list, and within a project the diagrams come first, then the report, then
  // the site-map page. Projects 7, 9, 11 and 12 have no usable picture, and the message passes
  // over that without a word.
  EXPECT_EQ(boxes.shown[0].text.toStdString(),
            ("Documentos PDF guardados en la carpeta\n" +
             QDir::toNativeSeparators(QDir::cleanPath(target.path())) +
             "\n\n3_1_Esquema.pdf\n3_2_Memoria.pdf\n3_Emplazamiento.pdf\n7_1_Esquema.pdf\n"
             "7_2_Esquema2.pdf\n7_3_Memoria.pdf\n9_1_Esquema.pdf\n9_2_Esquema2.pdf\n"
             "9_3_Esquema3.pdf\n9_4_Memoria.pdf\n11_1_Esquema.pdf\n11_2_Memoria.pdf\n"
             "12_1_Esquema.pdf\n12_2_Memoria.pdf")
                .toStdString());
  // The same fourteen files as in the message, in text order, which also shows that the unselected
  // project 13 wrote nothing.
  EXPECT_EQ(
      filesIn(target.path()),
      (QStringList{"11_1_Esquema.pdf", "11_2_Memoria.pdf", "12_1_Esquema.pdf", "12_2_Memoria.pdf",
                   "3_1_Esquema.pdf", "3_2_Memoria.pdf", "3_Emplazamiento.pdf", "7_1_Esquema.pdf",
                   "7_2_Esquema2.pdf", "7_3_Memoria.pdf", "9_1_Esquema.pdf", "9_2_Esquema2.pdf",
                   "9_3_Esquema3.pdf", "9_4_Memoria.pdf"}));
  EXPECT_EQ(pdfFacts(target.filePath("3_Emplazamiento.pdf")).pages, 1);
  // Page numbers: 5 fixed pages, the sheets, the pages of lines.
  EXPECT_EQ(pageNumbers(target.filePath("7_2_Esquema2.pdf")), QStringList{"2/8"});
  // Project 9 has 37 meters: 5 fixed pages, 3 diagram sheets and 2 pages of lines make 10, and the
  // report starts at 4, after the sheets.
  EXPECT_EQ(pageNumbers(target.filePath("9_4_Memoria.pdf")).value(0), "4/10");
  EXPECT_FALSE(FormInstance<frmImprimir>::loaded());
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_EQ(runState.IdVUV, 12);
  // Project 12 has a blank path, so the value ends empty and not with the picture that project 3
  // used earlier in the batch.
  EXPECT_EQ(documentRun().RutaEmplazamiento, "");
  EXPECT_EQ(QDir::cleanPath(documentRun().CarpetaDestino), QDir::cleanPath(target.path()));
  // The row with Id 1 follows the batch from project to project, so it ends on the last one.
  EXPECT_EQ(ConexionLocal().scalar("SELECT imprimirVUV FROM imprimir WHERE Id = 1").toInt(), 12);
}

// PDF files written to a disk that fills up: each earlier document stays byte
// for byte, the run names every document it could not write and says why,
// and no half-written file is left.
TEST_F(PrintDialog, AFullDiskKeepsTheEarlierDocumentsAndSaysWhichFailed) {
  // Needs a file system of its own that can be filled; where it cannot be mounted the test is
  // skipped.
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
  // A picture of fine detail, whose page takes more than the room left.
  const QString picture = out.filePath("plano.png");
  {
    QImage detail(300, 300, QImage::Format_RGB32);
    // Pseudo-random pixels hardly compress: 300 × 300 pixels at 3 bytes are about 270,000 bytes,
    // far more than the 8192 left in the second case. The fixed seed gives the same picture on
    // each run. The shift by 8 drops the lowest bits, which repeat after short periods in a
    // generator of this kind.
    quint32 seed = 12345;
    for (int y = 0; y < detail.height(); ++y)
      for (int x = 0; x < detail.width(); ++x) {
        seed = seed * 1103515245u + 12345u;
        detail.setPixel(x, y, seed >> 8);
      }
    ASSERT_TRUE(detail.save(picture));
  }
  storeProject(3, 1, {}, {{"rutaemplaza", picture}});
  const QStringList names{"3_1_Esquema.pdf", "3_2_Memoria.pdf", "3_Emplazamiento.pdf"};
  // A first run with room to spare makes the three documents whose bytes are compared after each
  // failed run.
  open();
  select({3});
  whenFolderPickerOpens(disk.path());
  click("cmdPDF");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(Msg::iconOf(boxes.shown[0].style), Msg::Information);
  EXPECT_TRUE(
      boxes.shown[0].text.endsWith("\n\n3_1_Esquema.pdf\n3_2_Memoria.pdf\n3_Emplazamiento.pdf"))
      << boxes.shown[0].text.toStdString();
  ASSERT_EQ(filesIn(disk.path()), names);
  std::map<QString, QByteArray> before;
  for (const QString& name : names) {
    QFile file(disk.file(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    before[name] = file.readAll();
  }

  const struct {
    const char* name;
    qint64 roomLeft;
  } cases[] = {{"nothing left", 0}, {"a little room left", 8192}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled after the good run, so the new documents would have to replace files that already
    // exist.
    disk.fill(c.roomLeft);
    boxes.shown.clear();
    open();
    select({3});
    whenFolderPickerOpens(disk.path());
    click("cmdPDF");
    // Gives the room back before the checks. An assertion that leaves the test early then does not
    // leave the disk full.
    disk.release();
    // The list must be exactly the three names: a leftover temporary file would add one, a lost
    // document would take one away.
    EXPECT_EQ(filesIn(disk.path()), names);
    for (const QString& name : names) {
      QFile file(disk.file(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), before[name]) << name.toStdString();
    }
    // One box for the whole run, naming all three documents, so the run goes on after the first
    // failure instead of stopping there.
    ASSERT_EQ(boxes.shown.size(), 1u);
    const QString told = text(boxes.shown[0]);
    EXPECT_TRUE(told.startsWith("Imprimir | ")) << told.toStdString();
    for (const QString& name : names)
      EXPECT_TRUE(told.contains(QDir::toNativeSeparators(disk.file(name)) +
                                ": el disco está lleno; se conserva el documento anterior."))
          << told.toStdString();
    EXPECT_FALSE(told.contains("correct")) << told.toStdString();
  }
}

// A site-map picture that cannot be decoded makes no page, as a missing one
// does: the run goes on with every other document and project, keeps an
// earlier page, and its end names the picture once.  A plan scanned at A1
// 300 dpi is read scaled to the page's print resolution and makes its page.
TEST_F(PrintDialog, ASiteMapPictureThatCannotBeReadMakesNoPageAndTheRunGoesOn) {
  const QString plan = out.filePath("plano-a1.png");
  // 9933 × 7016 pixels are about 70 million, some 280 MB if decoded whole at 4 bytes a pixel,
  // which is why the size read matters.
  writeFlatPng(plan, 9933, 7016, 255, 0, 0);
  // Two PNG files cut short: their headers read, their pixels do not.
  const QStringList damaged{out.filePath("cortado.png"), out.filePath("roto.png")};
  writePicture(out.filePath("entero.png"), 400, 300);
  for (const QString& path : damaged) {
    QFile whole(out.filePath("entero.png"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(path);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Half of a valid file: the size can be read from the start of it, but the pixel data breaks
    // off.
    cut.write(bytes.left(bytes.size() / 2));
  }
  const QString small = out.filePath("plano.png");
  writePicture(small, 400, 300);
  storeProject(3, 1, {}, {{"rutaemplaza", damaged[0]}});
  storeProject(5, 1, {}, {{"rutaemplaza", plan}});
  storeProject(7, 1, {}, {{"rutaemplaza", damaged[1]}});
  storeProject(9, 1, {}, {{"rutaemplaza", small}});
  QTemporaryDir target;
  // Project 7 has an earlier page and project 3 has none, so the two damaged pictures cover both
  // endings of the message: the earlier document kept, and no earlier document.
  QFile earlier(target.filePath("7_Emplazamiento.pdf"));
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("earlier page");
  earlier.close();

  open();
  select({3, 5, 7, 9});
  whenFolderPickerOpens(target.path());
  click("cmdPDF");

  EXPECT_EQ(filesIn(target.path()),
            (QStringList{"3_1_Esquema.pdf", "3_2_Memoria.pdf", "5_1_Esquema.pdf", "5_2_Memoria.pdf",
                         "5_Emplazamiento.pdf", "7_1_Esquema.pdf", "7_2_Memoria.pdf",
                         "7_Emplazamiento.pdf", "9_1_Esquema.pdf", "9_2_Memoria.pdf",
                         "9_Emplazamiento.pdf"}));
  QFile kept(target.filePath("7_Emplazamiento.pdf"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "earlier page");
  EXPECT_EQ(pdfFacts(target.filePath("9_Emplazamiento.pdf")).pages, 1);

  // The A1 plan: one page, its picture at 300 dpi over the picture's area.
  const QString page5 = target.filePath("5_Emplazamiento.pdf");
  EXPECT_EQ(pdfFacts(page5).pages, 1);
  // The picture area is about 538 points wide (28.35 to 566.65), which is 2243 pixels at 300 dpi.
  // With the width as the limit, the plan is held at about 2243 × 1584 pixels instead of 9933 ×
  // 7016.
  const QSize atPrint = QSizeF(9933, 7016)
                            .scaled(sitePictureArea().size() * (300 / 72.0), Qt::KeepAspectRatio)
                            .toSize();
  const QStringList images =
      outputOf("pdfimages", {"-list", page5}).split('\n', Qt::SkipEmptyParts);
  // pdfimages prints two heading lines and then one line per image, so three lines mean a single
  // picture. Columns 3 and 4 of that line are its width and height in pixels.
  ASSERT_EQ(images.size(), 3) << images.join('\n').toStdString();
  const QStringList columns = images[2].simplified().split(' ');
  EXPECT_NEAR(columns.value(3).toInt(), atPrint.width(), 2);
  EXPECT_NEAR(columns.value(4).toInt(), atPrint.height(), 2);

  // The end tells the two pages without a picture, each naming its picture once.
  QString told;
  // Joins the text of whatever boxes were shown, so the checks do not depend on how the messages
  // are divided among them.
  for (const ShownBox& box : boxes.shown) told += text(box) + QLatin1Char('\n');
  EXPECT_TRUE(told.startsWith("Imprimir | ")) << told.toStdString();
  for (const int n : {3, 7}) {
    const QString picture = damaged[n == 3 ? 0 : 1];
    EXPECT_TRUE(told.contains(
        QDir::toNativeSeparators(target.filePath(QStringLiteral("%1_Emplazamiento.pdf").arg(n))) +
        QStringLiteral(": no se puede usar la imagen del emplazamiento '%1', que está dañada "
                       "o incompleta; %2.")
            .arg(QDir::toNativeSeparators(picture),
                 n == 7 ? QStringLiteral("se conserva el documento anterior")
                        : QStringLiteral("no hay documento anterior"))))
        << told.toStdString();
    EXPECT_EQ(told.count(picture), 1) << told.toStdString();
  }
  EXPECT_FALSE(told.contains(plan)) << told.toStdString();
  EXPECT_FALSE(told.contains("Se ha producido el siguiente error")) << told.toStdString();
  EXPECT_FALSE(FormInstance<frmImprimir>::loaded());
  // The last selected project was reached, although the first and the third had damaged pictures.
  EXPECT_EQ(runState.IdVUV, 9);
}

// The red part of a page rendered at 72 dpi: one pixel a point.
QRect redArea(const QString& pdf, const QString& png) {
  // The argument png is a name without extension: pdftoppm adds .png itself, and -singlefile keeps
  // it from adding a page number too.
  runProcess("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, png});
  const QImage page(png + ".png");
  QRect area;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      // The limits leave room for JPEG loss and for blended pixels at the picture's edge. Each
      // match widens the rectangle, which starts out null and stays null when nothing red is found
      // or the page could not be rendered.
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) area |= QRect(x, y, 1, 1);
    }
  return area;
}

// Whatever its resolution, the picture is scaled to fit the page inside its
// margins, its proportions kept, and centred.
TEST_F(PrintDialog, SiteMapPageFitsThePictureToThePage) {
  // The pictures differ in shape and resolution. The small one has to grow: 200 × 100 pixels
  // become about 538 × 269 points.
  struct Case {
    const char* what;
    int width, height;  // upright
    QRectF expected;    // in points
    bool turned = false;
  } cases[] = {
      {"an A4 scan at 300 dpi", 2480, 3508, fitPicture(QSizeF(2480, 3508), sitePictureArea())},
      {"a landscape scan", 3508, 2480, fitPicture(QSizeF(3508, 2480), sitePictureArea())},
      {"a small wide picture", 200, 100, fitPicture(QSizeF(200, 100), sitePictureArea())},
      {"a tall photo stored on its side", 1000, 4000,
       fitPicture(QSizeF(1000, 4000), sitePictureArea()), true},
  };
  const QRectF area = sitePictureArea();
  // 28.35 points are 10 mm (10 / 25.4 × 72), and 595 points is the width of an A4 page.
  EXPECT_NEAR(area.left(), 28.35, 0.01);
  EXPECT_NEAR(area.right(), 595 - 28.35, 0.01);
  // Each case gets a project number of its own, and with it its own picture and PDF names.
  int n = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString picture = out.filePath(
        QStringLiteral("plano%1.%2").arg(n).arg(QLatin1String(c.turned ? "jpg" : "png")));
    if (c.turned)
      writeTurnedPhoto(picture, c.width, c.height);
    else
      writePicture(picture, c.width, c.height);
    storeProject(n, 1, {}, {{"rutaemplaza", picture}});
    // The folder is given with spaces around it, yet the page must land in out itself, so the
    // spaces have to be trimmed before the path is used.
    documentRun().CarpetaDestino = QStringLiteral("  ") + out.path() + QStringLiteral(" ");
    GenerarPaginaEmplazamiento(n);
    EXPECT_EQ(documentRun().RutaEmplazamiento, picture);
    const QString pdf = out.filePath(QStringLiteral("%1_Emplazamiento.pdf").arg(n));
    const PdfFacts facts = pdfFacts(pdf);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_TRUE(facts.pageSize.startsWith("595")) << facts.pageSize.toStdString();
    // The picture is held at 300 dpi over its place on the page at most.
    const QSizeF most = area.size() * (300 / 72.0);
    // A picture that exceeds the limit in either direction is scaled down, and a smaller one keeps
    // its own pixels. The 2480 × 3508 scan is wider than 2243, so it is reduced; the 200 × 100 one
    // stays as it is and is enlarged only on the page. The turned photo is expected at its upright
    // size.
    const QSize held = c.width > most.width() || c.height > most.height()
                           ? QSizeF(c.width, c.height).scaled(most, Qt::KeepAspectRatio).toSize()
                           : QSize(c.width, c.height);
    const QStringList images =
        outputOf("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(images.size(), 3) << images.join('\n').toStdString();
    const QStringList columns = images[2].simplified().split(' ');
    EXPECT_NEAR(columns.value(3).toInt(), held.width(), 2);
    EXPECT_NEAR(columns.value(4).toInt(), held.height(), 2);
    // The whole picture shows: its rectangle on the page is the fitted one.
    const QRect red = redArea(pdf, out.filePath(QStringLiteral("page%1").arg(n)));
    // At 72 dpi a pixel is a point, so the rendered rectangle compares directly with the expected
    // one; two points allow for rounding at the edges.
    EXPECT_NEAR(red.left(), c.expected.left(), 2);
    EXPECT_NEAR(red.top(), c.expected.top(), 2);
    // QRect::right() and bottom() give the last pixel inside the rectangle, one less than the edge
    // that QRectF reports.
    EXPECT_NEAR(red.right() + 1, c.expected.right(), 2);
    EXPECT_NEAR(red.bottom() + 1, c.expected.bottom(), 2);
    // It touches the margins on two sides and keeps its proportions.
    EXPECT_TRUE(std::abs(c.expected.width() - area.width()) < 0.01 ||
                std::abs(c.expected.height() - area.height()) < 0.01);
    EXPECT_NEAR(c.expected.width() / c.expected.height(), double(c.width) / c.height, 1e-6);
    EXPECT_NEAR(c.expected.center().x(), area.center().x(), 1e-6);
    EXPECT_NEAR(c.expected.center().y(), area.center().y(), 1e-6);
    ++n;
  }
}

// Only a readable picture named by the project's one second row is used.
TEST_F(PrintDialog, OnlyAReadablePictureOfTheProjectIsUsed) {
  const QString picture = out.filePath("plano.jpg");
  writePicture(picture, 20, 10);
  db.folder().writeText("texto.png", "no picture here");
  QDir(out.path()).mkdir("carpeta");
  // The path is taken exactly as stored: a leading blank makes it name no file. With two second
  // rows the project is ambiguous, so even a good picture goes unused.
  struct Case {
    QVariant ruta;
    bool twoRows;
    bool used;
  } cases[] = {
      {picture, false, true},
      {QStringLiteral(" ") + picture, false, false},
      {QVariant(), false, false},
      {"", false, false},
      {"   ", false, false},
      {out.filePath("missing.png"), false, false},
      {out.filePath("carpeta"), false, false},
      {db.folder().file("texto.png"), false, false},
      {picture, true, false},
  };
  int n = 20;
  for (const Case& c : cases) {
    ++n;
    storeProject(n, 0, {}, {{"rutaemplaza", c.ruta}});
    if (c.twoRows)
      ConexionLocal().execute("INSERT INTO DadesVUV2 (idlga, rutaemplaza) VALUES (?, ?)",
                              {n, c.ruta});
    documentRun().CarpetaDestino = out.path();
    // A leftover value, to show that a project without a usable picture clears it instead of
    // keeping it.
    documentRun().RutaEmplazamiento = "previous";
    GenerarPaginaEmplazamiento(n);
    const QString file = out.filePath(QStringLiteral("%1_Emplazamiento.pdf").arg(n));
    EXPECT_EQ(QFile::exists(file), c.used) << c.ruta.toString().toStdString();
    EXPECT_EQ(documentRun().RutaEmplazamiento, c.used ? c.ruta.toString() : QString())
        << c.ruta.toString().toStdString();
  }
}

// The printer batch sends each document the number of copies, with the
// set's page numbers, and makes no site-map page.
TEST_F(PrintDialog, PrinterBatchPrintsEveryDocumentWithItsCopies) {
  // A picture that could be used, so the missing site-map page comes from the printer run itself
  // and not from the project.
  const QString picture = out.filePath("plano.png");
  writePicture(picture, 40, 20);
  storeProject(3, 18, {}, {{"rutaemplaza", picture}});
  storeProject(7, 19);
  NumberedPdfPrinter printer(out.path());
  documentRun().RutaEmplazamiento = "previous";
  frmImprimir& dialog = open();
  select({3, 7});
  dialog.copias()->setText("2");
  click("cmdAceptar");
  EXPECT_TRUE(boxes.shown.empty());
  // Project 3 gives one diagram and its report, project 7 two diagrams and its report: 2 + 3
  // printers.
  ASSERT_EQ(printer.files.size(), 5);
  EXPECT_EQ(pageNumbers(printer.files[0]), (QStringList{"1/7", "1/7"}));
  // Both copies are in the one file, and each page is repeated before the next one follows: 2/7,
  // 2/7, 3/7. The report has 6 pages, so the file holds 12.
  EXPECT_EQ(pageNumbers(printer.files[1]).mid(0, 3), (QStringList{"2/7", "2/7", "3/7"}));
  EXPECT_EQ(pageNumbers(printer.files[1]).size(), 12);
  EXPECT_EQ(pageNumbers(printer.files[2]), (QStringList{"1/8", "1/8"}));
  EXPECT_EQ(pageNumbers(printer.files[3]), (QStringList{"2/8", "2/8"}));
  EXPECT_EQ(pageNumbers(printer.files[4]).value(0), "3/8");
  // The printer run leaves the site-map path and the destination folder alone, so the value set
  // above survives.
  EXPECT_EQ(documentRun().RutaEmplazamiento, "previous");
  EXPECT_EQ(documentRun().CarpetaDestino, "");
  EXPECT_EQ(filesIn(out.path()).filter("Emplazamiento").size(), 0);
  EXPECT_FALSE(FormInstance<frmImprimir>::loaded());
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_EQ(runState.IdVUV, 7);
}

// A project whose report rows cannot be written stops the batch with the
// failure shown under the dialog's caption: the rows stay as they were and
// no later project is produced.
TEST_F(PrintDialog, AFailingProjectStopsTheBatchAndKeepsTheReportRows) {
  storeProject(3, 2);
  // The null value makes the report rows of the middle project fail, with a good project on each
  // side of it.
  storeProject(5, 2, {{"potenciatotal", QVariant()}});
  storeProject(7, 2);
  frmImprimir& dialog = open();
  select({3, 5, 7});
  QTemporaryDir target;
  whenFolderPickerOpens(target.path());
  click("cmdPDF");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Imprimir");
  EXPECT_TRUE(boxes.shown[0].text.startsWith("Se ha producido el siguiente error:\n"));
  EXPECT_EQ(boxes.shown[0].style, Msg::OkOnly);
  // The diagram of project 5 is made before its report rows are written, so it remains; its report
  // and everything of project 7 are missing.
  EXPECT_EQ(filesIn(target.path()),
            (QStringList{"3_1_Esquema.pdf", "3_2_Memoria.pdf", "5_1_Esquema.pdf"}));
  // No transaction may stay open after the failure. The rows of project 3, the last that
  // succeeded, are still there, and none of project 5 slipped in.
  EXPECT_EQ(ConexionLocal().transactionDepth(), 0);
  EXPECT_EQ(ConexionLocal().scalar("SELECT COUNT(*) FROM TempMemoria WHERE IdVuv = 3").toInt(), 3);
  EXPECT_EQ(ConexionLocal().scalar("SELECT COUNT(*) FROM TempMemoria WHERE IdVuv <> 3").toInt(), 0);
  EXPECT_TRUE(FormInstance<frmImprimir>::loaded());
  EXPECT_EQ(selectedRowCount(dialog.projectListView()), 3);
}

// The PDF and printer runs let the program's loop turn after every document
// they make, under the progress window: a timer of the loop ticks between
// any two documents, whatever the machine's speed.
TEST_F(PrintDialog, EachRunLetsTheWindowsLiveBetweenItsDocuments) {
  const QString picture = out.filePath("plano.png");
  writePicture(picture, 400, 300);
  storeProject(3, 19, {}, {{"rutaemplaza", picture}});
  storeProject(5, 1);
  storeProject(7, 37, {}, {{"rutaemplaza", picture}});
  // The sums go by project. For the PDF run: 3 documents and a site map, 2 documents, then 4
  // documents and a site map, 11 in all. The printer run leaves out the two site maps and makes 9.
  const struct {
    const char* button;
    const char* title;
    int documents;
  } cases[] = {
      {"cmdPDF", "Generando documentos PDF", 3 + 1 + 2 + 4 + 1},
      {"cmdAceptar", "Imprimiendo documentos", 3 + 2 + 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Empties writtenFiles, from which the PDF count is taken, so that each case starts at zero.
    documentRun() = DocumentRun();
    QTemporaryDir target;
    NumberedPdfPrinter printer(target.path());
    const bool pdf = QByteArray(c.button) == "cmdPDF";
    open();
    select({3, 5, 7});
    if (pdf) whenFolderPickerOpens(target.path());
    boxes.shown.clear();
    int made = 0;
    {
      RunWatch watch(
          [&] { return int(pdf ? documentRun().writtenFiles.size() : printer.files.size()); });
      click(c.button);
      made = pdf ? int(documentRun().writtenFiles.size()) : int(printer.files.size());
      // The count may grow by one at most from tick to tick: a step of two would mean that two
      // documents were made without a turn of the event loop between them.
      EXPECT_LE(watch.largestStep(), 1);
      EXPECT_GE(watch.ticks, made);
      EXPECT_EQ(watch.progressTitle, c.title);
    }
    EXPECT_EQ(made, c.documents);
    EXPECT_EQ(FormularioProgreso(), nullptr);
    // A completed PDF run tells where its files are; a completed printer run ends without a
    // message.
    EXPECT_EQ(boxes.shown.size(), pdf ? 1u : 0u);
    EXPECT_FALSE(FormInstance<frmImprimir>::loaded());
    EXPECT_TRUE(menu->isEnabled());
  }
}

// A close request during a run (the dialog's close, its "Cancelar", the main
// window's close) stops it after the document it is writing: every document
// made before stays whole, none is half-written, the end message names what
// was made, and the dialog then closes over a program that stays open.
TEST_F(PrintDialog, ACloseRequestStopsTheRunAfterTheDocumentBeingWritten) {
  for (int n : {3, 5, 7}) storeProject(n, 1);
  // Each entry is one way of asking for a close, run from inside the event loop while the batch is
  // working.
  std::vector<std::pair<const char*, std::function<void(frmImprimir&)>>> requests = {
      {"dialog's close", [](frmImprimir& dialog) { dialog.windowHandle()->close(); }},
      {"Cancelar",
       [](frmImprimir& dialog) { control<QPushButton>(&dialog, "cmdCancelar")->click(); }},
      {"main window's close", [this](frmImprimir&) { menu->windowHandle()->close(); }},
  };
  // Only an X11 session has a window manager that wmctrl can ask, so this entry is added there
  // alone.
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    requests.emplace_back("window manager's close",
                          [](frmImprimir& dialog) { windowManagerClose(dialog); });
  for (const char* button : {"cmdPDF", "cmdAceptar"}) {
    for (const auto& [how, request] : requests) {
      SCOPED_TRACE(std::string(button) + ", " + how);
      documentRun() = DocumentRun();
      QTemporaryDir target;
      QTemporaryDir printed;
      NumberedPdfPrinter printer(printed.path());
      const bool pdf = QByteArray(button) == "cmdPDF";
      frmImprimir& dialog = open();
      select({3, 5, 7});
      if (pdf) whenFolderPickerOpens(target.path());
      boxes.shown.clear();
      {
        RunWatch watch(
            [&] { return int(pdf ? documentRun().writtenFiles.size() : printer.files.size()); });
        bool asked = false;
        // The copy request = request is needed because C++17 does not let a lambda capture a
        // structured binding directly.
        watch.onTick = [&, request = request](int made) {
          // Three documents are the two of project 3 and the diagram of project 5, so the request
          // falls inside a project. Several ticks can see the same count, and windowManagerClose
          // turns the loop itself, so asked is set before the request to keep it from being made
          // twice.
          if (made == 3 && !asked) {
            asked = true;
            request(dialog);
          }
        };
        click(button);
        ASSERT_TRUE(asked);
      }
      ASSERT_EQ(boxes.shown.size(), 1u);
      const QString told = boxes.shown[0].text;
      EXPECT_EQ(boxes.shown[0].title, "Imprimir");
      EXPECT_EQ(Msg::iconOf(boxes.shown[0].style), Msg::Information);
      if (pdf) {
        const QStringList written{"3_1_Esquema.pdf", "3_2_Memoria.pdf", "5_1_Esquema.pdf"};
        // Hidden files are listed too, so that a half-written document under a dotted name would
        // be noticed.
        EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), written);
        for (const QString& name : written)
          EXPECT_GE(pdfFacts(target.filePath(name)).pages, 1) << name.toStdString();
        EXPECT_EQ(told.toStdString(), stoppedPdfRun(target.path(), written));
      } else {
        EXPECT_EQ(printer.files.size(), 3);
        EXPECT_EQ(told.toStdString(), stoppedPrinterRun({"Proyecto 3: documento 1 (Esquema)",
                                                         "Proyecto 3: documento 2 (Memoria)",
                                                         "Proyecto 5: documento 1 (Esquema)"}));
      }
      // The run ended in project 5 and did not begin project 7.
      EXPECT_EQ(runState.IdVUV, 5);
      EXPECT_EQ(FormularioProgreso(), nullptr);
      EXPECT_FALSE(FormInstance<frmImprimir>::loaded());
      // The main window is still loaded, and enabled.
      ASSERT_EQ(MainWindow::get(), menu);
      EXPECT_TRUE(menu->isEnabled());
    }
  }
}

// A project of more than two sheets of meters (37 meters: three diagram
// sheets) is stopped between its sheets too: a close request after the
// first or the second sheet leaves exactly the sheets made before it.
TEST_F(PrintDialog, ACloseRequestStopsTheRunBetweenTheSheetsOfAProject) {
  storeProject(7, 37);
  const QStringList sheets{"Esquema", "Esquema2", "Esquema3"};
  for (const char* button : {"cmdPDF", "cmdAceptar"}) {
    // The project has four documents, three sheets and the report, so either stop falls before the
    // last sheet.
    for (const int stopAfter : {1, 2}) {
      SCOPED_TRACE(std::string(button) + ", stopped after sheet " + std::to_string(stopAfter));
      documentRun() = DocumentRun();
      QTemporaryDir target;
      QTemporaryDir printed;
      NumberedPdfPrinter printer(printed.path());
      const bool pdf = QByteArray(button) == "cmdPDF";
      frmImprimir& dialog = open();
      select({7});
      if (pdf) whenFolderPickerOpens(target.path());
      boxes.shown.clear();
      {
        RunWatch watch(
            [&] { return int(pdf ? documentRun().writtenFiles.size() : printer.files.size()); });
        bool asked = false;
        watch.onTick = [&](int made) {
          if (made == stopAfter && !asked) {
            asked = true;
            control<QPushButton>(&dialog, "cmdCancelar")->click();
          }
        };
        click(button);
        ASSERT_TRUE(asked);
      }
      ASSERT_EQ(boxes.shown.size(), 1u);
      const QString told = boxes.shown[0].text;
      QStringList written, sent;
      // Builds the expected names for both kinds of run; stopped after 2, the files are
      // 7_1_Esquema.pdf and 7_2_Esquema2.pdf.
      for (int i = 0; i < stopAfter; ++i) {
        written << QStringLiteral("7_%1_%2.pdf").arg(i + 1).arg(sheets[i]);
        sent << QStringLiteral("Proyecto 7: documento %1 (%2)").arg(i + 1).arg(sheets[i]);
      }
      if (pdf) {
        EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(),
                  written.join(' ').toStdString());
        for (const QString& name : written)
          EXPECT_GE(pdfFacts(target.filePath(name)).pages, 1) << name.toStdString();
        EXPECT_EQ(told.toStdString(), stoppedPdfRun(target.path(), written));
      } else {
        EXPECT_EQ(printer.files.size(), stopAfter);
        EXPECT_EQ(told.toStdString(), stoppedPrinterRun(sent));
      }
      EXPECT_EQ(FormularioProgreso(), nullptr);
      EXPECT_FALSE(FormInstance<frmImprimir>::loaded());
      ASSERT_EQ(MainWindow::get(), menu);
      EXPECT_TRUE(menu->isEnabled());
    }
  }
}

// A close request while the site-map picture, a scanned A0 plan, is being
// read reaches the dialog, which the program's loop keeps alive meanwhile:
// the run stops after that page, and the next project is not begun.
TEST_F(PrintDialog, ACloseRequestWhileTheSiteMapIsReadStopsTheRunAfterItsPage) {
  const QString picture = out.filePath("plano.png");
  // 9933 × 14043 pixels, about 139 million, keep the reading going long enough for the loop to
  // tick during it.
  writeFlatScanPng(picture, ScanColours::Grey, 9933, 14043);
  storeProject(3, 1, {}, {{"rutaemplaza", picture}});
  storeProject(5, 1);
  documentRun() = DocumentRun();
  QTemporaryDir target;
  frmImprimir& dialog = open();
  select({3, 5});
  whenFolderPickerOpens(target.path());
  boxes.shown.clear();
  {
    RunWatch watch([] { return int(documentRun().writtenFiles.size()); });
    bool asked = false;
    watch.onTick = [&](int) {
      // Goes by the state of the picture file and not by the number of documents, so the request
      // falls within the reading and not between two documents.
      if (!asked && heldOpen(picture)) {
        asked = true;
        dialog.windowHandle()->close();
      }
    };
    click("cmdPDF");
    ASSERT_TRUE(asked) << "no turn of the loop while the picture was read";
  }
  // The page whose picture was being read is still finished and named in the message. Project 5
  // has no file, and IdVUV stays at 3.
  const QStringList written{"3_1_Esquema.pdf", "3_2_Memoria.pdf", "3_Emplazamiento.pdf"};
  EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), written);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text.toStdString(), stoppedPdfRun(target.path(), written));
  EXPECT_EQ(runState.IdVUV, 3);
  EXPECT_FALSE(FormInstance<frmImprimir>::loaded());
  EXPECT_TRUE(menu->isEnabled());
}

}  // namespace
