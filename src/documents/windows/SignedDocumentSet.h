#pragma once

#include "documents/ProjectDocuments.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class Progress;
class QLineEdit;
class QWidget;

// Exports one document of project n into `carpeta`; with a certificate it is
// signed at once and left under its final name, and a failed export or
// signature leaves no file.  Never fails.
using DocumentExport = std::function<void(ProjectDocument document, int16_t n, int16_t copias,
                                          const QString& carpeta, const QString& certif)>;

// The report windows' export (ImprimirReport of the four document windows).
DocumentExport reportWindowExport();

// The numbers of the projects handled by the last signed set, each followed
// by ";" ("12;15;").
QString& ProyectosFirmados();

// The folder of project n's signed set: the program folder's
// Boletines/VUV_<n>.
QString signedSetFolder(int16_t n);

// The "Firmar" button of the print dialog: the signed document set of the
// selected projects (their numbers, in list order).  Checks the selection
// and the copies field (which it may rewrite), asks for the certificate,
// then, for each project, empties its folder, exports and signs every
// document, and at the end checks that every expected file is there and
// tells the user in one message.  Returns true when it reached that message
// (the dialog then closes), false after a stop before any export.  A failure
// of a step of its own (folders, database, page count, report rows, the
// site-map page) stops it and reaches the caller as an AppError.  With a
// progress report the batch reports each document as a step and stops, once
// asked, after the document it is on (see produceSignedDocuments).
bool signDocuments(const QList<int16_t>& selectedProjects, QLineEdit& txtCopias, QWidget* owner,
                   const DocumentExport& exportar = reportWindowExport(),
                   Progress* progress = nullptr);

// The batch after the checks and the certificate choice, with the signature
// choice as it stands; the end message included.  Returns whether every
// expected file is there.  Stopped through the progress report, it puts in
// place each document signed so far (the rest of the project's earlier set
// stays as it was), goes no further, and its end message names the
// documents it signed; it then returns false.
bool produceSignedDocuments(const QList<int16_t>& selectedProjects, const QLineEdit& txtCopias,
                            const DocumentExport& exportar = reportWindowExport(),
                            Progress* progress = nullptr);
