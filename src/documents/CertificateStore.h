#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The user's certificate store: the NSS certificate database that the Linux
// desktop programs share (~/.pki/nssdb), or the folder that the key
// CarpetaCertificados of the [FIRMA] section of vuv.ini names.  The library
// that reads it takes the folder once per run, at its first use.

// A signing certificate of the store: a certificate with its private key.
struct SigningCertificate {
  QString subject;           // the subject's whole name, its common name first (subjectText)
  QString issuerCommonName;  // the issuer's common name (CN)
  QString identifier;        // the store's nickname, which finds it again
  QDateTime validFrom;       // the first moment it may sign
  QDateTime validUntil;      // the last moment it may sign
};

// A certificate's subject as certificate viewers print it, the holder's
// common name first: "C=ES,O=Instal·lacions Puig,CN=Joan Puig Ferrer" gives
// "CN=Joan Puig Ferrer, O=Instal·lacions Puig, C=ES".  The attributes are
// split at the commas (or semicolons) that are neither escaped nor quoted and
// kept as written; a name whose common name stands last is turned round, one
// whose common name stands inside has it brought to the front.  A text that
// is not a distinguished name, or holds no CN, keeps its order (trimmed).
QString subjectText(const QString& subject);

// Blank when the certificate may sign at the moment `now`; otherwise the
// Spanish message that says why not, with its dates (dd/mm/yyyy).
QString certificateValidityProblem(const SigningCertificate& certificate,
                                   const QDateTime& now = QDateTime::currentDateTime());

// The folder of the store, as the settings give it now.
QString certificateStoreFolder();

// Opens the store (the first call fixes its folder for the run).  Throws an
// AppError when signing is not available or the folder is not a store.
void openCertificateStore();

// Every certificate of the store that has its private key, in the store's
// own order, whether or not it is within its validity (the choice shows
// them all with their dates).  Throws an AppError when the store cannot be
// opened.
std::vector<SigningCertificate> listStoreCertificates();

// The store's signing certificates: those of listStoreCertificates() that
// are within their validity now.  A certificate out of its validity never
// signs.  Throws an AppError when the store cannot be opened.
std::vector<SigningCertificate> listSigningCertificates();

// certificateValidityProblem() of the store's certificate `identifier` now:
// blank when it is within its validity or the store does not hold it (that
// is left to the signing).  Throws an AppError when the store cannot be
// opened.
QString storeCertificateValidityProblem(const QString& identifier);

// Asks the user for the store's password (the text names the token); no
// answer means the user gave up.
using StorePasswordPrompt = std::function<std::optional<QString>(const QString& token)>;
// The password question the windows give (the password dialog); without one
// the store gets no answer.
void setDefaultStorePasswordPrompt(StorePasswordPrompt prompt);
// Replaces the password question (tests answer it; an empty function puts the
// default question back).
void setStorePasswordPrompt(StorePasswordPrompt prompt);
// The next time the store wants its password, the user is asked again.  A
// wrong answer is not asked again until then.
void resetStorePasswordQuestion();
// Ends one operation on the store: a password it accepted is not taken for
// a wrong one when the store asks again later.
void endOfStoreOperation();
// The password the store took in this run (kept in memory only), blank
// when it asked for none.
QString storePassword();
// How many times the user was asked for the password in this run.
int storePasswordQuestions();
