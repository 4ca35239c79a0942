// The document run of a project is the same at every destination: the same
// documents with the same page numbers, and the same shared values left
// behind (the project, the page counters, the project date in memory).
// The printer is covered in CupsPrintingTest and the signed set in
// SignedDocumentSetTest with the same checks.

#include "DocumentFixture.h"
#include "documents/DocumentRun.h"
#include "documents/PdfFile.h"
#include "documents/printing/DefaultPrinter.h"
#include "documents/reports/DocumentSet.h"
#include "documents/reports/VisualizarProyecto.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "frame/AppState.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

// The page numbers of one shown document, read from the report its window shows.
template <class Window>
QStringList shownPages(const QString& folder) {
  Window* window = FormInstance<Window>::ifLoaded();
  if (!window || !window->isVisible() || !window->shownReport()) return {};
  const QString path = QDir(folder).filePath(window->windowTitle() + QStringLiteral(".pdf"));
  exportReportPdf(*window->shownReport(), path);
  return pageNumbers(path);
}

class DocumentRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    documentRun() = DocumentRun{};
    picture = out.filePath(QStringLiteral("emplazamiento.png"));
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(picture));
    // 20 dwellings: two diagram sheets and one page of report lines.
    db.addProject(3, {{"fechalga", "14/03/2024"}}, {{"rutaemplaza", picture}});
    for (int i = 0; i < 20; ++i) db.addBranch(3, 5);
    DatosProyecto.fechalga = QStringLiteral("otra fecha");
    runState.IdVUV = 1;
    // The reports read the run's rows through the local connection, whatever
    // the connection string says.
    appSettings().CadenaConexionLocal =
        QStringLiteral("Data Source=") + out.filePath(QStringLiteral("none.mdb"));
    appSettings().RutaBaseDatosLocal.clear();
  }
  void TearDown() override {
    FormInstance<frmRptImprimirEsquema>::unload();
    FormInstance<frmRptImprimirEsquema2>::unload();
    FormInstance<frmRptImprimirEsquema3>::unload();
    FormInstance<frmRptImprimirMemoria>::unload();
    documentRun() = DocumentRun{};
  }
  void expectSharedValuesOfTheRun() {
    EXPECT_EQ(runState.IdVUV, 3);
    EXPECT_EQ(runState.NumPagina, 3);
    EXPECT_EQ(runState.PaginasTotales, 8);
    EXPECT_EQ(DatosProyecto.fechalga, QStringLiteral("14/03/2024"));
  }

  DocumentDatabase db;
  ScriptedBoxes boxes;
  QTemporaryDir out, files;
  QString picture;
  // 5 fixed pages, 2 diagram sheets and 1 page of report lines.
  const QStringList pages{"1/8", "2/8", "3/8", "4/8", "5/8", "6/8", "7/8", "8/8"};
};

TEST_F(DocumentRunTest, PdfFilesGetTheSetNumberedAndTheSiteMapPage) {
  produceDocumentSet(3, files.path());
  EXPECT_TRUE(boxes.shown.empty());
  const QStringList names = QDir(files.path()).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(names, (QStringList{"3_1_Esquema.pdf", "3_2_Esquema2.pdf", "3_3_Memoria.pdf",
                                "3_Emplazamiento.pdf"}));
  QStringList numbers;
  for (const QString& name : documentSetFileNames(3, 2))
    numbers += pageNumbers(files.filePath(name));
  EXPECT_EQ(numbers, pages);
  EXPECT_TRUE(pdfText(files.filePath("3_3_Memoria.pdf")).contains(QStringLiteral("Proyecto nº 3")));
  EXPECT_EQ(pdfFacts(files.filePath("3_Emplazamiento.pdf")).pages, 1);
  expectSharedValuesOfTheRun();
  EXPECT_EQ(documentRun().CarpetaDestino, files.path());
  EXPECT_EQ(documentRun().RutaEmplazamiento, picture);
}

TEST_F(DocumentRunTest, TheScreenShowsTheSamePagesInTheReportWindows) {
  documentRun().CarpetaDestino = QStringLiteral("earlier");
  documentRun().RutaEmplazamiento = QStringLiteral("earlier");
  VisualizarProyecto(3);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Visualizar"));
  QStringList numbers = shownPages<frmRptImprimirEsquema>(files.path());
  numbers += shownPages<frmRptImprimirEsquema2>(files.path());
  numbers += shownPages<frmRptImprimirEsquema3>(files.path());
  numbers += shownPages<frmRptImprimirMemoria>(files.path());
  EXPECT_EQ(numbers, pages);
  expectSharedValuesOfTheRun();
  // No file and no site-map page on the screen.
  EXPECT_EQ(documentRun().CarpetaDestino, QStringLiteral("earlier"));
  EXPECT_EQ(documentRun().RutaEmplazamiento, QStringLiteral("earlier"));
}

TEST_F(DocumentRunTest, ThePrinterGetsTheSamePagesAndNoSiteMapPage) {
  int printed = 0;
  const PrinterFactory previous = setDefaultPrinterFactory([&] {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(files.filePath(QStringLiteral("printed-%1.pdf").arg(++printed)));
    return printer;
  });
  documentRun().CarpetaDestino = QStringLiteral("earlier");
  documentRun().RutaEmplazamiento = QStringLiteral("earlier");
  produceDocumentSet(3, QString(), 1);
  setDefaultPrinterFactory(previous);
  ASSERT_EQ(printed, 3);
  QStringList numbers;
  for (int i = 1; i <= 3; ++i)
    numbers += pageNumbers(files.filePath(QStringLiteral("printed-%1.pdf").arg(i)));
  EXPECT_EQ(numbers, pages);
  expectSharedValuesOfTheRun();
  EXPECT_EQ(documentRun().CarpetaDestino, QString());
  EXPECT_EQ(documentRun().RutaEmplazamiento, QStringLiteral("earlier"));
  EXPECT_EQ(QDir(files.path()).entryList({"*Emplazamiento*"}, QDir::Files).size(), 0);
}

}  // namespace
