#include "PdfWords.h"
#include "SigningFixture.h"
#include "documents/DocumentRun.h"
#include "documents/PdfStamp.h"
#include "documents/SampleBuilding.h"
#include "documents/SignatureChoice.h"
#include "documents/SiteMapPage.h"
#include "documents/reports/DocumentSet.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"
#include "store/ProjectSave.h"
#include "support/Processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <map>

// A signed copy keeps its stamp and its visible signature in the strip the
// pages leave blank for them: nothing of theirs covers the document's own
// text or runs off the page.
namespace {

// Every page of a PDF file drawn at `dpi`, in the test's folder.
std::vector<QImage> pagesDrawn(const QString& pdf, const QString& folder, int dpi) {
  const QString prefix = QDir(folder).filePath(QStringLiteral("drawn"));
  for (const QString& old : QDir(folder).entryList({QStringLiteral("drawn*.png")}))
    QFile::remove(QDir(folder).filePath(old));
  runProcess(QStringLiteral("pdftoppm"), {"-r", QString::number(dpi), "-png", pdf, prefix});
  QStringList names =
      QDir(folder).entryList({QStringLiteral("drawn*.png")}, QDir::Files, QDir::Name);
  std::vector<QImage> pages;
  for (const QString& name : names) pages.emplace_back(QDir(folder).filePath(name));
  return pages;
}

// Whether the page drawn at `dpi` holds nothing but white inside `box`
// (in points from the page's top-left corner).
bool blankUnder(const QImage& page, const QRectF& box, int dpi) {
  const double scale = dpi / 72.0;
  const QRect pixels =
      QRectF(box.topLeft() * scale, box.size() * scale).toAlignedRect().intersected(page.rect());
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    for (int x = pixels.left(); x <= pixels.right(); ++x)
      if (qGray(page.pixel(x, y)) < 250) return false;
  return true;
}

// The words of the signed page that the unsigned page does not have: the
// stamp's and the signature's.
std::vector<PdfWord> addedWords(const PdfPage& unsigned_, const PdfPage& signed_) {
  std::multimap<QString, QRectF> before;
  for (const PdfWord& w : unsigned_.words) before.emplace(w.text, w.box);
  std::vector<PdfWord> added;
  for (const PdfWord& w : signed_.words) {
    bool found = false;
    for (auto [it, end] = before.equal_range(w.text); it != end; ++it)
      if (std::abs(it->second.left() - w.box.left()) < 0.5 &&
          std::abs(it->second.top() - w.box.top()) < 0.5) {
        before.erase(it);
        found = true;
        break;
      }
    if (!found) added.push_back(w);
  }
  return added;
}

// The names on the stamp, and whether every word of them must be on it.
struct StampNames {
  const char* name;
  QString company, town;
  bool whole;          // every word of the texts is on the stamp, none cut
  bool everyDocument;  // else a diagram sheet, the report and the site-map page
};

const QString kLongCompany = QStringLiteral(
    "Instalaciones y Montajes Eléctricos Hermanos Fernández de la Torre y Asociados del "
    "Baix Penedès, Sociedad Limitada");
const QString kLongTown = QStringLiteral("Sant Sadurní d'Anoia (Alt Penedès, Barcelona)");

class SignedPagesLayout : public SigningTest {
 protected:
  void SetUp() override {
    SigningTest::SetUp();
    documentRun() = DocumentRun{};
    resetProjectState();
    fillSampleBuilding();
    const QString picture = folder->file(QStringLiteral("plano.png"));
    QImage scan(2480, 3508, QImage::Format_RGB32);
    scan.fill(Qt::darkGreen);
    ASSERT_TRUE(scan.save(picture));
    DatosProyecto.rutaemplaza = picture;
    runState.CopiarProyecto = true;
    GrabarCabeceraProyecto(12);
    runState.CopiarProyecto = false;
    resetProjectState();
  }
  void TearDown() override {
    FormInstance<frmRptImprimirEsquema>::unload();
    FormInstance<frmRptImprimirEsquema2>::unload();
    FormInstance<frmRptImprimirEsquema3>::unload();
    FormInstance<frmRptImprimirMemoria>::unload();
    documentRun() = DocumentRun{};
    SigningTest::TearDown();
  }

  // The building's document set, the site-map page with it, in a folder of
  // the test's.
  QStringList documentSet() {
    const QString out = folder->file(QStringLiteral("out"));
    QDir().mkpath(out);
    produceDocumentSet(12, out);
    documentRun().CarpetaDestino = out;
    GenerarPaginaEmplazamiento(12);
    QStringList files;
    for (const QString& name : documentSetFileNames(12, 3)) files << QDir(out).filePath(name);
    files << QDir(out).filePath(QStringLiteral("12_Emplazamiento.pdf"));
    return files;
  }

  // Signs the set with these names on the stamp and checks every stamp and
  // signature word of every page.
  void expectStampsInTheirStrip(const StampNames& c);
};

// The stamp's words in the order they are read.
QString stampWords(const std::vector<PdfWord>& added, double signatureLeft) {
  QStringList words;
  for (const PdfWord& w : added)
    if (w.box.left() < signatureLeft) words << w.text;
  return words.join(QLatin1Char(' '));
}

void SignedPagesLayout::expectStampsInTheirStrip(const StampNames& c) {
  const QStringList files = documentSet();

  const double stampHeightPerPoint = wordHeightPerPoint(folder->path());
  ASSERT_GT(stampHeightPerPoint, 0.5);
  {
    SCOPED_TRACE(c.name);
    for (const QString& file : files) {
      SCOPED_TRACE(file.toStdString());
      // Long names on the documents of each page size: a diagram sheet, the
      // report, the site-map page.
      if (!c.everyDocument && !file.endsWith(QStringLiteral("_Esquema.pdf")) &&
          !file.endsWith(QStringLiteral("_Memoria.pdf")) &&
          !file.endsWith(QStringLiteral("_Emplazamiento.pdf")))
        continue;
      ASSERT_TRUE(QFile::exists(file));
      ASSERT_EQ(FirmarPDF(QStringLiteral("puig"), testStore().puigSubject, c.company, c.town, file),
                0);
      const QString copy = signedCopyPath(file);
      const std::vector<PdfPage> before = wordsOf(file);
      const std::vector<PdfPage> after = wordsOf(copy);
      ASSERT_EQ(before.size(), after.size());
      ASSERT_FALSE(after.empty());
      const int dpi = 144;
      const std::vector<QImage> drawn = pagesDrawn(file, folder->path(), dpi);
      ASSERT_EQ(drawn.size(), before.size());
      for (size_t p = 0; p < after.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const std::vector<PdfWord> added = addedWords(before[p], after[p]);
        QStringList addedText;
        for (const PdfWord& w : added) addedText << w.text;
        const QString joined = addedText.join(QLatin1Char(' '));
        // The signature's words stand in the strip's right part, the first
        // one on its left edge (to the rounding of the positions), the stamp
        // a gap away.
        const double signatureLeft = signatureArea(after[p].size).left() - 0.5;
        const QString stamp = stampWords(added, signatureLeft);
        // The stamp on every page, with a Spanish date, the signer by the
        // certificate's subject, its common name first; the signer by name
        // on page 1, where the signature stands.
        EXPECT_TRUE(stamp.startsWith(QStringLiteral("Firmado Digitalmente por CN=Joan Puig")))
            << stamp.toStdString();
        for (const char* part : {"Ferrer,", "O=Instal·lacions", "C=ES"})
          EXPECT_TRUE(stamp.contains(QString::fromUtf8(part))) << stamp.toStdString();
        EXPECT_TRUE(stamp.contains(
            QRegularExpression(QStringLiteral("Fecha: \\d\\d/\\d\\d/\\d{4}( \\d\\d:\\d\\d)?"))))
            << stamp.toStdString();
        EXPECT_TRUE(stamp.contains(QStringLiteral("Empresa: "))) << stamp.toStdString();
        EXPECT_TRUE(stamp.contains(QStringLiteral("Población: "))) << stamp.toStdString();
        if (c.whole) {
          for (const QString& word : (c.company + QLatin1Char(' ') + c.town).split(' '))
            EXPECT_TRUE(stamp.split(QLatin1Char(' ')).contains(word))
                << word.toStdString() << " missing from: " << stamp.toStdString();
          EXPECT_FALSE(stamp.contains(QChar(0x2026))) << stamp.toStdString();
        } else {
          // Cut at a word: every word shown whole is one of the texts'; the
          // short lines stay whole.
          EXPECT_TRUE(stamp.contains(QChar(0x2026))) << stamp.toStdString();
          const QStringList given = (c.company + QLatin1Char(' ') + c.town).split(' ');
          for (QString word : stamp.section(QStringLiteral("Empresa: "), 1)
                                  .section(QStringLiteral(" Fecha: "), 0, 0)
                                  .split(QLatin1Char(' '))) {
            word.remove(QChar(0x2026));
            if (word.isEmpty() || word == QStringLiteral("Población:")) continue;
            EXPECT_TRUE(given.contains(word)) << word.toStdString();
          }
        }
        if (p == 0) {
          QStringList signature;
          for (const PdfWord& w : added)
            if (w.box.left() >= signatureLeft) signature << w.text;
          EXPECT_TRUE(signature.join(QLatin1Char(' ')).contains(QStringLiteral("Joan Puig Ferrer")))
              << joined.toStdString();
        }

        // Every word 8 mm or more from each edge of the sheet, where printers
        // print, below the frame's line 20 mm above the lower edge, and over
        // blank paper: no text, line or picture of the page under it.
        const double printable = 8 * 72 / 25.4;
        const QRectF page = QRectF(QPointF(0, 0), after[p].size)
                                .adjusted(printable, printable, -printable, -printable);
        const double stripTop = after[p].size.height() - 20 * 72 / 25.4;
        for (const PdfWord& w : added) {
          // Type an inspector reads: the stamp 6 points or more, the
          // signature 6,5 or more.  The signature's font, Helvetica, is its
          // ascent and descent high as pdftotext measures it: 0,925 em.
          const bool signature = w.box.left() >= signatureLeft;
          const double typeSize = w.box.height() / (signature ? 0.925 : stampHeightPerPoint);
          EXPECT_GE(typeSize, signature ? 6.5 : 6 - 0.01)
              << w.text.toStdString() << (signature ? " (signature)" : "");
          EXPECT_GE(w.box.top(), stripTop) << w.text.toStdString();
          EXPECT_TRUE(page.contains(w.box))
              << w.text.toStdString() << " at " << w.box.left() << ", " << w.box.top() << " to "
              << w.box.right() << ", " << w.box.bottom() << " on a page of "
              << after[p].size.width() << " x " << after[p].size.height();
          EXPECT_TRUE(blankUnder(drawn[p], w.box, dpi)) << w.text.toStdString();
          for (const PdfWord& other : before[p].words)
            EXPECT_FALSE(w.box.intersects(other.box))
                << w.text.toStdString() << " covers " << other.text.toStdString();
          for (const PdfWord& other : added) {
            if (&other == &w) continue;
            EXPECT_FALSE(w.box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(other.box))
                << w.text.toStdString() << " covers " << other.text.toStdString();
          }
        }
      }
    }
  }
}

TEST_F(SignedPagesLayout, StampAndSignatureStayInTheirStripOnEveryPage) {
  expectStampsInTheirStrip(
      {"usual names", QStringLiteral("Instal·lacions Elèctriques del Camp de Tarragona, S.L."),
       QStringLiteral("Tarragona"), true, true});
}

// Too long for one row each at 6 points: they wrap.
TEST_F(SignedPagesLayout, LongNamesWrapOnTheStampWithoutGettingSmaller) {
  expectStampsInTheirStrip({"long names", kLongCompany, kLongTown, true, false});
}

// Too long for the strip even wrapped: cut at a word.
TEST_F(SignedPagesLayout, NamesBeyondTheStripAreCutAtAWord) {
  expectStampsInTheirStrip(
      {"names beyond the strip",
       QStringList{kLongCompany, kLongCompany, kLongCompany, kLongCompany}.join(QLatin1Char(' ')),
       QStringList{kLongTown, kLongTown, kLongTown}.join(QLatin1Char(' ')), false, false});
}

// Each signed file of the set carries the fonts of its document and of the
// stamp, and for the signature only the name of a standard font: signing
// adds the stamps, their font's subset and the signature, under 30 KB, and
// every file but the site-map page (as large as its picture) stays within
// 150 KB.
TEST_F(SignedPagesLayout, SignedSetEmbedsNoFontForTheSignature) {
  for (const QString& file : documentSet()) {
    SCOPED_TRACE(file.toStdString());
    ASSERT_TRUE(QFile::exists(file));
    ASSERT_EQ(FirmarPDF(QStringLiteral("puig"), testStore().puigSubject,
                        QStringLiteral("Instal·lacions Elèctriques del Camp de Tarragona, S.L."),
                        QStringLiteral("Tarragona"), file),
              0);
    const QString copy = signedCopyPath(file);
    EXPECT_TRUE(pdfsigReport(copy).contains(QStringLiteral("Signature is Valid.")));
    QSet<QString> ownFonts{QStringLiteral("DejaVuSans")};  // the stamp's
    for (const PdfFont& font : pdfFonts(file)) ownFonts << font.name;
    QStringList added;
    for (const PdfFont& font : pdfFonts(copy)) {
      if (ownFonts.contains(font.name)) continue;
      added << font.name + QLatin1Char(' ') + font.type +
                   (font.embedded ? QStringLiteral(" embedded") : QString());
    }
    EXPECT_EQ(added.join(QStringLiteral(", ")).toStdString(), "Helvetica Type 1");
    EXPECT_LE(QFileInfo(copy).size() - QFileInfo(file).size(), 30 * 1024);
    if (!file.endsWith(QStringLiteral("_Emplazamiento.pdf"))) {
      EXPECT_LE(QFileInfo(copy).size(), 150 * 1024);
    }
  }
}

}  // namespace
