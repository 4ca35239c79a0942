#include "SigningFixture.h"
#include "documents/CertificateStore.h"
#include "documents/PdfSignature.h"
#include "documents/PdfStamp.h"
#include "support/Processes.h"

#include <poppler-form.h>
#include <poppler-qt6.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <memory>

namespace {
struct SignatureFields {
  int count = 0;
  int page = -1;
  QRectF rect;  // on its page, in points from the lower-left corner
  QString reason, location;
};

SignatureFields signatureFields(const QString& pdf) {
  SignatureFields fields;
  std::unique_ptr<Poppler::Document> document(Poppler::Document::load(pdf));
  if (!document) return fields;
  const auto signatures = document->signatures();
  fields.count = static_cast<int>(signatures.size());
  if (signatures.empty()) return fields;
  const Poppler::SignatureValidationInfo info =
      signatures.front()->validate(Poppler::FormFieldSignature::ValidateWithoutOCSPRevocationCheck);
  fields.reason = info.reason();
  fields.location = info.location();
  for (int p = 0; p < document->numPages(); ++p) {
    std::unique_ptr<Poppler::Page> page(document->page(p));
    const QSizeF size = page->pageSizeF();
    for (const auto& field : page->formFields()) {
      if (field->type() != Poppler::FormField::FormSignature) continue;
      fields.page = p;
      const QRectF r = field->rect();  // fractions of the page from the top-left
      fields.rect = QRectF(r.left() * size.width(), (1 - r.bottom()) * size.height(),
                           r.width() * size.width(), r.height() * size.height());
    }
  }
  return fields;
}

QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Where a word first stands on a page (pdftotext's box, from the top-left).
QRectF wordBox(const QString& pdf, int page, const QString& word) {
  const QString html =
      runProcess(QStringLiteral("pdftotext"),
                 {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"},
                 ProcessOptions().setMergeChannels())
          .text();
  const QRegularExpression re(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                     "yMax=\"([\\d.]+)\">%1</word>")
          .arg(QRegularExpression::escape(word)));
  const QRegularExpressionMatch m = re.match(html);
  if (!m.hasMatch()) return {};
  return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}
}  // namespace

TEST(SignedCopyPath, ReplacesOnlyTheFileNamesFinalPdf) {
  const struct {
    const char* path;
    const char* copy;
  } cases[] = {
      {"/docs/12_Memoria.pdf", "/docs/12_Memoria-Signat.pdf"},
      {"/docs.pdf/12_Esquema.pdf", "/docs.pdf/12_Esquema-Signat.pdf"},
      {"/a.pdf/b.pdf/12.pdf.pdf", "/a.pdf/b.pdf/12.pdf-Signat.pdf"},
      {"C:\\docs.pdf\\12_Esquema.pdf", "C:\\docs.pdf\\12_Esquema-Signat.pdf"},
      {"/docs.pdf/12_Esquema.PDF", ""},  // capitals: no signed copy at all
      {"/docs/12_Esquema", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(signedCopyPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.copy)) << c.path;
}

TEST(StampText, FourTrimmedLinesAndTheMoment) {
  const QDateTime afternoon(QDate(2026, 3, 9), QTime(16, 5, 7));
  const QDateTime midnight(QDate(2026, 3, 9), QTime(0, 0));
  const QStringList lines =
      stampText(QStringLiteral("  Joan Puig "), QStringLiteral(" Electra, S.L. "),
                QStringLiteral("Girona  "), afternoon)
          .split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral("Firmado Digitalmente por Joan Puig"));
  EXPECT_EQ(lines[1], QStringLiteral("Empresa: Electra, S.L."));
  EXPECT_EQ(lines[2], QStringLiteral("Población: Girona"));
  // The moment as a Spanish document writes it, whatever the regional settings.
  EXPECT_EQ(lines[3], QStringLiteral("Fecha: 09/03/2026 16:05"));
  EXPECT_FALSE(stampText({}, {}, {}, afternoon).contains(QLatin1Char('\r')));

  const QStringList blank =
      stampText(QStringLiteral("X"), QString(), QStringLiteral("  "), midnight)
          .split(QLatin1Char('\n'));
  EXPECT_EQ(blank[1], QStringLiteral("Empresa: "));
  EXPECT_EQ(blank[2], QStringLiteral("Población: "));
  // Exactly midnight: the date alone.
  EXPECT_EQ(blank[3], QStringLiteral("Fecha: 09/03/2026"));

  // A signer given by a distinguished name shows by name.
  struct Case {
    QString signer, name;
  } cases[] = {
      {"CN=Joan Puig Ferrer,O=Instal·lacions Puig,C=ES", "Joan Puig Ferrer"},
      {" O=Electra\\, S.L., CN = Maria Serra Vidal , C=ES", "Maria Serra Vidal"},
      {"CN=\"Puig, Joan\",C=ES", "Puig, Joan"},
      {"  Joan Puig ", "Joan Puig"},
  };
  for (const Case& c : cases) EXPECT_EQ(signerName(c.signer), c.name) << c.signer.toStdString();
  // The stamp names the signer by the certificate's subject, the common name
  // first, however the store orders it.
  EXPECT_EQ(stampText(QStringLiteral("C=ES,O=Electra,CN=Joan Puig Ferrer"), {}, {}, midnight)
                .split(QLatin1Char('\n'))
                .front(),
            QStringLiteral("Firmado Digitalmente por CN=Joan Puig Ferrer, O=Electra, C=ES"));
}

// A certificate's subject as certificate viewers print it: the holder's
// common name first, every attribute kept as written.
TEST(SubjectText, TheCommonNameComesFirst) {
  const struct {
    const char *subject, *shown;
  } cases[] = {
      {"C=ES,O=Instal·lacions Puig,CN=Joan Puig Ferrer",
       "CN=Joan Puig Ferrer, O=Instal·lacions Puig, C=ES"},
      {"CN=Joan Puig Ferrer, O=Instal·lacions Puig, C=ES",
       "CN=Joan Puig Ferrer, O=Instal·lacions Puig, C=ES"},
      {"C=ES,O=Electra\\, S.L.,CN=Maria Serra Vidal",
       "CN=Maria Serra Vidal, O=Electra\\, S.L., C=ES"},
      {"C=ES,O=\"Electra, S.L.\",CN=Maria Serra Vidal",
       "CN=Maria Serra Vidal, O=\"Electra, S.L.\", C=ES"},
      {"C=ES, cn = Maria Serra Vidal ,O=Electra", "cn = Maria Serra Vidal, C=ES, O=Electra"},
      {"C=ES;O=Electra;CN=Maria", "CN=Maria, O=Electra, C=ES"},
      {"C=ES,O=Electra", "C=ES,O=Electra"},
      {"  Puig, Joan ", "Puig, Joan"},
      {"CN=Joan", "CN=Joan"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(subjectText(QString::fromUtf8(c.subject)).toStdString(), c.shown) << c.subject;
}

TEST_F(SigningTest, ThreePagesStampedThenSignedAsAWhole) {
  const QString pdf = folder->file(QStringLiteral("out/12_Memoria.pdf"));
  writePlainPdf(pdf, 3);
  const QByteArray original = contentOf(pdf);
  // A signed copy left from an earlier run is replaced.
  const QString copy = folder->file(QStringLiteral("out/12_Memoria-Signat.pdf"));
  QFile stale(copy);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("not a pdf");
  stale.close();

  ASSERT_EQ(FirmarPDF(QStringLiteral("puig"), testStore().puigStoreSubject,
                      QStringLiteral(" Instal·lacions Puig "), QStringLiteral("Girona "), pdf),
            0);

  EXPECT_EQ(contentOf(pdf), original) << "the given file is never changed";
  const QString report = pdfsigReport(copy);
  EXPECT_TRUE(report.contains(QStringLiteral("Signature is Valid."))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Total document signed"))) << report.toStdString();
  EXPECT_EQ(report.count(QStringLiteral("Signature #")), 1) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Joan Puig Ferrer")));
  // The field takes the texts untrimmed.
  const SignatureFields fields = signatureFields(copy);
  EXPECT_EQ(fields.count, 1);
  EXPECT_EQ(fields.reason, QStringLiteral(" Instal·lacions Puig "));
  EXPECT_EQ(fields.location, QStringLiteral("Girona "));
  EXPECT_EQ(fields.page, 0);
  // In the page's signing strip, at its right: 200 points wide, 10 mm from
  // the right edge, from 8 mm above the lower edge to just under the frame
  // drawn at 20 mm (11,7 mm high).
  EXPECT_NEAR(fields.rect.left(), 841.89 - 28.35 - 200, 0.5);
  EXPECT_NEAR(fields.rect.top(), 22.68, 0.1);  // its lower edge, here
  EXPECT_NEAR(fields.rect.width(), 200, 0.5);
  EXPECT_NEAR(fields.rect.height(), 33.17, 0.1);

  const QStringList pages = pdfPageTexts(copy);
  ASSERT_EQ(pages.size(), 3);
  // The stamp's four lines, the signer by the certificate's subject, the
  // common name first.
  const QStringList stamp = {QStringLiteral("Firmado Digitalmente por CN=Joan Puig Ferrer, "
                                            "O=Instal·lacions Puig, C=ES"),
                             QStringLiteral("Empresa: Instal·lacions Puig"),
                             QStringLiteral("Población: Girona"), QStringLiteral("Fecha: ")};
  for (int i = 0; i < 3; ++i) {
    const QString text = pages[i].simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Pagina %1").arg(i + 1)));
    for (const QString& line : stamp) EXPECT_TRUE(text.contains(line)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("C=ES,"))) << text.toStdString();
    // In the signing strip's left part: 10 mm from the left edge, between
    // 8 mm above the lower edge and the frame's line at 20 mm.
    const QRectF box = wordBox(copy, i + 1, QStringLiteral("Firmado"));
    EXPECT_NEAR(box.left(), 28.35, 0.5);
    EXPECT_LE(595.3 - box.top(), 55.85);
    EXPECT_GE(595.3 - box.bottom(), 22.67);
  }
}

// The signature's text is set in Helvetica, a standard font every reader
// has: the signed copy carries the document's own fonts and the stamp's, no
// font file for the signature, and stays small.
TEST_F(SigningTest, SignatureTextInAStandardFontEmbedsNoFontFile) {
  const QString pdf = folder->file(QStringLiteral("12_Memoria.pdf"));
  writePlainPdf(pdf, 1);
  const std::vector<PdfFont> before = pdfFonts(pdf);
  ASSERT_FALSE(before.empty());
  // A signer whose name needs WinAnsi's accented letters.
  ASSERT_EQ(FirmarPDF(QStringLiteral("puig"), QStringLiteral("CN=Núria Gómez Peñalver,C=ES"),
                      QStringLiteral("Instal·lacions Puig"), QStringLiteral("Girona"), pdf),
            0);
  const QString copy = folder->file(QStringLiteral("12_Memoria-Signat.pdf"));

  const QString report = pdfsigReport(copy);
  EXPECT_TRUE(report.contains(QStringLiteral("Signature is Valid."))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Total document signed"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Common Name: Joan Puig Ferrer")))
      << report.toStdString();
  const SignatureFields fields = signatureFields(copy);
  EXPECT_EQ(fields.reason, QStringLiteral("Instal·lacions Puig"));
  EXPECT_EQ(fields.location, QStringLiteral("Girona"));

  // Every embedded font is the document's or the stamp's (the stamp font is
  // DejaVu Sans too); the signature's is Helvetica, not embedded.
  const std::vector<PdfFont> fonts = pdfFonts(copy);
  int helvetica = 0;
  for (const PdfFont& font : fonts) {
    SCOPED_TRACE(font.name.toStdString() + " " + font.type.toStdString());
    if (font.embedded) {
      EXPECT_EQ(font.name.toStdString(), before.front().name.toStdString());
    } else {
      EXPECT_EQ(font.name.toStdString(), "Helvetica");
      EXPECT_EQ(font.type.toStdString(), "Type 1");
      EXPECT_EQ(font.encoding.toStdString(), "WinAnsi");
      ++helvetica;
    }
  }
  EXPECT_EQ(helvetica, 1);
  EXPECT_LE(QFileInfo(copy).size(), 150 * 1024);

  // The signer's name is drawn in the signature's field, its letters read
  // back as written: once in the stamp, once in the signature.
  EXPECT_EQ(pdfPageTexts(copy).value(0).count(QStringLiteral("Núria Gómez Peñalver")), 2);
  const QString png = folder->file(QStringLiteral("signature"));
  runProcess(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-singlefile", copy, png});
  const QImage page(png + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  // The field from the top-left corner, in pixels of one point.
  const QRect field = QRectF(fields.rect.left(), page.height() - fields.rect.bottom(),
                             fields.rect.width(), fields.rect.height())
                          .toAlignedRect()
                          .intersected(page.rect());
  int ink = 0;
  for (int y = field.top(); y <= field.bottom(); ++y)
    for (int x = field.left(); x <= field.right(); ++x)
      if (qGray(page.pixel(x, y)) < 160) ++ink;
  EXPECT_GT(ink, 40);
}

TEST_F(SigningTest, FailedSignatureLeavesNoStampedCopy) {
  const QString pdf = folder->file(QStringLiteral("12_Esquema.pdf"));
  writePlainPdf(pdf, 2);
  const QString copy = folder->file(QStringLiteral("12_Esquema-Signat.pdf"));
  const struct {
    const char* certificate;
  } cases[] = {{"nadie"}, {""}, {"autoritat"}};  // unknown, blank, no private key
  for (const auto& c : cases) {
    EXPECT_EQ(FirmarPDF(QString::fromUtf8(c.certificate), QStringLiteral("X"), QStringLiteral("E"),
                        QStringLiteral("P"), pdf),
              1)
        << c.certificate;
    EXPECT_FALSE(QFile::exists(copy)) << c.certificate;
    EXPECT_TRUE(QFile::exists(pdf));
  }
}

TEST_F(SigningTest, PathsThatCannotBeSignedWriteNothing) {
  writePlainPdf(folder->file(QStringLiteral("capitals/12_Esquema.PDF")), 1);
  folder->writeText(QStringLiteral("text/12_Esquema.pdf"), "just text");
  const struct {
    const char* relative;
  } cases[] = {{"capitals/12_Esquema.PDF"}, {"text/12_Esquema.pdf"}, {"missing/12_Esquema.pdf"}};
  for (const auto& c : cases) {
    const QString path = folder->file(QString::fromUtf8(c.relative));
    const QDir dir = QFileInfo(path).dir();
    const QStringList before = dir.exists() ? dir.entryList(QDir::Files) : QStringList();
    EXPECT_EQ(FirmarPDF(QStringLiteral("puig"), QStringLiteral("X"), QStringLiteral("E"),
                        QStringLiteral("P"), path),
              1)
        << c.relative;
    EXPECT_EQ(dir.exists() ? dir.entryList(QDir::Files) : QStringList(), before) << c.relative;
  }
}

TEST_F(SigningTest, PdfInAFolderNameNeverRedirectsTheCopy) {
  const QString pdf = folder->file(QStringLiteral("docs.pdf/12_Esquema.pdf"));
  writePlainPdf(pdf, 1);
  ASSERT_EQ(FirmarPDF(QStringLiteral("serra"), testStore().serraSubject, QStringLiteral("Electra"),
                      QStringLiteral("Reus"), pdf),
            0);
  EXPECT_TRUE(QFile::exists(folder->file(QStringLiteral("docs.pdf/12_Esquema-Signat.pdf"))));
  EXPECT_FALSE(QFile::exists(folder->file(QStringLiteral("docs-Signat.pdf"))));
  EXPECT_TRUE(pdfsigReport(folder->file(QStringLiteral("docs.pdf/12_Esquema-Signat.pdf")))
                  .contains(QStringLiteral("Signature is Valid.")));
}

TEST_F(SigningTest, MissingStampFontStillSigns) {
  QFile::remove(folder->file(QStringLiteral("DejaVuSans.ttf")));
  const QString pdf = folder->file(QStringLiteral("12_Memoria.pdf"));
  writePlainPdf(pdf, 2);
  ASSERT_EQ(FirmarPDF(QStringLiteral("puig"), QStringLiteral("Joan"), QStringLiteral("E"),
                      QStringLiteral("P"), pdf),
            0);
  const QString copy = folder->file(QStringLiteral("12_Memoria-Signat.pdf"));
  EXPECT_TRUE(pdfsigReport(copy).contains(QStringLiteral("Total document signed")));
  for (const QString& text : pdfPageTexts(copy))
    EXPECT_FALSE(text.contains(QStringLiteral("Firmado Digitalmente")));
}

TEST_F(SigningTest, AFailedReSigningKeepsTheEarlierSignedCopy) {
  const QString pdf = folder->file(QStringLiteral("12_Esquema.pdf"));
  writePlainPdf(pdf, 1);
  ASSERT_EQ(FirmarPDF(QStringLiteral("puig"), QStringLiteral("Joan"), QStringLiteral("E"),
                      QStringLiteral("P"), pdf),
            0);
  const QString copy = folder->file(QStringLiteral("12_Esquema-Signat.pdf"));
  const QByteArray earlier = contentOf(copy);
  ASSERT_FALSE(earlier.isEmpty());
  const struct {
    const char* certificate;
  } cases[] = {{"nadie"}, {""}, {"autoritat"}};  // unknown, blank, no private key
  for (const auto& c : cases) {
    EXPECT_EQ(FirmarPDF(QString::fromUtf8(c.certificate), QStringLiteral("X"), QStringLiteral("E"),
                        QStringLiteral("P"), pdf),
              1)
        << c.certificate;
    EXPECT_EQ(contentOf(copy), earlier) << c.certificate;
    // No passing file is left beside it.
    EXPECT_EQ(QDir(folder->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden),
              (QStringList{"12_Esquema-Signat.pdf", "12_Esquema.pdf"}))
        << c.certificate;
  }
}
