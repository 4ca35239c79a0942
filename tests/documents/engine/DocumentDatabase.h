#pragma once

// A stored project's rows written straight into a fresh local database, and
// poppler's view of the PDF files made from them: what the documents' tests
// share at every level.

#include "support/TempProgramFolder.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

// A fresh local database opened as the program's local connection, with
// helpers that write a stored project's rows directly.
class DocumentDatabase {
 public:
  // In a program folder of its own.
  DocumentDatabase();
  // In a program folder with fresh databases that outlives it.
  explicit DocumentDatabase(const TempProgramFolder& folder);
  ~DocumentDatabase();

  const TempProgramFolder& folder() const { return *folder_; }

  // DadesVUV and DadesVUV2 rows of a project with complete general data;
  // `general` and `second` replace columns.
  void addProject(int n, const QVariantMap& general = {}, const QVariantMap& second = {});
  // A supply row of class 1..5 (SubTipoContador `sub`), complete; `values`
  // replace columns (names with the class suffix).
  void addSupply(int n, int kind, int sub, const QVariantMap& values = {});
  // A meter row.
  void addMeter(int n, int idContador, int kind, int sub);
  // A meter and its supply at the next board position.
  void addBranch(int n, int kind, const QVariantMap& values = {});

  int nextPosition(int n) const;

 private:
  void open(const TempProgramFolder& folder);

  std::unique_ptr<TempProgramFolder> own_;
  const TempProgramFolder* folder_ = nullptr;
};

// The supply table and column suffix of a class 1..5.
QString supplyTable(int kind);
QString supplySuffix(int kind);

// Poppler's view of a PDF file.
struct PdfFacts {
  int pages = 0;
  QString pageSize;  // as pdfinfo gives it, "841.89 x 595.276 pts (A4)"
};
PdfFacts pdfFacts(const QString& path);
QString pdfText(const QString& path, int page = 0);  // 0: every page
// The "Página X de Y" of each page, in order.
QStringList pageNumbers(const QString& path);
