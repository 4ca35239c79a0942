#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class Progress;

// Values of the running document run (print batch or signed set), shared by
// the routines it calls.
struct DocumentRun {
  // The output folder of the run; blank: print.
  QString CarpetaDestino;
  // The valid site-map picture of the current project as stored, or blank.
  QString RutaEmplazamiento;
  // The document files of the run that could not be written: why, by path;
  // an earlier file of that name was kept.  The run empties it when it starts.
  QMap<QString, QString> failedFiles;
  // The unsigned PDF files the run wrote, in the order it wrote them.  The
  // run empties it when it starts.
  QStringList writtenFiles;
  // The documents the run sent to the printer ("Proyecto 3: documento 1
  // (Esquema)"), in order.  The run empties it when it starts.
  QStringList printedDocuments;
  // Where the running run reports its steps while it makes a project's
  // documents (a report window keeps the windows alive between writing a
  // document and signing it), or nullptr.
  Progress* progress = nullptr;
};
DocumentRun& documentRun();

// Between two parts of one of the run's steps: lets the program handle what
// waits, when the running run reports its steps (DocumentRun::progress).
void keepRunAlive();
