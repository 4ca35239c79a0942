/*
 * These tests run the signing of project document sets end to end: projects are stored, signed
 * into one folder per project under `Boletines`, and the files, signatures and message boxes are
 * then checked. The fixture stores projects and leaves the shared project state reset, so the
 * signing code must load each project by its number. Some tests enter through `signDocuments` and
 * the certificate chooser, some set `signatureChoice()` and call `produceSignedDocuments`, and the
 * last two press the button of the print dialog. `documentRun()`, `runState`, `DatosProyecto` and
 * the single form instances are shared between tests, so the fixture resets or unloads them around
 * each one.
 */
#include "documents/windows/SignedDocumentSet.h"

#include "DocumentFixture.h"
#include "SigningFixture.h"
#include "documents/DocumentRun.h"
#include "documents/SignatureChoice.h"
#include "documents/SiteMapPage.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "documents/windows/frmImprimir.h"
#include "documents/windows/frmSelecCertificado.h"
#include "frame/AppState.h"
#include "frame/windows/frmPorcent.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "records/windows/ProjectList.h"
#include "store/DatosProyecto.h"
#include "store/ProjectSave.h"
#include "support/Controls.h"
#include "support/SmallDisk.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <map>
#include <set>

namespace {
// Acts on the certificate chooser as soon as it stands open.
void whenChooserOpens(std::function<void(frmSelecCertificado&)> act, int tries = 50) {
  // The call that opens the chooser does not return while the chooser stands open, so the action
  // has to be queued beforehand and run from the chooser's own event loop. With the default of 50
  // tries the window is looked for up to 51 times, 10 ms apart, and then the search ends without a
  // word.
  QTimer::singleShot(10, [act, tries] {
    auto* chooser = qobject_cast<frmSelecCertificado*>(QApplication::activeModalWidget());
    if (chooser)
      act(*chooser);
    else if (tries > 0)
      whenChooserOpens(act, tries - 1);
  });
}

// Finds the certificate by the text of the list's third column and presses the send button. An
// identifier that matches no row adds no selection, but the button is still pressed.
void chooseCertificate(frmSelecCertificado& chooser, const QString& identifier) {
  auto* list = chooser.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->text(2) == identifier) list->topLevelItem(i)->setSelected(true);
  chooser.findChild<QPushButton*>(QStringLiteral("cmdEnviar"))->click();
}

class SignedSetTest : public SigningTest {
 protected:
  // The base set-up has to come first, because the picture is written into the folder that it
  // provides.
  void SetUp() override {
    SigningTest::SetUp();
    documentRun() = DocumentRun{};
    picture = folder->file(QStringLiteral("plano/emplazamiento.png"));
    // `QImage::save` does not create missing directories, so the picture's folder must exist
    // before the save.
    QDir().mkpath(QFileInfo(picture).absolutePath());
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(picture);
  }
  // The forms are unloaded before the base class tears down, so no window from one test is still
  // loaded when the next one begins.
  void TearDown() override {
    FormInstance<frmImprimir>::unload();
    FormInstance<frmRptImprimirEsquema>::unload();
    FormInstance<frmRptImprimirEsquema2>::unload();
    FormInstance<frmRptImprimirEsquema3>::unload();
    FormInstance<frmRptImprimirMemoria>::unload();
    documentRun() = DocumentRun{};
    SigningTest::TearDown();
  }

  // Stores project n with `meters` dwelling meters and a site-map picture path.
  void storeProject(qint16 n, int meters, const QString& sitePicture) {
    // Starts from a reset state so that nothing of a project stored just before, such as its extra
    // meter rows, gets into this one.
    resetProjectState();
    ProjectData& d = DatosProyecto;
    d.nomtitular = QStringLiteral("Titular %1").arg(n);
    d.rutaemplaza = sitePicture;
    d.fechalga = QStringLiteral("Fecha %1").arg(n);
    // Rows count from 0 and descriptions from 1: with 20 meters, p runs from 0 to 19 and the last
    // row is "Vivienda 20". The column 1 value repeats the row's own index.
    for (int p = 0; p < meters; ++p) {
      d.TablaContadores[p][0] = 5;
      d.TablaContadores[p][1] = static_cast<qint16>(p);
      d.LongitudV[p] = 12;
      d.DescripcioV[p] = QStringLiteral("Vivienda %1").arg(p + 1);
    }
    // The row count is kept apart from the rows, so it has to be set to match them before the
    // project is saved.
    runState.TotalContadores = static_cast<qint16>(meters);
    runState.CopiarProyecto = true;
    GrabarCabeceraProyecto(n);
    // Drops the values just saved. A test that later finds them in `DatosProyecto` knows that they
    // were read back from the store.
    resetProjectState();
  }

  // Gives the visible files only: subfolders and names starting with a dot are left out, so tests
  // check those separately. Sorting by name lets the result be compared with a literal list, where
  // "3_Esquema.pdf" comes before "3_Esquema2.pdf" because '.' sorts before '2'. A missing folder
  // gives an empty list.
  QStringList filesOf(qint16 n) const {
    return QDir(signedSetFolder(n)).entryList(QDir::Files, QDir::Name);
  }

  // Path of the 400 by 300 picture written by `SetUp`. Passing it to `storeProject` gives the
  // project a site-map page; passing an empty string gives it none.
  QString picture;
};
}  // namespace

// Covers a whole successful run over two projects that differ in both respects that decide the
// file list: 20 meters with a picture, and 37 meters without one.
TEST_F(SignedSetTest, TwoProjectsEveryFileSignedAndStamped) {
  storeProject(3, 20, picture);
  storeProject(5, 37, QString());
  // A document the project no longer has goes; the user's own files and a
  // subfolder stay.
  QDir().mkpath(signedSetFolder(3) + QStringLiteral("/anexos"));
  folder->writeText(QStringLiteral("Boletines/VUV_3/viejo.txt"), "old");
  folder->writeText(QStringLiteral("Boletines/VUV_3/.notas"), "mine");
  // Twenty meters fill two sheets, 18 rows and then 2, so a third sheet can only be left over from
  // an earlier, larger set. It must be missing from the list expected below.
  folder->writeText(QStringLiteral("Boletines/VUV_3/3_Esquema3.pdf"), "earlier");

  // The reports read through the local connection, whatever the connection
  // string says.
  appSettings().CadenaConexionLocal =
      QStringLiteral("Data Source=") + folder->file(QStringLiteral("none.mdb"));
  appSettings().RutaBaseDatosLocal.clear();
  // A value that neither stored project has, so finding "Fecha 5" at the end proves that the
  // project was loaded during the signing.
  DatosProyecto.fechalga = QStringLiteral("otra fecha");

  QLineEdit txtCopias(QStringLiteral("7"));
  // Must be queued before `signDocuments`, which waits for the chooser to be answered.
  whenChooserOpens([](frmSelecCertificado& c) { chooseCertificate(c, QStringLiteral("puig")); });
  ASSERT_TRUE(signDocuments({3, 5}, txtCopias, nullptr));
  // The box held 7, so this shows that signing puts the number of copies back to 1.
  EXPECT_EQ(txtCopias.text(), QStringLiteral("1"));

  EXPECT_EQ(filesOf(3), (QStringList{"3_Emplazamiento.pdf", "3_Esquema.pdf", "3_Esquema2.pdf",
                                     "3_Memoria.pdf", "viejo.txt"}));
  EXPECT_TRUE(QFileInfo(signedSetFolder(3) + QStringLiteral("/anexos")).isDir());
  EXPECT_EQ(folder->readText(QStringLiteral("Boletines/VUV_3/viejo.txt")), "old");
  EXPECT_EQ(folder->readText(QStringLiteral("Boletines/VUV_3/.notas")), "mine");
  // No passing folder is left behind.
  EXPECT_EQ(QDir(folder->file(QStringLiteral("Boletines")))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"VUV_3", "VUV_5"}));
  // 37 meters take 18, 18 and 1 rows, hence three sheets. Without a picture there is no site-map
  // page.
  EXPECT_EQ(filesOf(5),
            (QStringList{"5_Esquema.pdf", "5_Esquema2.pdf", "5_Esquema3.pdf", "5_Memoria.pdf"}));
  for (qint16 n : {3, 5}) {
    for (const QString& name : filesOf(n)) {
      // Passes over `viejo.txt`, which belongs to the user and carries no signature.
      if (!name.endsWith(QStringLiteral(".pdf"))) continue;
      const QString path = signedSetFolder(n) + QLatin1Char('/') + name;
      const QString report = pdfsigReport(path);
      EXPECT_TRUE(report.contains(QStringLiteral("Signature is Valid."))) << name.toStdString();
      // This is the phrase `pdfsig` prints when the signature covers the whole file, so it also
      // shows that nothing was appended after signing.
      EXPECT_TRUE(report.contains(QStringLiteral("Total document signed"))) << name.toStdString();
      const QStringList pages = pdfPageTexts(path);
      // Without this check a document that yields no page texts would pass the loop below without
      // a single comparison.
      EXPECT_FALSE(pages.isEmpty());
      // The stamp names the signer as the choice listed the certificate:
      // its subject, the holder's common name first.
      for (const QString& text : pages)
        EXPECT_TRUE(text.simplified().contains(
            QStringLiteral("Firmado Digitalmente por CN=Joan Puig Ferrer, O=Instal·lacions Puig, "
                           "C=ES")))
            << name.toStdString() << ": " << text.toStdString();
    }
  }

  // The count is asserted, not just expected, because the lines below index the first box.
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The Part's sentence, then where the documents are: each project's folder.
  EXPECT_EQ(boxes.shown[0].text,
            QStringLiteral("Documentació generada correctament en carpeta BUTLLETINS\n") +
                folder->file(QStringLiteral("Boletines/VUV_3")) + QLatin1Char('\n') +
                folder->file(QStringLiteral("Boletines/VUV_5")));
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Info"));
  EXPECT_EQ(Msg::iconOf(boxes.shown[0].style), Msg::Information);

  // The shared values end on the last project.
  EXPECT_EQ(ProyectosFirmados(), QStringLiteral("3;5;"));
  EXPECT_EQ(runState.IdVUV, 5);
  EXPECT_EQ(runState.NumPagina, 4);
  // 5 fixed pages, 3 diagram sheets, 38 report lines on 2 pages.
  EXPECT_EQ(runState.PaginasTotales, 10);
  EXPECT_EQ(DatosProyecto.fechalga, QStringLiteral("Fecha 5"));
  EXPECT_EQ(documentRun().CarpetaDestino, signedSetFolder(5));
  // Project 3 did have a picture; its path must not carry over into project 5, the last one made.
  EXPECT_TRUE(documentRun().RutaEmplazamiento.isEmpty());
}

// Both cases run over the same two folders, and their order matters. The first leaves signed
// copies of everything but project 5's Memoria. The second, in which no signature succeeds, must
// find those copies untouched and tell the documents with an earlier copy from the one without.
TEST_F(SignedSetTest, AMissingDocumentGivesTheErrorMessageAndTheRestStays) {
  storeProject(3, 2, picture);
  storeProject(5, 2, QString());
  const struct {
    const char* name;
    const char* certificate;
    const char* skipped;  // a document whose export leaves no file
    // Files expected in each project's folder after the case, including those kept from the case
    // before.
    QStringList project3, project5;
    QStringList failedLines;  // the end message's lines after its heading
  } cases[] = {
      {"one export fails",
       "serra",
       "5_Memoria",
       {"3_Emplazamiento.pdf", "3_Esquema.pdf", "3_Memoria.pdf"},
       {"5_Esquema.pdf"},
       {"VUV_5/5_Memoria.pdf: no se ha podido generar o firmar; no hay copia firmada anterior."}},
      // Every signature fails, the site-map page's too: the earlier signed
      // copies stay, and the set still goes through both projects.
      {"unknown certificate",
       "nadie",
       "",
       {"3_Emplazamiento.pdf", "3_Esquema.pdf", "3_Memoria.pdf"},
       {"5_Esquema.pdf"},
       {"VUV_3/3_Esquema.pdf: no se ha podido generar o firmar; se conserva la copia firmada "
        "anterior.",
        "VUV_3/3_Memoria.pdf: no se ha podido generar o firmar; se conserva la copia firmada "
        "anterior.",
        "VUV_3/3_Emplazamiento.pdf: no se ha podido generar o firmar; se conserva la copia "
        "firmada anterior.",
        "VUV_5/5_Esquema.pdf: no se ha podido generar o firmar; se conserva la copia firmada "
        "anterior.",
        "VUV_5/5_Memoria.pdf: no se ha podido generar o firmar; no hay copia firmada anterior."}},
  };
  for (const auto& c : cases) {
    // Leaves only this case's message in the list, so that the count of one below holds for each
    // case.
    boxes.shown.clear();
    // Filling in the choice directly takes the place of the chooser, which
    // `produceSignedDocuments` does not need here.
    signatureChoice() = {QString::fromUtf8(c.certificate), QStringLiteral("Firmante"),
                         QStringLiteral("Empresa"), QStringLiteral("Reus")};
    const DocumentExport realExport = reportWindowExport();
    const QString skipped = QString::fromUtf8(c.skipped);
    // Wraps the real export and leaves out one document, which stands for an export that ends
    // without an error but writes nothing. For project 5 and `ProjectDocument::Memoria` the name
    // built is "5_Memoria", which the first case skips; other documents go through to the real
    // export.
    DocumentExport exportar = [&](ProjectDocument document, int16_t n, int16_t copias,
                                  const QString& carpeta, const QString& certif) {
      const QString name =
          QString::number(n) + (document == ProjectDocument::Memoria ? QStringLiteral("_Memoria")
                                                                     : QStringLiteral("_Esquema"));
      if (name != skipped) realExport(document, n, copias, carpeta, certif);
    };
    QLineEdit txtCopias(QStringLiteral("1"));
    EXPECT_FALSE(produceSignedDocuments({3, 5}, txtCopias, exportar)) << c.name;
    EXPECT_EQ(filesOf(3), c.project3) << c.name;
    EXPECT_EQ(filesOf(5), c.project5) << c.name;
    // A project is listed as gone through even when some or all of its documents failed.
    EXPECT_EQ(ProyectosFirmados(), QStringLiteral("3;5;")) << c.name;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
    QStringList lines = boxes.shown[0].text.split(QLatin1Char('\n'));
    // The heading and the blank line after it are taken off next, and `takeFirst` needs a
    // non-empty list.
    ASSERT_GE(lines.size(), 2) << c.name;
    EXPECT_EQ(lines.takeFirst(),
              QStringLiteral("Hi ha hagut errors en el proces de la firma digital"));
    EXPECT_EQ(lines.takeFirst(), QString()) << c.name;
    // Equal lengths make the shared index of the loop below valid for both lists.
    ASSERT_EQ(lines.size(), c.failedLines.size()) << c.name;
    // Only the end of each line is compared, because each begins with the path of the test's own
    // folder, which the table does not hold.
    for (int i = 0; i < lines.size(); ++i)
      EXPECT_TRUE(lines[i].endsWith(c.failedLines[i])) << c.name << ": " << lines[i].toStdString();
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Errors"));
    EXPECT_EQ(Msg::iconOf(boxes.shown[0].style), Msg::Critical);
  }
}

// Covers the ways `signDocuments` gives up early. Blank text and letters are replaced by "0" in
// the box while "00" stays as typed, yet all three give the same message.
TEST_F(SignedSetTest, StopsBeforeExportingWithoutSelectionCopiesOrCertificate) {
  storeProject(3, 2, QString());
  const struct {
    const char* name;
    QList<int16_t> selected;
    const char* copies;
    bool cancel;  // the chooser opens and is cancelled
    const char* copiesAfter;
    // Null when no box may appear: cancelling the chooser is the user's own decision and is not
    // reported.
    const char* message;
  } cases[] = {
      {"no selection", {}, "1", false, "1", "No ha seleccionat ningún proyecto..."},
      {"blank copies", {3}, "  ", false, "0", "No se ha especificado ningún valor de Copias"},
      {"letters", {3}, "ab", false, "0", "No se ha especificado ningún valor de Copias"},
      {"zero", {3}, "00", false, "00", "No se ha especificado ningún valor de Copias"},
      {"chooser cancelled", {3}, "7", true, "1", nullptr},
  };
  for (const auto& c : cases) {
    boxes.shown.clear();
    QLineEdit txtCopias(QString::fromUtf8(c.copies));
    // Only the cancelling case prepares an answer for the chooser. In the others nothing would
    // close it, so `signDocuments` has to return before opening it.
    if (c.cancel)
      whenChooserOpens([](frmSelecCertificado& chooser) {
        chooser.findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->click();
      });
    EXPECT_FALSE(signDocuments(c.selected, txtCopias, nullptr)) << c.name;
    // In the cancelled case the box goes from 7 to 1 although nothing is signed.
    EXPECT_EQ(txtCopias.text(), QString::fromUtf8(c.copiesAfter)) << c.name;
    if (c.message) {
      ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
      EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message)) << c.name;
      EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Error")) << c.name;
    } else {
      EXPECT_TRUE(boxes.shown.empty()) << c.name;
    }
    // Not even the parent folder of the sets may exist, which shows that the run stopped before
    // anything was written.
    EXPECT_FALSE(QFileInfo::exists(folder->file(QStringLiteral("Boletines")))) << c.name;
  }
}

// Calls `GenerarPaginaEmplazamiento` directly, without the signing around it. Beyond the page
// itself, it checks that the shared picture path ends up either as the stored path or empty.
TEST_F(SignedSetTest, SiteMapPageOnlyForAValidPicture) {
  folder->writeText(QStringLiteral("plano/texto.png"), "not a picture");
  const struct {
    const char* name;
    QString stored;
    // Whether the stored path should lead to a page, and so also whether it should be kept in
    // `RutaEmplazamiento`.
    bool page;
  } cases[] = {
      {"valid picture", picture, true},
      {"blank", QString(), false},
      {"spaces", QStringLiteral("   "), false},
      {"missing file", folder->file(QStringLiteral("plano/no.png")), false},
  };
  const QString carpeta = folder->file(QStringLiteral("salida"));
  QDir().mkpath(carpeta);
  for (const auto& c : cases) {
    storeProject(9, 1, c.stored);
    // The first case makes a page under this same name; left in place, it would make the cases
    // that expect none fail.
    QFile::remove(carpeta + QStringLiteral("/9_Emplazamiento.pdf"));
    // The spaces around the folder must be ignored: the page is looked for below at the path
    // without them.
    documentRun().CarpetaDestino = QStringLiteral(" ") + carpeta + QStringLiteral(" ");
    // A leftover value, so the check below can tell a path that was cleared from one that was
    // never touched.
    documentRun().RutaEmplazamiento = QStringLiteral("earlier");
    GenerarPaginaEmplazamiento(9);
    EXPECT_EQ(documentRun().RutaEmplazamiento, c.page ? c.stored : QString()) << c.name;
    const QString page = carpeta + QStringLiteral("/9_Emplazamiento.pdf");
    EXPECT_EQ(QFile::exists(page), c.page) << c.name;
    if (c.page) {
      // The file must open as a PDF with exactly one page, which its mere existence would not
      // show.
      EXPECT_EQ(pdfPageCount(page), 1) << c.name;
    }
  }
  // A file that is not a picture counts as no picture: no page, nothing stops.
  storeProject(9, 1, folder->file(QStringLiteral("plano/texto.png")));
  documentRun().RutaEmplazamiento = QStringLiteral("earlier");
  EXPECT_NO_THROW(GenerarPaginaEmplazamiento(9));
  EXPECT_EQ(documentRun().RutaEmplazamiento, QString());
  // The last case of the loop removed the file and made no new one, so a page found here would
  // come from the call above.
  EXPECT_FALSE(QFile::exists(carpeta + QStringLiteral("/9_Emplazamiento.pdf")));
}

// Signs once with a working certificate, then twice with ones that cannot sign, and checks that
// the failed runs change nothing in the folder. Both failing cases start from the same signed set,
// since neither may alter it.
TEST_F(SignedSetTest, AFailedReSigningKeepsTheEarlierSignedSetAndTheUsersFiles) {
  storeProject(3, 2, picture);
  signatureChoice() = {QStringLiteral("puig"), testStore().puigSubject, QStringLiteral("Empresa"),
                       QStringLiteral("Reus")};
  QLineEdit txtCopias(QStringLiteral("1"));
  ASSERT_TRUE(produceSignedDocuments({3}, txtCopias));
  const QStringList signedNames{"3_Emplazamiento.pdf", "3_Esquema.pdf", "3_Memoria.pdf"};
  ASSERT_EQ(filesOf(3), signedNames);
  // Contents of each signed file after the good run. The names alone would not show that a file
  // had been replaced by a new export.
  std::map<QString, QByteArray> before;
  for (const QString& name : signedNames)
    before[name] = folder->readText(QStringLiteral("Boletines/VUV_3/") + name);
  folder->writeText(QStringLiteral("Boletines/VUV_3/notas.txt"), "mine");
  // `filesOf` does not list this name because of its dot, so its survival is checked by reading
  // it.
  folder->writeText(QStringLiteral("Boletines/VUV_3/.oculto"), "hidden");

  const struct {
    const char* name;
    const char* certificate;
  } cases[] = {{"unknown certificate", "nadie"}, {"no private key", "autoritat"}};
  for (const auto& c : cases) {
    boxes.shown.clear();
    // Only the certificate changes; signer, company and place stay as in the run that worked.
    signatureChoice().CertificadoFirma = QString::fromUtf8(c.certificate);
    EXPECT_FALSE(produceSignedDocuments({3}, txtCopias)) << c.name;
    EXPECT_EQ(filesOf(3),
              (QStringList{"3_Emplazamiento.pdf", "3_Esquema.pdf", "3_Memoria.pdf", "notas.txt"}))
        << c.name;
    for (const QString& name : signedNames)
      EXPECT_EQ(folder->readText(QStringLiteral("Boletines/VUV_3/") + name), before[name])
          << c.name << ": " << name.toStdString();
    EXPECT_EQ(folder->readText(QStringLiteral("Boletines/VUV_3/.oculto")), "hidden") << c.name;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
    for (const QString& name : signedNames)
      EXPECT_TRUE(boxes.shown[0].text.contains(
          name + QStringLiteral(": no se ha podido generar o firmar; se conserva la copia "
                                "firmada anterior.")))
          << c.name << ": " << boxes.shown[0].text.toStdString();
  }
}

// On a full disk the earlier signed set stays byte for byte, the message
// names each document that could not be written and says the disk is full,
// and nothing says the set was made.
TEST_F(SignedSetTest, AFullDiskKeepsTheEarlierSignedSetAndSaysWhy) {
  SmallDisk disk;
  // Where the small disk cannot be mounted the test is skipped with the reason given, not failed.
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
  // Puts the sets on the small disk while the rest of the test folder stays where it is. The link
  // has to be made before the first signing creates `Boletines`, because `QFile::link` does not
  // replace an existing entry.
  ASSERT_TRUE(QFile::link(disk.path(), folder->file(QStringLiteral("Boletines"))));
  storeProject(3, 2, picture);
  signatureChoice() = {QStringLiteral("puig"), testStore().puigSubject, QStringLiteral("Empresa"),
                       QStringLiteral("Reus")};
  QLineEdit txtCopias(QStringLiteral("1"));
  ASSERT_TRUE(produceSignedDocuments({3}, txtCopias));
  const QStringList signedNames{"3_Emplazamiento.pdf", "3_Esquema.pdf", "3_Memoria.pdf"};
  ASSERT_EQ(filesOf(3), signedNames);
  std::map<QString, QByteArray> before;
  for (const QString& name : signedNames)
    before[name] = folder->readText(QStringLiteral("Boletines/VUV_3/") + name);

  // The disk is filled only now: the first set needed room to be written, and it is the earlier
  // set that must survive.
  disk.fill();
  // Drops the message of the successful first run, so that the one box counted below belongs to
  // the failed run.
  boxes.shown.clear();
  EXPECT_FALSE(produceSignedDocuments({3}, txtCopias));
  disk.release();
  EXPECT_EQ(filesOf(3), signedNames);
  for (const QString& name : signedNames)
    EXPECT_EQ(folder->readText(QStringLiteral("Boletines/VUV_3/") + name), before[name])
        << name.toStdString();
  ASSERT_EQ(boxes.shown.size(), 1u);
  const QString text = boxes.shown[0].text;
  EXPECT_EQ(boxes.shown[0].title, "Errors");
  for (const char* name : {"3_Esquema.pdf", "3_Memoria.pdf", "3_Emplazamiento.pdf"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(name) +
                              QStringLiteral(": el disco está lleno; se conserva la copia "
                                             "firmada anterior.")))
        << name << ": " << text.toStdString();
  // The success sentence contains "correctament", so this catches it if it is shown along with the
  // errors.
  EXPECT_FALSE(text.contains(QStringLiteral("correct"))) << text.toStdString();
}

// A site-map picture whose header reads but whose pixels do not makes no
// page: the set goes on with every other document and project, keeps the
// earlier signed page, and the end message names the picture once.
TEST_F(SignedSetTest, ASiteMapPictureThatCannotBeReadIsNamedAndTheSetGoesOn) {
  const QString damaged = folder->file(QStringLiteral("plano/cortado.png"));
  {
    QFile whole(picture);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // A PNG keeps its header at the front, so the first half of the bytes still announces a
    // picture but lacks part of the pixel data. The end of the block closes both files, which also
    // flushes the cut one before it is used.
    cut.write(bytes.left(bytes.size() / 2));
  }
  storeProject(3, 2, damaged);
  storeProject(5, 2, picture);
  // Plain text instead of a PDF is enough here, since the file only has to be recognised as
  // unchanged afterwards.
  folder->writeText(QStringLiteral("Boletines/VUV_3/3_Emplazamiento.pdf"), "earlier page");
  signatureChoice() = {QStringLiteral("puig"), testStore().puigSubject, QStringLiteral("Empresa"),
                       QStringLiteral("Reus")};
  QLineEdit txtCopias(QStringLiteral("1"));
  EXPECT_FALSE(produceSignedDocuments({3, 5}, txtCopias));

  EXPECT_EQ(filesOf(3), (QStringList{"3_Emplazamiento.pdf", "3_Esquema.pdf", "3_Memoria.pdf"}));
  EXPECT_EQ(folder->readText(QStringLiteral("Boletines/VUV_3/3_Emplazamiento.pdf")),
            "earlier page");
  EXPECT_EQ(filesOf(5), (QStringList{"5_Emplazamiento.pdf", "5_Esquema.pdf", "5_Memoria.pdf"}));
  // One document from each project shows that signing went on after the damaged picture, both
  // within project 3 and into project 5.
  for (const QString& path : {signedSetFolder(3) + QStringLiteral("/3_Esquema.pdf"),
                              signedSetFolder(5) + QStringLiteral("/5_Emplazamiento.pdf")})
    EXPECT_TRUE(pdfsigReport(path).contains(QStringLiteral("Signature is Valid.")))
        << path.toStdString();
  EXPECT_EQ(ProyectosFirmados(), QStringLiteral("3;5;"));

  ASSERT_EQ(boxes.shown.size(), 1u);
  const QString text = boxes.shown[0].text;
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Errors"));
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("Hi ha hagut errors en el proces de la firma digital")))
      << text.toStdString();
  // The heading has no folder in it, so the filter keeps just the lines that name a document. A
  // single such line means that the site-map page is the only failure reported.
  const QStringList lines = text.split(QLatin1Char('\n')).filter(QStringLiteral("VUV_"));
  ASSERT_EQ(lines.size(), 1) << text.toStdString();
  EXPECT_EQ(lines[0],
            QDir::toNativeSeparators(signedSetFolder(3) + QStringLiteral("/3_Emplazamiento.pdf")) +
                QStringLiteral(": no se puede usar la imagen del emplazamiento '") +
                QDir::toNativeSeparators(damaged) +
                QStringLiteral("', que está dañada o incompleta; se conserva la copia firmada "
                               "anterior."));
  EXPECT_EQ(text.count(damaged), 1);
}

// The sheets turn at 18 and 36 meter rows: a set of exactly 18 or 36 makes
// one sheet fewer than a set of one row more, and each set is whole, every
// file signed, with nothing told missing.
TEST_F(SignedSetTest, EachSetAtTheSheetBoundariesIsWholeAndSigned) {
  const struct {
    // Serves as the project number too, so the set with 19 meters is found in the files starting
    // with "19_".
    qint16 meters;
    QStringList files;
  } cases[] = {
      {18, {"18_Esquema.pdf", "18_Memoria.pdf"}},
      {19, {"19_Esquema.pdf", "19_Esquema2.pdf", "19_Memoria.pdf"}},
      {36, {"36_Esquema.pdf", "36_Esquema2.pdf", "36_Memoria.pdf"}},
      {37, {"37_Esquema.pdf", "37_Esquema2.pdf", "37_Esquema3.pdf", "37_Memoria.pdf"}},
  };
  QList<int16_t> projects;
  for (const auto& c : cases) {
    storeProject(c.meters, c.meters, QString());
    projects << c.meters;
  }
  signatureChoice() = {QStringLiteral("puig"), testStore().puigSubject, QStringLiteral("Empresa"),
                       QStringLiteral("Reus")};
  QLineEdit txtCopias(QStringLiteral("1"));
  // All four sets are made in one call, going from 1 sheet to 2, 2 and 3, so a sheet count carried
  // over from one project to the next would show up too.
  EXPECT_TRUE(produceSignedDocuments(projects, txtCopias));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Info")) << boxes.shown[0].text.toStdString();
  EXPECT_TRUE(boxes.shown[0].text.startsWith(
      QStringLiteral("Documentació generada correctament en carpeta BUTLLETINS")))
      << boxes.shown[0].text.toStdString();
  for (const auto& c : cases) {
    // Adds the number of meters to the failures reported inside the loop, as the checks themselves
    // do not name the set.
    SCOPED_TRACE(c.meters);
    EXPECT_EQ(filesOf(c.meters), c.files);
    for (const QString& name : filesOf(c.meters))
      EXPECT_TRUE(pdfsigReport(signedSetFolder(c.meters) + QLatin1Char('/') + name)
                      .contains(QStringLiteral("Signature is Valid.")))
          << name.toStdString();
  }
}

namespace {
// The PDF documents under the signed sets' folder, the passing folders
// included, each by name with whether it carries a signature yet.
std::map<QString, bool> documentsUnder(const QString& folder) {
  // The key is the bare file name, so copies of one document in different folders share an entry
  // and the copy visited last decides its value.
  std::map<QString, bool> found;
  QDirIterator it(folder, {QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // The signature's own passing files are no documents.
    if (path.contains(QStringLiteral("-Signat")) || QFileInfo(path).fileName().startsWith('.'))
      continue;
    QFile file(path);
    // A signed PDF has a `/ByteRange` entry in its signature dictionary, so finding that text
    // marks the file as signed without parsing it. A file that cannot be opened is left out.
    if (file.open(QIODevice::ReadOnly))
      found[QFileInfo(path).fileName()] = file.readAll().contains("/ByteRange");
  }
  return found;
}

// Used by the tests below as the measure of progress, since it grows as documents receive their
// signatures.
int signedDocumentsUnder(const QString& folder) {
  int count = 0;
  for (const auto& [name, isSigned] : documentsUnder(folder)) count += isSigned ? 1 : 0;
  return count;
}

// Opens the print dialog with projects selected and presses "Firmar",
// choosing Joan Puig's certificate.
void signFromThePrintDialog(const QList<int>& projects) {
  frmImprimir& dialog = FormInstance<frmImprimir>::get();
  dialog.show();
  QTreeView* list = dialog.projectListView();
  // Sets each row's selection both ways, by the project number in the first column, so rows
  // selected before do not stay in the set.
  for (int i = 0; i < shownRowCount(list); ++i)
    selectRow(list, i, projects.contains(rowCellText(list, i, 0).toInt()));
  // The click below returns only when the whole set is finished or stopped, so the answer to the
  // chooser is queued first.
  whenChooserOpens([](frmSelecCertificado& c) { chooseCertificate(c, QStringLiteral("puig")); });
  control<QPushButton>(&dialog, "cmdFirmar")->click();
  // Objects passed to `deleteLater` wait for an event loop, and none is running once the click has
  // returned. Delivering those deletions here lets the callers check that the dialog and the
  // progress window are gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

// The set made from the print dialog lets the program's loop turn after each
// document is written and again once it is signed, under the progress
// window: a timer of the loop sees each document unsigned and then signed,
// and never two documents signed between two of its ticks.
TEST_F(SignedSetTest, TheSetLetsTheWindowsLiveBetweenEachExportAndSignature) {
  storeProject(3, 19, picture);
  storeProject(5, 1, QString());
  const QString boletines = folder->file(QStringLiteral("Boletines"));
  // The signature stamps each document into a passing file of the temporary
  // folder, and signs it into a passing file beside its final name.
  const QString temporary = folder->file(QStringLiteral("tmp"));
  QDir().mkpath(temporary);
  const QByteArray previousTemporary = qgetenv("TMPDIR");
  // Qt takes its temporary folder from this variable on Unix, so the stamped files land in a
  // folder the test can search.
  qputenv("TMPDIR", QFile::encodeName(temporary));
  // Asks for a file with content, because a passing file exists from the moment it is created,
  // before anything has been written to it.
  const auto written = [](const QString& where, const QString& pattern) {
    QDirIterator it(where, {pattern}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
      if (QFileInfo(it.next()).size() > 0) return true;
    return false;
  };
  // For each document, the signature states met at the ticks. The set {false, true} means it was
  // seen both before and after signing.
  std::map<QString, std::set<bool>> seen;
  // These count ticks, not documents: a tick adds at most one to each, and the same file may be
  // seen by several ticks.
  int whileStamped = 0, whileSignedUnchecked = 0;
  {
    RunWatch watch([&] { return signedDocumentsUnder(boletines); });
    watch.onTick = [&](int) {
      for (const auto& [name, isSigned] : documentsUnder(boletines)) seen[name].insert(isSigned);
      whileStamped += written(temporary, QStringLiteral("velmora-stamped-*.pdf")) ? 1 : 0;
      whileSignedUnchecked += written(boletines, QStringLiteral(".velmora-signing-*.pdf")) ? 1 : 0;
    };
    signFromThePrintDialog({3, 5});
    // If two documents were signed between two ticks, the count would jump by 2 and the loop would
    // have stood still for too long.
    EXPECT_LE(watch.largestStep(), 1);
    EXPECT_EQ(watch.progressTitle, QStringLiteral("Firmando documentos"));
  }
  qputenv("TMPDIR", previousTemporary);
  // Between the parts of each signature too: stamped, then signed, then
  // checked.
  EXPECT_GE(whileStamped, 6);
  EXPECT_GE(whileSignedUnchecked, 6);
  const QStringList documents{"3_Emplazamiento.pdf", "3_Esquema.pdf", "3_Esquema2.pdf",
                              "3_Memoria.pdf",       "5_Esquema.pdf", "5_Memoria.pdf"};
  // The same size as the expected list, together with the loop below, rules out a PDF under any
  // other name.
  ASSERT_EQ(seen.size(), size_t(documents.size()));
  for (const QString& name : documents)
    EXPECT_EQ(seen[name], (std::set<bool>{false, true})) << name.toStdString();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Info"));
  EXPECT_EQ(FormularioProgreso(), nullptr);
  EXPECT_FALSE(FormInstance<frmImprimir>::loaded());
}

// Closing the print dialog during the set stops it after the document being
// signed: what was signed is in place, the documents not reached keep their
// earlier copy, no later project is begun, no passing folder stays, and the
// end message names what was signed.
TEST_F(SignedSetTest, ClosingTheDialogStopsTheSetAfterTheDocumentBeingSigned) {
  storeProject(3, 19, picture);
  storeProject(5, 1, QString());
  // Being plain text, this earlier page does not count as signed, so the watched number starts at
  // 0.
  folder->writeText(QStringLiteral("Boletines/VUV_3/3_Emplazamiento.pdf"), "earlier page");
  const QString boletines = folder->file(QStringLiteral("Boletines"));
  {
    RunWatch watch([&] { return signedDocumentsUnder(boletines); });
    // The count can stay at 3 for several ticks; the flag makes sure that the window is closed
    // only once.
    bool asked = false;
    watch.onTick = [&](int made) {
      if (made == 3 && !asked) {
        asked = true;
        // Closes the native window, as the window system would, so the request passes through the
        // dialog's own close handling while the set is running.
        FormInstance<frmImprimir>::get().windowHandle()->close();
      }
    };
    signFromThePrintDialog({3, 5});
    // If the count of 3 was never met at a tick, the set was not interrupted and the checks below
    // would mean nothing.
    ASSERT_TRUE(asked);
  }
  const QStringList made{"3_Esquema.pdf", "3_Esquema2.pdf", "3_Memoria.pdf"};
  EXPECT_EQ(filesOf(3), (QStringList{"3_Emplazamiento.pdf"} + made));
  EXPECT_EQ(folder->readText(QStringLiteral("Boletines/VUV_3/3_Emplazamiento.pdf")),
            "earlier page");
  for (const QString& name : made)
    EXPECT_TRUE(pdfsigReport(signedSetFolder(3) + QLatin1Char('/') + name)
                    .contains(QStringLiteral("Signature is Valid.")))
        << name.toStdString();
  // Hidden entries are listed too, so a passing folder with a dotted name would be noticed, as
  // would a folder for project 5.
  EXPECT_EQ(QDir(boletines).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"VUV_3"});
  // Project 3 is recorded although its last document was not reached.
  EXPECT_EQ(ProyectosFirmados(), QStringLiteral("3;"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  QStringList lines;
  for (const QString& name : made)
    lines << QDir::toNativeSeparators(signedSetFolder(3) + QLatin1Char('/') + name);
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Se ha detenido la firma de los documentos.\n"
                                                "Documentos firmados:\n\n") +
                                     lines.join(QLatin1Char('\n')));
  // Stopping on request is reported under the same title as success, not as an error.
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Info"));
  EXPECT_EQ(FormularioProgreso(), nullptr);
  EXPECT_FALSE(FormInstance<frmImprimir>::loaded());
}
