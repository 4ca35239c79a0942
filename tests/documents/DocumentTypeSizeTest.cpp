#include "DocumentFixture.h"
#include "PdfWords.h"
#include "documents/PageCount.h"
#include "documents/PdfFile.h"
#include "documents/SampleBuilding.h"
#include "documents/TechnicalReportRows.h"
#include "documents/reports/DocumentSet.h"
#include "documents/rptMemoria.h"
#include "frame/AppState.h"
#include "frame/Connections.h"
#include "store/DatosProyecto.h"
#include "store/ProjectSave.h"
#include "support/Processes.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

// Documents an inspector can read: every text of the diagram sheets and of
// the technical report is drawn at 6 points or more (as the signed copy's
// stamp), whole and clear of its neighbours, with every field the windows
// print at the longest value it takes.  A text that does not fit its box
// wraps there; the layout gives each field's longest value its room.
namespace {

// A text of `length` characters of Spanish words, cut at a letter.
QString filled(const QString& start, int length) {
  const QString words = QStringLiteral(
      " Instalación eléctrica comunitaria del conjunto residencial Sant Joan de les Abadesses "
      "bloque segundo escalera interior derecha junto al aparcamiento subterráneo del complejo "
      "deportivo municipal de la Vall d'Hebron y su ampliación norte hasta la avenida principal");
  QString text = start;
  while (text.size() < length) text += words;
  text = text.left(length);
  // Never a blank at either end: the windows store their texts trimmed.
  if (text.endsWith(QLatin1Char(' '))) text[length - 1] = QLatin1Char('x');
  return text;
}

// Every text field of the project that the documents print, at the longest
// value its window takes (the width of its field or of its stored column);
// a field that takes any length at a long value (named below).
void fillEveryFieldToItsLongest() {
  ProjectData& d = DatosProyecto;
  // Owner and site (client register and owner window).  The owner's name
  // takes any length: 100 characters.
  d.nomtitular = filled(QStringLiteral("Comunidad de Propietarios"), 100);
  d.dnititular = filled(QStringLiteral("B"), 50);
  d.direcciotitular = filled(QStringLiteral("Prat"), 50);
  d.numtitular = QStringLiteral("12345");
  d.pistitular = QStringLiteral("10º A");
  d.portatitular = QStringLiteral("1ª DR");
  d.cptitular = QStringLiteral("08999");
  d.poblaciotitular = filled(QStringLiteral("Sant"), 50);
  d.provinciatitular = filled(QStringLiteral("Santa"), 25);
  d.direccioemp = filled(QStringLiteral("Major"), 50);
  d.numemp = QStringLiteral("12345");
  d.pisemp = QStringLiteral("10º A");
  d.portaemp = QStringLiteral("1ª DR");
  d.poblacioemp = filled(QStringLiteral("Reus"), 50);
  // General data: the label and the building take any length: 60 and 100.
  d.etiquetalga = filled(QStringLiteral("Residencial"), 60);
  d.caractedifici = filled(QStringLiteral("Edificio"), 100);
  d.tipusescomesa = filled(QStringLiteral("Subterránea"), 50);
  d.observacions = filled(QStringLiteral("Centralización"), 255);
  // Technician and company (company window).
  d.nomtecnic = filled(QStringLiteral("Marta"), 25);
  d.cognomstecnic = filled(QStringLiteral("Puig"), 45);
  d.numcarnet = filled(QStringLiteral("IBTE"), 50);
  d.nomempre = filled(QStringLiteral("Instal·lacions"), 40);
  d.nifempre = filled(QStringLiteral("B"), 50);
  d.reicempre = QStringLiteral("123456789");
  d.adrempre = filled(QStringLiteral("Carrer"), 45);
  d.numempre = QStringLiteral("12345");
  d.pisempre = QStringLiteral("10º A");
  d.portaempre = QStringLiteral("1ª DR");
  d.cpostalempre = QStringLiteral("43205");
  d.poblacioempre = filled(QStringLiteral("Reus"), 25);
  d.provinciaempre = filled(QStringLiteral("Tarragona"), 25);
  d.telfempre = filled(QStringLiteral("977"), 50);
  d.emailempre = filled(QStringLiteral("oficina"), 40);
  // Earthing: the type and the quantity take any length: 30 and 4.
  d.terra = 32767;
  d.valormedicion = 9999;
  d.tipusterra = filled(QStringLiteral("Picas de acero-cobre"), 30);
  d.canttipus = QStringLiteral("1000");
  d.electrodes = QStringLiteral("1,75");
  // The longest cable type and designation of their lists.
  d.tipuscabletotal = QStringLiteral("TOXFREE ZH RZ1 (AS) AL");
  // Each supply: its description takes any length (40), its differential
  // 20 characters, its comment 30.
  const auto each = [](auto& descriptions, auto& differentials, auto& comments, auto& cables,
                       auto& designations) {
    for (int r = 0; r < descriptions.size(); ++r) {
      if (descriptions[r].isEmpty()) continue;
      descriptions[r] = filled(QStringLiteral("Servicios generales: alumbrado"), 40);
      differentials[r] = QStringLiteral("4P 63 A / 300 mA sel");
      comments[r] = filled(QStringLiteral("Ventilación forzada"), 30);
      cables[r] = QStringLiteral("TOXFREE ZH RZ1 (AS) AL");
      designations[r] = QStringLiteral("4x185+95TT");
    }
  };
  each(d.DescripcioSC, d.DisjuntorSC, d.ComentariSC, d.TipusCableSC, d.SeccioSC);
  each(d.DescripcioP, d.DisjuntorP, d.ComentariP, d.TipusCableP, d.SeccioP);
  each(d.DescripcioLC, d.DisjuntorLC, d.ComentariLC, d.TipusCableLC, d.SeccioLC);
  each(d.DescripcioLI, d.DisjuntorLI, d.ComentariLI, d.TipusCableLI, d.SeccioLI);
  each(d.DescripcioV, d.DisjuntorV, d.ComentariV, d.TipusCableV, d.SeccioV);
}

class DocumentTypeSize : public ::testing::Test {
 protected:
  void TearDown() override { unloadReportWindows(); }

  // The sample building's document set, its fields as `fill` leaves them.
  QStringList documentSet(const std::function<void()>& fill) {
    fillSampleBuilding();
    fill();
    runState.CopiarProyecto = true;  // no progress window
    GrabarCabeceraProyecto(12);
    runState.CopiarProyecto = false;
    produceDocumentSet(12, out.path());
    QStringList files;
    for (const QString& name : documentSetFileNames(12, 3)) files << out.filePath(name);
    return files;
  }

  // Every word of every page at 6 points or more, none cut and none over
  // another.  With VELMORA_KEEP_PAGES naming a folder, the pages are drawn
  // there too, for a look at them.
  void expectReadable(const QStringList& files) {
    const double perPoint = wordHeightPerPoint(out.path());
    ASSERT_GT(perPoint, 0.5);
    for (const QString& file : files) {
      SCOPED_TRACE(QFileInfo(file).fileName().toStdString());
      const std::vector<PdfPage> pages = turnedWordsOf(file);
      ASSERT_FALSE(pages.empty());
      for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const std::vector<PdfWord>& words = pages[p].words;
        ASSERT_FALSE(words.empty());
        QStringList small, cut, covering;
        for (size_t i = 0; i < words.size(); ++i) {
          const PdfWord& w = words[i];
          const double points = wordTypeExtent(w) / perPoint;
          if (points < 6 - 0.01)
            small << QStringLiteral("%1 (%2 pt%3)")
                         .arg(w.text)
                         .arg(points, 0, 'f', 2)
                         .arg(w.upright ? QString() : QStringLiteral(", turned"));
          if (w.text.contains(QChar(0x2026))) cut << w.text;
          for (size_t j = i + 1; j < words.size(); ++j)
            if (w.box.adjusted(0.3, 0.3, -0.3, -0.3).intersects(words[j].box))
              covering << w.text + QStringLiteral(" / ") + words[j].text;
        }
        EXPECT_TRUE(small.isEmpty()) << small.size() << " words under 6 points: "
                                     << small.mid(0, 12).join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(cut.isEmpty()) << "cut: " << cut.join(QStringLiteral(", ")).toStdString();
        EXPECT_TRUE(covering.isEmpty())
            << "words over each other: " << covering.mid(0, 12).join(", ").toStdString();
      }
      const QString keep = qEnvironmentVariable("VELMORA_KEEP_PAGES");
      if (!keep.isEmpty())
        runProcess(QStringLiteral("pdftoppm"),
                   {"-r", "100", "-png", file, QDir(keep).filePath(QFileInfo(file).baseName())});
    }
  }

  DocumentDatabase db;
  ScriptedBoxes boxes;
  QTemporaryDir out;
};

// The sample building's own documents, as scripts/sample-documents.sh
// writes them.
TEST_F(DocumentTypeSize, TheSampleBuildingsDocumentsAreDrawnAtSixPointsOrMore) {
  expectReadable(documentSet([] {}));
  EXPECT_TRUE(boxes.shown.empty());
}

// Every printed field at its longest: each is drawn whole, wrapped in its
// box where it does not fit one line.
TEST_F(DocumentTypeSize, EveryFieldAtItsLongestIsDrawnWholeAtSixPointsOrMore) {
  const QStringList files = documentSet(fillEveryFieldToItsLongest);
  expectReadable(files);
  // pdftotext breaks lines where the layout wraps them, and reads a
  // ligature as one letter ("ﬁ"): compare without blanks, the ligatures
  // spelt out.
  const auto squeezed = [](const QString& s) {
    return s.normalized(QString::NormalizationForm_KC).remove(QRegularExpression("\\s+"));
  };
  QString diagram, report;
  for (const QString& file : files)
    (file.endsWith(QStringLiteral("Memoria.pdf")) ? report : diagram) +=
        squeezed(outputOf(QStringLiteral("pdftotext"), {file, "-"}));
  const ProjectData& d = DatosProyecto;
  for (const QString& value :
       {d.nomtitular, d.poblacioemp, d.nomempre, d.cognomstecnic, d.etiquetalga, d.DescripcioV[0],
        d.DisjuntorV[0], d.ComentariV[0], QStringLiteral("4x185+95TT")})
    EXPECT_TRUE(diagram.contains(squeezed(value))) << value.toStdString();
  for (const QString& value :
       {d.nomtitular, d.poblaciotitular, d.poblacioemp, d.adrempre, d.caractedifici, d.observacions,
        d.tipusterra.mid(1), d.DescripcioV[0], d.DisjuntorV[0], d.tipuscabletotal})
    EXPECT_TRUE(report.contains(squeezed(value))) << value.toStdString();
  EXPECT_TRUE(boxes.shown.empty());
}

// The technical report as the screen shows it, its fixed pages on one: every
// field at its longest still drawn whole at 6 points or more.
TEST_F(DocumentTypeSize, TheReportOnScreenHoldsEveryFieldAtItsLongest) {
  documentSet(fillEveryFieldToItsLongest);
  RellenarTempMemoria(12);
  rptMemoria report;
  report.setData(ConexionLocal().select(report.recordSource(), {12}));
  report.setParameter(QStringLiteral("Pagina"), 1);
  report.setParameter(QStringLiteral("TotalPaginas"),
                      ContarPaginas(12, QStringLiteral("SHOW"), 0, 1, 0, 1));
  ASSERT_EQ(report.fixedPages(), 1);
  const QString shown = out.filePath(QStringLiteral("shown.pdf"));
  exportReportPdf(report, shown);
  expectReadable({shown});
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
