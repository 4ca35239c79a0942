/*
 * Opens the NSS certificate store once per run, answers its password questions and lists its
 * certificates with readable subjects and a validity check. openCertificateStore has to succeed
 * before the store is read, and it registers passwordForStore as the callback. endOfStoreOperation
 * then closes each operation and decides whether the password given was accepted. The password
 * state and the opened folder are shared by the whole program, and after a cancelled or wrong
 * password no question is asked until resetStorePasswordQuestion.
 */
#include "documents/CertificateStore.h"

#include "documents/PdfToolsModule.h"
#include "frame/AppState.h"
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {
const QString kSource = QStringLiteral("Certificados");

struct PasswordState {
  StorePasswordPrompt prompt;
  StorePasswordPrompt defaultPrompt;  // the windows' question
  bool answered = false;              // a password was handed to the store
  QString pending;                    // the answer handed in the current operation
  QString accepted;                   // the answer the store took
  bool gaveUp = false;                // cancelled or wrong: no more questions until reset
  int questions = 0;
};

// Built on first use, so it is ready even if a prompt is set during static initialisation.
PasswordState& passwordState() {
  static PasswordState state;
  return state;
}

// Called by the store whenever it needs its password.  A second call after
// an answer means the answer was wrong: then it gives up, or the store
// would ask forever.
char* passwordForStore(const char* token) {
  PasswordState& s = passwordState();
  if (s.gaveUp) return nullptr;
  // The flag is still set only when the store asks again within the same operation. The earlier
  // accepted password is dropped too, so storePassword gives nothing after a refusal.
  if (s.answered) {
    s.answered = false;
    s.pending.clear();
    s.accepted.clear();
    s.gaveUp = true;
    return nullptr;
  }
  ++s.questions;
  const QString name = token ? QString::fromUtf8(token) : QString();
  // The prompt that was set wins over the default one. With neither, the result counts as a
  // cancel; an empty password is still an answer, because only a missing value cancels.
  const std::optional<QString> answer = s.prompt          ? s.prompt(name)
                                        : s.defaultPrompt ? s.defaultPrompt(name)
                                                          : std::nullopt;
  if (!answer) {
    s.gaveUp = true;
    return nullptr;
  }
  s.answered = true;
  s.pending = *answer;
  // The UTF-8 bytes are a temporary, so the store gets its own heap copy made with strdup.
  return strdup(answer->toUtf8().constData());
}

QString openedFolder;
bool opened = false;
}  // namespace

void endOfStoreOperation() {
  // An answer the store took stays good: a later question is a new one.
  PasswordState& s = passwordState();
  // No second question came, so the answer was right. An operation that asked nothing leaves the
  // earlier accepted password as it was.
  if (!s.gaveUp && s.answered) s.accepted = s.pending;
  s.answered = false;
  s.pending.clear();
}

QString storePassword() { return passwordState().accepted; }

// Worked out anew at each call, which is how openCertificateStore notices a changed setting. A
// missing or blank entry falls back to the NSS folder in the user's home.
QString certificateStoreFolder() {
  QString ini = appSettings().RutaIni;
  if (ini.isEmpty()) ini = inProgramFolder(QStringLiteral("vuv.ini"));
  const QString configured =
      LeerIni(ini, QStringLiteral("FIRMA"), QStringLiteral("CarpetaCertificados")).trimmed();
  if (!configured.isEmpty()) return QDir::cleanPath(configured);
  return QDir::homePath() + QStringLiteral("/.pki/nssdb");
}

void openCertificateStore() {
  const pdftools::Table& tools = pdfTools();
  if (!tools.canSign())
    throw AppError(ErrorNumber::InvalidCall,
                   QStringLiteral("La firma digital no está disponible en este sistema"), kSource);
  if (!opened) {
    const QString folder = certificateStoreFolder();
    const QFileInfo info(folder);
    if (!info.isDir() || !QFileInfo::exists(folder + QStringLiteral("/cert9.db")))
      throw AppError(ErrorNumber::PathNotFound,
                     QStringLiteral("No se encuentra el almacén de certificados ") +
                         QDir::toNativeSeparators(folder),
                     kSource);
    // The store must know where it lives before any other signature call.
    tools.openStore(QStringLiteral("sql:") + info.absoluteFilePath(), &passwordForStore);
    openedFolder = info.absoluteFilePath();
    // Set only after openStore returns, so a failed check above lets the next call try again.
    opened = true;
  } else if (QFileInfo(certificateStoreFolder()).absoluteFilePath() != openedFolder) {
    // The library keeps the folder it opened first for the whole run.
    throw AppError(ErrorNumber::PathNotFound,
                   QStringLiteral("El almacén de certificados ha cambiado de carpeta: "
                                  "reinicie el programa"),
                   kSource);
  }
}

// Puts the common name first. "C=ES, O=X, CN=Y" ends with it and is reversed to "CN=Y, O=X, C=ES";
// "O=X, CN=Y, C=ES" has it in the middle, so only that part moves, giving "CN=Y, O=X, C=ES".
// Without a common name the text is returned trimmed but otherwise unchanged.
QString subjectText(const QString& subject) {
  QStringList parts;
  QString current;
  bool quoted = false;
  for (int i = 0; i < subject.size(); ++i) {
    const QChar c = subject[i];
    // An escaped character is copied with its backslash, so "\," does not split a part.
    if (c == QLatin1Char('\\') && i + 1 < subject.size()) {
      current += c;
      current += subject[++i];
    } else if (c == QLatin1Char('"')) {
      quoted = !quoted;
      current += c;
    } else if (!quoted && (c == QLatin1Char(',') || c == QLatin1Char(';'))) {
      parts << current.trimmed();
      current.clear();
    } else {
      current += c;
    }
  }
  parts << current.trimmed();
  const auto isCommonName = [](const QString& part) {
    const int equals = part.indexOf(QLatin1Char('='));
    return equals > 0 &&
           part.left(equals).trimmed().compare(QStringLiteral("CN"), Qt::CaseInsensitive) == 0;
  };
  if (parts.size() < 2 || isCommonName(parts.front())) return parts.join(QStringLiteral(", "));
  if (isCommonName(parts.back())) {
    std::reverse(parts.begin(), parts.end());
  } else {
    const auto cn = std::find_if(parts.begin(), parts.end(), isCommonName);
    if (cn == parts.end()) return subject.trimmed();
    std::rotate(parts.begin(), cn, cn + 1);
  }
  return parts.join(QStringLiteral(", "));
}

// An empty result means the certificate is valid at that moment; both limits are inclusive. A
// missing date skips its own comparison and is reported last, so a certificate known to have
// expired is reported as expired even without a start date.
QString certificateValidityProblem(const SigningCertificate& certificate, const QDateTime& now) {
  const QString format = QStringLiteral("dd/MM/yyyy");
  const QString from = certificate.validFrom.toLocalTime().toString(format);
  const QString until = certificate.validUntil.toLocalTime().toString(format);
  if (certificate.validUntil.isValid() && now > certificate.validUntil)
    return QStringLiteral(
               "El certificado \"%1\" caducó el %2 (válido del %3 al %2): "
               "no se puede firmar con él.")
        .arg(certificate.subject, until, from);
  if (certificate.validFrom.isValid() && now < certificate.validFrom)
    return QStringLiteral(
               "El certificado \"%1\" todavía no es válido: lo será a partir del %2 "
               "(válido del %2 al %3). No se puede firmar con él.")
        .arg(certificate.subject, from, until);
  if (!certificate.validFrom.isValid() || !certificate.validUntil.isValid())
    return QStringLiteral(
               "El certificado \"%1\" no indica sus fechas de validez: "
               "no se puede firmar con él.")
        .arg(certificate.subject);
  return QString();
}

std::vector<SigningCertificate> listStoreCertificates() {
  openCertificateStore();
  std::vector<SigningCertificate> list;
  const QList<pdftools::Certificate> found = pdfTools().storeCertificates();
  endOfStoreOperation();
  for (const pdftools::Certificate& c : found)
    list.push_back(
        {subjectText(c.subject), c.issuerCommonName, c.nickname, c.validFrom, c.validUntil});
  return list;
}

std::vector<SigningCertificate> listSigningCertificates() {
  std::vector<SigningCertificate> list = listStoreCertificates();
  // Taken once, so the whole list is judged at the same instant.
  const QDateTime now = QDateTime::currentDateTime();
  std::erase_if(list, [&](const SigningCertificate& c) {
    return !certificateValidityProblem(c, now).isEmpty();
  });
  return list;
}

// Empty also when the identifier is empty or not in the store, so an empty text does not prove
// that the certificate exists.
QString storeCertificateValidityProblem(const QString& identifier) {
  if (identifier.isEmpty()) return QString();
  for (const SigningCertificate& c : listStoreCertificates())
    if (c.identifier == identifier) return certificateValidityProblem(c);
  return QString();
}

void setStorePasswordPrompt(StorePasswordPrompt prompt) {
  passwordState().prompt = std::move(prompt);
}

void setDefaultStorePasswordPrompt(StorePasswordPrompt prompt) {
  passwordState().defaultPrompt = std::move(prompt);
}

// Lets the store ask again after a cancel or a wrong answer. The prompts, the accepted password
// and the question count are kept.
void resetStorePasswordQuestion() {
  PasswordState& s = passwordState();
  s.answered = false;
  s.gaveUp = false;
}

int storePasswordQuestions() { return passwordState().questions; }
