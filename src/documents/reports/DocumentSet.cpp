/*
 * Turns the folder choice into a destination for the document run, and foretells the file names of
 * an unsigned export. The names are built separately from the windows' own PDF endings, so the two
 * must be changed together.
 */
#include "documents/reports/DocumentSet.h"

#include "documents/ProjectDocuments.h"
#include "documents/reports/ReportWindowDocuments.h"

void produceDocumentSet(int16_t IdVUV, const QString& carpeta, int16_t copias) {
  produceProjectDocuments(IdVUV,
                          carpeta.trimmed().isEmpty() ? DocumentDestination::printer(copias)
                                                      : DocumentDestination::pdf(carpeta),
                          reportWindowDocuments());
}

QStringList documentSetFileNames(int16_t IdVUV, int sheets) {
  const QString n = QString::number(IdVUV);
  QStringList names{n + QStringLiteral("_1_Esquema.pdf")};
  if (sheets > 1) names << n + QStringLiteral("_2_Esquema2.pdf");
  if (sheets > 2) names << n + QStringLiteral("_3_Esquema3.pdf");
  // The report's number follows the diagram sheets: project 7 with 2 sheets ends with
  // 7_3_Memoria.pdf.
  names << n + QStringLiteral("_%1_Memoria.pdf").arg(sheets + 1);
  return names;
}
