#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class Progress;

// The documents of a project's set that the report windows make, in the
// order a run makes them.
enum class ProjectDocument { Esquema, Esquema2, Esquema3, Memoria };

// Where a document run sends a project's documents.
struct DocumentDestination {
  enum Kind {
    Printer,    // the default printer, `copies` copies of each document
    Screen,     // the report windows, shown side by side
    Pdf,        // unsigned PDF files in `folder`, numbered, and the site-map page
    SignedSet,  // PDF files in `folder` signed with `certificate`, the site-map page too
  };
  Kind kind = Printer;
  int16_t copies = 1;
  QString folder;
  QString certificate;

  static DocumentDestination printer(int16_t copies);
  static DocumentDestination screen();
  static DocumentDestination pdf(const QString& folder);
  static DocumentDestination signedSet(const QString& folder, const QString& certificate);
};

// Makes one document of project n at the destination, numbered with the
// run's NumPagina and PaginasTotales as they stand at the call.  The report
// windows supply it; it handles its own failures and always returns.
using DocumentMaker = std::function<void(ProjectDocument document, int16_t n,
                                         const DocumentDestination& destination)>;

// The document run of one stored project, the same for every destination:
// IdVUV becomes n; the page total of the printed set and NumPagina 0; the
// print marker; the diagram tables; diagram sheet 1 (sheets 2 and 3 above
// 18 and 36 meter rows); in one transaction the project's date into the
// project in memory and the technical report's lines; the technical
// report; each document numbered on from 1.  A destination of PDF files
// (run's CarpetaDestino: its folder) then gets the site-map page, which the
// signed set signs with the signature choice; the printer's run leaves
// CarpetaDestino blank and the screen's leaves it alone.  A failure of the
// run's own steps stops it and reaches the caller; the documents made
// before it stay.  A site-map page that cannot be made (its picture does not
// decode, the page cannot be written) is, like a document that cannot be
// written, in the run's failedFiles, and the run goes on.
// With a progress report, each document and the site-map page are a step of
// it (projectDocumentSteps), and the run stops before the next one once the
// report has been asked to stop; it answers whether it went through the
// project's whole set.
bool produceProjectDocuments(int16_t n, const DocumentDestination& destination,
                             const DocumentMaker& make, Progress* progress = nullptr);

// How many steps the run of stored project n makes at the destination: its
// documents, and the site-map page for PDF files.
int projectDocumentSteps(int16_t n, const DocumentDestination& destination);
