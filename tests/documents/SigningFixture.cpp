/*
 * Makes the certificate store the signing tests share and the program folder each test runs in,
 * and reads PDF files back through command-line tools. testStore() builds the store at its first
 * call by running certutil, openssl and pk12util in turn. SetUp then names that store in the
 * settings and answers its password question, and TearDown takes back the state the tests share.
 * The readers run pdfsig, pdfinfo, pdffonts and pdftotext and parse what these print, so they
 * depend on the layout of that output.
 */
#include "SigningFixture.h"

#include "documents/CertificateStore.h"
#include "documents/SignatureChoice.h"
#include "frame/Connections.h"
#include "platform/IniFile.h"
#include "store/DatosProyecto.h"
#include "support/Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {
// What a command printed, standard output and error together.
QString commandOutput(const QString& program, const QStringList& arguments) {
  // The exit code is dropped here: a tool that fails shows only as its error message in the
  // returned text.
  return runProcess(program, arguments, ProcessOptions().setMergeChannels()).text();
}

// Throws with the whole command and its output on a non-zero exit code, so a store that could not
// be built stops at the cause rather than at some later signature check.
void mustRun(const QString& program, const QStringList& arguments) {
  const ProcessResult r = runProcess(program, arguments, ProcessOptions().setMergeChannels());
  if (r.exitCode != 0)
    throw std::runtime_error((program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) +
                              QStringLiteral(" failed: ") + r.text())
                                 .toStdString());
}

TestStore makeStore() {
  // Static, so the folder outlives this call and is deleted when the program ends; the paths in
  // the returned store point into it.
  static QTemporaryDir root;
  TestStore store;
  store.folder = root.path() + QStringLiteral("/nssdb");
  store.password = QStringLiteral("clau;de prova");
  QDir().mkpath(store.folder);
  const QString work = root.path();
  const QString db = QStringLiteral("sql:") + store.folder;
  const QString passwordFile = work + QStringLiteral("/password.txt");
  {
    // The inner block closes the file, and so writes it out, before certutil reads the password
    // from it.
    QFile f(passwordFile);
    f.open(QIODevice::WriteOnly);
    f.write(store.password.toUtf8() + "\n");
  }
  mustRun(QStringLiteral("certutil"),
          {QStringLiteral("-N"), QStringLiteral("-d"), db, QStringLiteral("-f"), passwordFile});

  const QString openssl = QStringLiteral("openssl");
  auto path = [&](const char* name) { return work + QLatin1Char('/') + QLatin1String(name); };
  // Joan Puig: self-signed.
  mustRun(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-keyout",
                    path("puig.key"), "-out", path("puig.crt"), "-subj",
                    "/CN=Joan Puig Ferrer/O=Instal·lacions Puig/C=ES", "-utf8"});
  // The authority and Maria Serra's certificate, issued by it.
  mustRun(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-keyout",
                    path("ca.key"), "-out", path("ca.crt"), "-subj",
                    "/CN=Autoritat de Proves/O=Proves/C=ES", "-utf8"});
  mustRun(openssl,
          {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", path("serra.key"), "-out",
           path("serra.csr"), "-subj", "/CN=Maria Serra Vidal/O=Electra Serra/C=ES", "-utf8"});
  // Signs Serra's request with the authority's key; -CAcreateserial makes the serial-number file,
  // as none exists yet.
  mustRun(openssl, {"x509", "-req", "-in", path("serra.csr"), "-CA", path("ca.crt"), "-CAkey",
                    path("ca.key"), "-CAcreateserial", "-days", "30", "-out", path("serra.crt")});
  // A key enters the store together with its certificate, packed as PKCS#12. The -name given here
  // becomes the nickname, "puig" or "serra", that the tests pass to FirmarPDF.
  for (const char* who : {"puig", "serra"}) {
    const QString name = QString::fromLatin1(who);
    mustRun(openssl, {"pkcs12", "-export", "-inkey", work + "/" + name + ".key", "-in",
                      work + "/" + name + ".crt", "-name", name, "-out", work + "/" + name + ".p12",
                      "-passout", "pass:exporta"});
    // Two passwords: -W opens the .p12 file, -k names the file with the store's own.
    mustRun(QStringLiteral("pk12util"),
            {"-i", work + "/" + name + ".p12", "-d", db, "-W", "exporta", "-k", passwordFile});
  }
  // The C flags mark the authority as a trusted issuer, so that Serra's certificate chains to
  // something the store accepts.
  mustRun(QStringLiteral("certutil"), {"-A", "-d", db, "-n", "autoritat", "-t", "CT,C,C", "-a",
                                       "-i", path("ca.crt"), "-f", passwordFile});
  store.puigSubject = QStringLiteral("CN=Joan Puig Ferrer, O=Instal·lacions Puig, C=ES");
  store.serraSubject = QStringLiteral("CN=Maria Serra Vidal, O=Electra Serra, C=ES");
  store.puigStoreSubject = QStringLiteral("C=ES,O=Instal·lacions Puig,CN=Joan Puig Ferrer");
  return store;
}
}  // namespace

const TestStore& testStore() {
  static const TestStore store = makeStore();
  return store;
}

QString pdfsigReport(const QString& pdf) {
  return commandOutput(
      QStringLiteral("pdfsig"),
      {QStringLiteral("-nssdir"), QStringLiteral("sql:") + testStore().folder, pdf});
}

int pdfPageCount(const QString& pdf) {
  const QString info = commandOutput(QStringLiteral("pdfinfo"), {pdf});
  // For "Pages:   3", mid(6) leaves "   3", which trims to 3.
  for (const QString& line : info.split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  // No "Pages:" line, as for a file pdfinfo can't read, counts as 0 pages, and pdfPageTexts then
  // returns an empty list.
  return 0;
}

std::vector<PdfFont> pdfFonts(const QString& pdf) {
  // The columns are as wide as the dashes under their titles.
  const QStringList lines = runProcess(QStringLiteral("pdffonts"), {pdf}).text().split('\n');
  std::vector<PdfFont> fonts;
  if (lines.size() < 2 || !lines[1].startsWith(QLatin1Char('-'))) return fonts;
  std::vector<std::pair<int, int>> columns;  // start, width
  int start = 0;
  // Dashes "---- --- --" give the columns (0, 4), (5, 3) and (9, 2): each starts one space after
  // the end of the last.
  for (const QString& dashes : lines[1].split(QLatin1Char(' '))) {
    columns.emplace_back(start, dashes.size());
    start += dashes.size() + 1;
  }
  if (columns.size() < 4) return fonts;
  // Cuts by position, because a value may hold spaces itself, such as the type "Type 1".
  auto column = [&](const QString& line, size_t i) {
    return line.mid(columns[i].first, columns[i].second).trimmed();
  };
  for (int i = 2; i < lines.size(); ++i) {
    if (lines[i].trimmed().isEmpty()) continue;
    fonts.push_back({column(lines[i], 0), column(lines[i], 1), column(lines[i], 2),
                     column(lines[i], 3) == QStringLiteral("yes")});
  }
  return fonts;
}

QStringList pdfPageTexts(const QString& pdf) {
  QStringList pages;
  const int count = pdfPageCount(pdf);
  for (int i = 1; i <= count; ++i)
    pages << commandOutput(QStringLiteral("pdftotext"),
                           {"-f", QString::number(i), "-l", QString::number(i), pdf, "-"});
  return pages;
}

void writePlainPdf(const QString& path, int pages) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QPdfWriter writer(path);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                   QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  QPainter painter(&writer);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(20);
  painter.setFont(font);
  for (int i = 1; i <= pages; ++i) {
    // The writer begins on its first page, so a new one is asked for only from the second on.
    if (i > 1) writer.newPage();
    painter.drawText(QPointF(2000, 2000), QStringLiteral("Pagina %1").arg(i));
  }
}

void SigningTest::SetUp() {
  const TestStore& store = testStore();
  folder = std::make_unique<TempProgramFolder>(TempProgramFolder::WithDatabases);
  ConexionLocal().openSqlite(folder->localDatabase());
  ConexionPelmor().openSqlite(folder->recordsDatabase());
  resetProjectState();
  EscribirIni(folder->file(QStringLiteral("vuv.ini")), QStringLiteral("FIRMA"),
              QStringLiteral("CarpetaCertificados"), store.folder);
  // The stamp font the build puts in the program folder.
  QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/DejaVuSans.ttf"),
              folder->file(QStringLiteral("DejaVuSans.ttf")));
  const QString password = store.password;
  // The password is captured by value because the prompt is kept and called after SetUp has
  // returned.
  setStorePasswordPrompt([password](const QString&) { return std::optional<QString>(password); });
  signatureChoice() = SignatureChoice{};
}

// A fixture that overrides this must call it last, as its own cleanup may still need the folder,
// which is deleted at the end here. Clearing the prompt also drops any a test set with references
// to its local variables.
void SigningTest::TearDown() {
  signatureChoice() = SignatureChoice{};
  setStorePasswordPrompt({});
  resetProjectState();
  folder.reset();
}
