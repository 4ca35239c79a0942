#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class cFTP;

// Updates the program from the update server: downloads the archive Archivo
// from the remote folder CarpetaRemota with the client Ftp, checks its
// detached signature (Archivo + ".sig", Ed25519, against the signing key of
// the online settings), has the extractor unpack the archive into a staging
// folder beside the program, and checks there the two files the program is
// made of: the program file Exe (made executable, mode 0755, whatever the
// archive holds) and the PDF tools module (updatedModuleName()), which only
// a program of its own build takes: it must be a whole module (sealed,
// platform/ModuleFile.h) that carries the new program's build identity,
// each read from the file's bytes.  An archive without either, or with a
// module of another build, changes nothing.  Only then are the old program
// and the old module kept as their backups ("Backup" and
// updatedModuleBackupName(), second names of the same files) and the new
// ones put in their places, each with a single rename, the module first.  A
// failure puts both old ones back.  The update has succeeded only when both
// new files are in place, the program executable.  A partial archive of a
// failed download is deleted.  A failure is thrown (AppError) with the text
// of the step that failed (the texts below).
//
// The two renames cannot be one: an update stopped between them (killed, or
// the power went) leaves the old program with the new module, and a mark
// that says so.  mendInterruptedUpdate(), run by the start-up and by the
// next update, then puts the old module back, so that the program folder
// holds a program and a module of one build that start and work together.
// The update holds a lock for its whole length, so that a start of the
// program meanwhile (another instance) neither mends nor removes anything.
void ActualitzarPrograma(const QString& Exe, const QString& Archivo, const QString& Clave,
                         const QString& CarpetaRemota, cFTP& Ftp);

// What failed, as the update's failure says it.
namespace UpdateFailure {
extern const QString Connection;    // no login on either server
extern const QString RemoteFolder;  // the server has no folder of the update
extern const QString Download;      // the download did not end
extern const QString Signature;     // the signature is missing or not valid
extern const QString DiskFull;      // the program folder's disk has no room left
extern const QString Extraction;    // the extractor failed
extern const QString NoProgram;     // the archive holds no program file
extern const QString NoModule;      // the archive holds no PDF tools module
extern const QString OtherModule;   // its module is damaged or not of the program's build
extern const QString Installation;  // the new program could not be put in place
// The server went silent (cFTP's stall limit) at a step of the session.
extern const QString SilentAtConnection;  // no greeting
extern const QString SilentAtLogin;       // the login got no answer
extern const QString SilentAtFolder;      // the change of folder got no answer
extern const QString SilentAtSize;        // the size query got no answer
extern const QString Abandoned;           // the window was closed during the session
}  // namespace UpdateFailure

// The points an update passes, in order.  A hook may watch them: the tests
// stop the update at each one to see what a kill or a power cut leaves.
enum class UpdateStep {
  Verified,         // archive downloaded and its signature verified
  Extracting,       // the extractor runs
  Extracted,        // the new program is unpacked and checked in the staging folder
  BackupKept,       // the old program and module are also their backups; nothing replaced yet
  ModuleInstalled,  // the new module is in place; the new program not yet
  Installed,        // the new program is in place too
};
void setUpdateStepHook(std::function<void(UpdateStep)> hook);

// The PDF tools module's file in the program folder (the documents load the
// same file, documents/PdfToolsModule.h), and its backup's.
QString updatedModuleName();
QString updatedModuleBackupName();

// Puts the program folder's pair right after an update stopped between its
// two renames (see above): the old module comes back from its backup when
// the new program is not in place.  Nothing happens when no update was
// stopped there.  With UpdateBackups::Remove, the backups an update left
// go then too (the start's tidying).  False, and nothing touched, while an
// update runs: it holds the lock of the program folder's pair.
enum class UpdateBackups { Keep, Remove };
bool mendInterruptedUpdate(UpdateBackups backups = UpdateBackups::Keep);

// True when signature is a valid Ed25519 signature of the file's content
// under the public key (base64 of its DER form).  The file is mapped, never
// read whole into memory.
bool FirmaValida(const QString& file, const QByteArray& signature, const QString& publicKeyBase64);

// Renames without replacing an existing target (false when the target exists
// or the rename fails).
bool renameWithoutReplacing(const QString& from, const QString& to);
