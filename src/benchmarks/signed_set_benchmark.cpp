// Benchmark of the signed document set of a saved 54-meter project (the
// routine behind "Firmar": four PDF files and the site-map page, export,
// stamps, signature and its check, file by file) beside a bare baseline: the
// same report pages drawn by Qt into PDF files and one bare signature per
// file.  Part of velmora-operations-benchmark.
#include "benchmarks/SignedSetBenchmark.h"

#include "benchmarks/DefaultAnswers.h"

#include "documents/CertificateStore.h"
#include "documents/PdfSignature.h"
#include "documents/SampleProgramFolder.h"
#include "documents/reports/DocumentSet.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "documents/windows/SignedDocumentSet.h"
#include "platform/FormInstance.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <poppler-form.h>
#include <poppler-qt6.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

constexpr int16_t kSample = 12;
constexpr int kSheets = 3;  // 54 meters: three diagram sheets
const QString kCertificate = QStringLiteral("banc");

void unloadReports() {
  FormInstance<frmRptImprimirEsquema>::unload();
  FormInstance<frmRptImprimirEsquema2>::unload();
  FormInstance<frmRptImprimirEsquema3>::unload();
  FormInstance<frmRptImprimirMemoria>::unload();
}

bool run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

// A throw-away certificate store without a password, holding one
// self-signed certificate with its key ("banc"), made once per run (the
// signing library takes the store's folder once per run).
class BenchStore {
 public:
  static const BenchStore& get() {
    static const BenchStore store;
    return store;
  }
  bool ok() const { return ok_; }
  QString folder() const { return dir_.filePath(QStringLiteral("nssdb")); }

 private:
  BenchStore() {
    const QString db = QStringLiteral("sql:") + folder();
    auto path = [this](const char* name) { return dir_.filePath(QLatin1String(name)); };
    ok_ =
        QDir().mkpath(folder()) &&
        run(QStringLiteral("certutil"), {"-N", "-d", db, "--empty-password"}) &&
        run(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days",
                                        "30", "-keyout", path("key.pem"), "-out", path("cert.pem"),
                                        "-subj", "/CN=Banc de Proves/O=Proves/C=ES"}) &&
        run(QStringLiteral("openssl"),
            {"pkcs12", "-export", "-inkey", path("key.pem"), "-in", path("cert.pem"), "-name",
             kCertificate, "-out", path("cert.p12"), "-passout", "pass:banc"}) &&
        run(QStringLiteral("pk12util"), {"-i", path("cert.p12"), "-d", db, "-W", "banc"});
  }
  QTemporaryDir dir_;
  bool ok_ = false;
};

// The sample project in a program folder whose settings name the store and
// which holds the stamp font, as an installed program's does.
class SigningFolder {
 public:
  SigningFolder() : sample_(kSample) {
    if (!sample_.ok()) {
      failure_ = sample_.failure();
      return;
    }
    if (!BenchStore::get().ok()) {
      failure_ = QStringLiteral("no certificate store (certutil, pk12util, openssl)");
      return;
    }
    EscribirIni(inProgramFolder(QStringLiteral("vuv.ini")), QStringLiteral("FIRMA"),
                QStringLiteral("CarpetaCertificados"), BenchStore::get().folder());
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/DejaVuSans.ttf"),
                inProgramFolder(QStringLiteral("DejaVuSans.ttf")));
  }
  // Why the folder is not ready (empty when it is).
  const QString& failure() const { return failure_; }

 private:
  SampleProgramFolder sample_;
  QString failure_;
};

// The routine behind the print dialog's "Firmar" once the certificate is
// chosen: the set exported, each file stamped, signed and checked, moved
// into the project's folder, the end message.
bool produceSignedSet() {
  QLineEdit copies(QStringLiteral("1"));
  return produceSignedDocuments({kSample}, copies);
}

// The baseline: the same report pages drawn by Qt into PDF files (the
// document set's own export, site-map page included), each file then signed
// once, bare (the signing library's visible signature with the signer's
// name): what the signed set adds to it (the stamps, the check of each
// signature, the moves into the project's folder) is what the pair weighs.
class BareSignedSet {
 public:
  BareSignedSet() {
    openCertificateStore();
  }  // the store the settings name, as the program opens it

  bool run() {
    // The report windows stay loaded between runs, as the signed set leaves
    // them.
    QTemporaryDir pages;
    produceDocumentSet(kSample, pages.path());
    const QStringList names = documentSetFileNames(kSample, kSheets);
    for (int f = 0; f < names.size(); ++f) {
      std::unique_ptr<Poppler::Document> document(
          Poppler::Document::load(pages.filePath(names.at(f))));
      if (!document) return false;
      std::unique_ptr<Poppler::PDFConverter> converter = document->pdfConverter();
      converter->setOutputFileName(out_.filePath(QStringLiteral("signed%1.pdf").arg(f)));
      Poppler::PDFConverter::NewSignatureData data;
      data.setCertNickname(kCertificate);
      data.setPage(0);
      data.setBoundingRectangle(QRectF(0.7, 0.9, 0.25, 0.05));
      data.setSignatureText(QStringLiteral("Joan Puig Ferrer"));
      if (!converter->sign(data)) return false;
    }
    return true;
  }

 private:
  QTemporaryDir out_;
};

}  // namespace

SignedSetResult runSignedSetPair(int repeats) {
  SignedSetResult result;
  result.pair.operation = "signed set, 54 meters";
  SigningFolder folder;
  if (!folder.failure().isEmpty()) {
    result.failure = folder.failure();
    return result;
  }
  DefaultAnswers answers;
  signatureChoice() = {kCertificate, QStringLiteral("Joan Puig Ferrer"),
                       QStringLiteral("Instal·lacions Puig"), QStringLiteral("Reus")};
  BareSignedSet bare;
  bool failed = false;
  result.pair = runPair(result.pair.operation, timedBetween([&] { failed |= !produceSignedSet(); }),
                        timedBetween([&] { failed |= !bare.run(); }), repeats, 0);
  if (failed) result.failure = QStringLiteral("a document was not made or not signed");
  qint64 largest = 0, total = 0;
  for (const QFileInfo& file :
       QDir(signedSetFolder(kSample)).entryInfoList({"*.pdf"}, QDir::Files)) {
    largest = std::max(largest, file.size());
    total += file.size();
    ++result.files;
  }
  result.largestKB = double(largest) / 1024.0;
  result.totalKB = double(total) / 1024.0;
  unloadReports();
  return result;
}
