#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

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
};
DocumentRun& documentRun();
