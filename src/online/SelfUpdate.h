#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class cFTP;

// Updates the program from the update server: downloads the archive Archivo
// from the remote folder CarpetaRemota with the client Ftp, checks its
// detached signature (Archivo + ".sig", Ed25519, against the signing key of
// the online settings), moves the program file Exe aside to "Backup", has the
// extractor unpack the archive into a staging folder, takes only the program
// file from it into the program folder, and puts the old program file back
// when the new one is missing or the extractor failed.  A partial archive of
// a failed download is deleted.  A failed update, undone so, is a failure
// (AppError).
void ActualitzarPrograma(const QString& Exe, const QString& Archivo, const QString& Clave,
                         const QString& CarpetaRemota, cFTP& Ftp);

// True when signature is a valid Ed25519 signature of the file's content
// under the public key (base64 of its DER form).  The file is mapped, never
// read whole into memory.
bool FirmaValida(const QString& file, const QByteArray& signature, const QString& publicKeyBase64);

// Renames without replacing an existing target (false when the target exists
// or the rename fails).
bool RenombrarSinReemplazar(const QString& from, const QString& to);
