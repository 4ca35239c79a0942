/*
 * Issues two certificates with fixed dates, one long past and one far ahead, and checks how
 * listing, choosing and signing treat them beside the store's own "puig" and "serra". The openssl
 * tool makes the files once per run. The fixture then imports them with pk12util before each of
 * its tests and deletes them with certutil afterwards, so the order of set-up and tear-down
 * matters. One table of expected message pieces drives the store, window and signing tests alike.
 * The first test needs no store, as it passes both the certificate and the moment by hand.
 */
#include "SigningFixture.h"
#include "documents/CertificateStore.h"
#include "documents/PdfSignature.h"
#include "documents/SignatureChoice.h"
#include "documents/reports/SignPdf.h"
#include "documents/windows/frmSelecCertificado.h"
#include "support/Controls.h"
#include "support/Processes.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTreeWidget>

// Certificates out of their validity are listed with their dates and never
// sign: neither the choice nor the signing takes them.
namespace {

// Throws on any exit code but 0, with the command and its output in the text. Thrown from SetUp,
// GoogleTest reports it as a failure and skips the test's body, so no test goes on with half a
// store.
void mustRun(const QString& program, const QStringList& arguments, const QString& folder) {
  const ProcessResult r = runProcess(
      program, arguments, ProcessOptions().setMergeChannels().setWorkingDirectory(folder));
  if (r.exitCode != 0)
    throw std::runtime_error((program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) +
                              QStringLiteral(" failed: ") + r.text())
                                 .toStdString());
}

// Certificates issued by an authority of this test with fixed dates, made
// once per run as files ready to import (the folder holds the store's
// password too):
//  - "caducat": valid from 01/01/2020 to 30/06/2021, expired;
//  - "futur": valid from 15/03/2040 to 15/03/2041, not valid yet.
const QStringList kDatedNames{QStringLiteral("caducat"), QStringLiteral("futur")};

// The static folder lasts until the process ends, so calls after the first return its path without
// running openssl again. The steps build on each other: the authority's files, its own
// certificate, then a request, a certificate and a PKCS#12 file for each name.
QString datedCertificateFiles() {
  static QTemporaryDir work;
  static bool made = false;
  const QString dir = work.path();
  if (made) return dir;
  made = true;
  const TestStore& store = testStore();
  {
    // The enclosing block matters: leaving it destroys the QFile objects, which flushes and closes
    // them before openssl reads them.
    QFile f(dir + QStringLiteral("/password.txt"));
    f.open(QIODevice::WriteOnly);
    f.write(store.password.toUtf8() + "\n");
    // "openssl ca" needs its database file to exist even when no certificate has been issued, so
    // opening it for writing is enough.
    QFile index(dir + QStringLiteral("/index.txt"));
    index.open(QIODevice::WriteOnly);
    QFile serial(dir + QStringLiteral("/serial"));
    serial.open(QIODevice::WriteOnly);
    // The next serial number, in hexadecimal: the first certificate takes 1000 and the second
    // 1001.
    serial.write("1000\n");
    QFile config(dir + QStringLiteral("/ca.cnf"));
    config.open(QIODevice::WriteOnly);
    // One arg() fills in every %1 with the folder. The policy insists on a common name only, so a
    // subject without organization or country would pass too.
    config.write(QStringLiteral("[ca]\ndefault_ca = dated\n"
                                "[dated]\ndatabase = %1/index.txt\nnew_certs_dir = %1\n"
                                "serial = %1/serial\ndefault_md = sha256\npolicy = any\n"
                                "unique_subject = no\n"
                                "[any]\ncommonName = supplied\norganizationName = optional\n"
                                "countryName = optional\n")
                     .arg(dir)
                     .toUtf8());
  }
  const QString openssl = QStringLiteral("openssl");
  // The authority signs itself for about a hundred years, well past the 2041 end of "futur". Its
  // key is left unencrypted (-nodes), so later commands never stop to ask for a passphrase.
  mustRun(openssl,
          {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "36500", "-keyout", "ca.key",
           "-out", "ca.crt", "-subj", "/CN=Autoritat de Dates/O=Proves/C=ES"},
          dir);
  // Times are written as YYYYMMDDHHMMSSZ. Noon UTC keeps the calendar day the same in any zone
  // less than twelve hours away, so 20210630120000Z reads 30/06/2021 there. Dates changed here
  // must change in kValidityCases and in the window test as well.
  const struct {
    const char* name;
    const char* subject;
    const char* from;
    const char* until;
  } certificates[] = {
      {"caducat", "/CN=Pere Caducat Roig/O=Proves/C=ES", "20200101120000Z", "20210630120000Z"},
      {"futur", "/CN=Anna Futur Soler/O=Proves/C=ES", "20400315120000Z", "20410315120000Z"},
  };
  for (const auto& c : certificates) {
    const QString name = QString::fromLatin1(c.name);
    mustRun(openssl,
            {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out",
             name + ".csr", "-subj", c.subject},
            dir);
    // The "ca" command takes an explicit start and end, which lets a certificate be issued already
    // expired or not yet begun. -batch answers its confirmation questions.
    mustRun(
        openssl,
        {"ca", "-batch", "-config", "ca.cnf", "-cert", "ca.crt", "-keyfile", "ca.key", "-startdate",
         c.from, "-enddate", c.until, "-in", name + ".csr", "-out", name + ".crt"},
        dir);
    // The -name given here becomes the nickname in the store, by which the removal finds the
    // certificate again. The export password must match the -W of the import.
    mustRun(openssl,
            {"pkcs12", "-export", "-inkey", name + ".key", "-in", name + ".crt", "-name", name,
             "-out", name + ".p12", "-passout", "pass:exporta"},
            dir);
  }
  return dir;
}

// Puts the dated certificates with their keys into the test store for one
// test, and takes them out again: the tests after it find the store as it
// was made (the run keeps one store open, so each test leaves it as found).
void addDatedCertificates() {
  const QString dir = datedCertificateFiles();
  // The "sql:" prefix selects the SQLite format of the NSS store.
  const QString db = QStringLiteral("sql:") + testStore().folder;
  // The file names are relative, so they rely on the command running in the folder of the files.
  // -W opens the .p12 file, while -k names the file with the store's own password.
  for (const QString& name : kDatedNames)
    mustRun(QStringLiteral("pk12util"),
            {"-i", name + ".p12", "-d", db, "-W", "exporta", "-k", "password.txt"}, dir);
}

// The exit code is ignored on purpose of order: TearDown also runs after a SetUp that threw, when
// one of the names may not be in the store. The -F option deletes the private key together with
// its certificate.
void removeDatedCertificates() {
  const QString dir = datedCertificateFiles();
  const QString db = QStringLiteral("sql:") + testStore().folder;
  for (const QString& name : kDatedNames)
    runProcess(QStringLiteral("certutil"), {"-F", "-d", db, "-n", name, "-f", "password.txt"},
               ProcessOptions().setMergeChannels().setWorkingDirectory(dir));
}

const QString kExpired = QStringLiteral("caducat");
const QString kNotYet = QStringLiteral("futur");

// The certificates go in after the base fixture is ready and come out before it is torn down, the
// reverse order.
class CertificateValidityTest : public SigningTest {
 protected:
  void SetUp() override {
    SigningTest::SetUp();
    addDatedCertificates();
  }
  void TearDown() override {
    removeDatedCertificates();
    SigningTest::TearDown();
  }

  QString pdf(const QString& name) {
    const QString path = folder->file(QStringLiteral("Docs/") + name);
    writePlainPdf(path, 2);
    return path;
  }

  // A file that cannot be opened reads as no bytes instead of failing here.
  static QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

// What each certificate's message says (blank: it may sign).
const struct ValidityCase {
  const char* identifier;
  // Each piece must occur somewhere in the message, so the words around them may change freely. An
  // empty list marks a certificate that signs, and the tests branch on that.
  QStringList inMessage;
} kValidityCases[] = {
    {"caducat", {"caducó el 30/06/2021", "válido del 01/01/2020 al 30/06/2021"}},
    {"futur", {"todavía no es válido", "15/03/2040", "al 15/03/2041"}},
    {"puig", {}},
    {"serra", {}},
};

}  // namespace

TEST(CertificateValidity, TheMessageNamesTheDatesAndTheMomentDecides) {
  const SigningCertificate c{QStringLiteral("CN=Prova"), QStringLiteral("Prova"),
                             QStringLiteral("prova"),
                             QDateTime(QDate(2024, 2, 1), QTime(12, 0), QTimeZone::utc()),
                             QDateTime(QDate(2025, 1, 31), QTime(12, 0), QTimeZone::utc())};
  // Both ends count as valid: at 12:00:00 on 31/01/2025 there is no message, and one second later
  // it has expired.
  const struct {
    QDateTime now;
    const char* expected;  // a piece of the message; nullptr: no message
  } cases[] = {
      {QDateTime(QDate(2024, 1, 31), QTime(12, 0), QTimeZone::utc()), "a partir del 01/02/2024"},
      {QDateTime(QDate(2024, 2, 1), QTime(12, 0), QTimeZone::utc()), nullptr},
      {QDateTime(QDate(2024, 7, 1), QTime(0, 0), QTimeZone::utc()), nullptr},
      {QDateTime(QDate(2025, 1, 31), QTime(12, 0), QTimeZone::utc()), nullptr},
      {QDateTime(QDate(2025, 1, 31), QTime(12, 0, 1), QTimeZone::utc()), "caducó el 31/01/2025"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.now.toString(Qt::ISODate).toStdString());
    const QString message = certificateValidityProblem(c, k.now);
    if (!k.expected) {
      EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    } else {
      // The expected text holds accented letters, which take two bytes in UTF-8, so it cannot be
      // read as Latin-1 like the plain identifiers.
      EXPECT_TRUE(message.contains(QString::fromUtf8(k.expected))) << message.toStdString();
      EXPECT_TRUE(message.contains(QStringLiteral("CN=Prova"))) << message.toStdString();
    }
  }
}

TEST_F(CertificateValidityTest, TheStoreListsEveryCertificateButOnlyValidOnesSign) {
  QStringList listed, signing;
  for (const SigningCertificate& c : listStoreCertificates()) listed << c.identifier;
  for (const SigningCertificate& c : listSigningCertificates()) signing << c.identifier;
  // Sorting leaves the order in which the store lists its certificates out of the comparison.
  listed.sort();
  signing.sort();
  EXPECT_EQ(listed, QStringList({"caducat", "futur", "puig", "serra"}));
  EXPECT_EQ(signing, QStringList({"puig", "serra"}));
  for (const ValidityCase& c : kValidityCases) {
    SCOPED_TRACE(c.identifier);
    const QString message = storeCertificateValidityProblem(QString::fromLatin1(c.identifier));
    // Checks both directions at once: a message for a valid certificate fails, and so does silence
    // for one out of its dates.
    EXPECT_EQ(message.isEmpty(), c.inMessage.isEmpty()) << message.toStdString();
    for (const QString& piece : c.inMessage)
      EXPECT_TRUE(message.contains(piece)) << message.toStdString();
  }
}

TEST_F(CertificateValidityTest, TheChoiceShowsTheDatesAndRefusesACertificateOutOfThem) {
  frmSelecCertificado dialog;
  ASSERT_FALSE(dialog.loadFailed());
  auto* list = control<QTreeWidget>(&dialog, QStringLiteral("ListView1"));
  auto* firmar = control<QPushButton>(&dialog, QStringLiteral("cmdEnviar"));
  ASSERT_EQ(list->topLevelItemCount(), 4);
  // Finds a row by the identifier in column 2, not by position, as the row order is not fixed
  // here. Gives nullptr when no row has it.
  auto rowOf = [&](const QString& identifier) -> QTreeWidgetItem* {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      if (list->topLevelItem(i)->text(2) == identifier) return list->topLevelItem(i);
    return nullptr;
  };
  const struct {
    const char* identifier;
    const char* from;
    const char* until;
  } dates[] = {{"caducat", "01/01/2020", "30/06/2021"}, {"futur", "15/03/2040", "15/03/2041"}};
  for (const auto& d : dates) {
    QTreeWidgetItem* row = rowOf(QString::fromLatin1(d.identifier));
    ASSERT_NE(row, nullptr) << d.identifier;
    EXPECT_EQ(row->text(3), QString::fromLatin1(d.from)) << d.identifier;
    EXPECT_EQ(row->text(4), QString::fromLatin1(d.until)) << d.identifier;
  }

  for (const ValidityCase& c : kValidityCases) {
    SCOPED_TRACE(c.identifier);
    // One window serves all four cases, so whatever an earlier click left must be undone: the
    // shared choice, the boxes, the result and the selection. Without this "serra" would pass on
    // the Accepted left by "puig".
    signatureChoice() = SignatureChoice{};
    boxes.shown.clear();
    dialog.setResult(QDialog::Rejected);
    list->clearSelection();
    rowOf(QString::fromLatin1(c.identifier))->setSelected(true);
    // click() runs the button's handler before it returns, so the outcome can be read at once
    // without an event loop.
    firmar->click();
    if (c.inMessage.isEmpty()) {
      EXPECT_TRUE(boxes.shown.empty());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(signatureChoice().CertificadoFirma, QString::fromLatin1(c.identifier));
    } else {
      // Must stop the test when there is no box, since the next lines read the first one.
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(Msg::iconOf(boxes.shown[0].style), Msg::Critical);
      for (const QString& piece : c.inMessage)
        EXPECT_TRUE(boxes.shown[0].text.contains(piece)) << boxes.shown[0].text.toStdString();
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
      EXPECT_TRUE(signatureChoice().CertificadoFirma.isEmpty());
    }
  }
}

TEST_F(CertificateValidityTest, ACertificateOutOfItsDatesSignsNothing) {
  for (const ValidityCase& c : kValidityCases) {
    SCOPED_TRACE(c.identifier);
    const QString identifier = QString::fromLatin1(c.identifier);
    const bool valid = c.inMessage.isEmpty();
    // Each way of signing gets its own document, so the signed copy made by the first cannot
    // satisfy the check on the second.
    const QString byWindow = pdf(identifier + QStringLiteral("-ventana.pdf"));
    const QString direct = pdf(identifier + QStringLiteral("-directo.pdf"));
    const QByteArray before = contentOf(byWindow);

    // The report windows' signing: the message with the dates, nothing signed.
    boxes.shown.clear();
    // Both signing functions give 0 when signed and 1 when refused.
    EXPECT_EQ(signPdf(identifier, QStringLiteral("Firmante"), QStringLiteral("Empresa"),
                      QStringLiteral("Reus"), byWindow),
              valid ? 0 : 1);
    EXPECT_EQ(QFile::exists(signedCopyPath(byWindow)), valid);
    // Holds for valid certificates too: the signature goes into a separate copy and the original
    // keeps its bytes.
    EXPECT_EQ(contentOf(byWindow), before);
    if (valid) {
      EXPECT_TRUE(boxes.shown.empty());
      EXPECT_TRUE(pdfsigReport(signedCopyPath(byWindow)).contains("Signature is Valid"));
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(Msg::iconOf(boxes.shown[0].style), Msg::Critical);
      for (const QString& piece : c.inMessage)
        EXPECT_TRUE(boxes.shown[0].text.contains(piece)) << boxes.shown[0].text.toStdString();
    }

    // The signing routine itself shows nothing and signs nothing either.
    boxes.shown.clear();
    EXPECT_EQ(FirmarPDF(identifier, QStringLiteral("Firmante"), QStringLiteral("Empresa"),
                        QStringLiteral("Reus"), direct),
              valid ? 0 : 1);
    EXPECT_EQ(QFile::exists(signedCopyPath(direct)), valid);
    // Empty even on refusal: here the return code alone tells the caller, while signPdf also shows
    // the message.
    EXPECT_TRUE(boxes.shown.empty());
  }
}
