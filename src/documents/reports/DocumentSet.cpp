#include "documents/reports/DocumentSet.h"
#include "store/StoredProjects.h"

#include "documents/PageCount.h"
#include "documents/TechnicalReportRows.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "frame/AppState.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"
#include "store/GrabarProyecto.h"

void produceDocumentSet(int16_t IdVUV, const QString& carpeta, int16_t copias) {
  Estado.IdVUV = IdVUV;
  Estado.PaginasTotales = ContarPaginas(IdVUV, QStringLiteral("PRN"), copias, 1, 1, 1);
  Estado.NumPagina = 0;
  setPrintMarker(IdVUV);
  GrabarContadores(IdVUV, 2);
  const int meters = storedMeterCount(ConexionLocal(), IdVUV);
  ++Estado.NumPagina;
  FormInstance<frmRptImprimirEsquema>::get().ImprimirReport(IdVUV, copias, carpeta, QString());
  if (meters > kContadoresPorHoja) {
    ++Estado.NumPagina;
    FormInstance<frmRptImprimirEsquema2>::get().ImprimirReport(IdVUV, copias, carpeta, QString());
  }
  if (meters > 2 * kContadoresPorHoja) {
    ++Estado.NumPagina;
    FormInstance<frmRptImprimirEsquema3>::get().ImprimirReport(IdVUV, copias, carpeta, QString());
  }
  ConexionLocal().inTransaction([&] { RellenarTempMemoria(IdVUV); });
  ++Estado.NumPagina;
  FormInstance<frmRptImprimirMemoria>::get().ImprimirReport(IdVUV, copias, carpeta, QString());
}

QStringList documentSetFileNames(int16_t IdVUV, int sheets) {
  const QString n = QString::number(IdVUV);
  QStringList names{n + QStringLiteral("_1_Esquema.pdf")};
  if (sheets > 1) names << n + QStringLiteral("_2_Esquema2.pdf");
  if (sheets > 2) names << n + QStringLiteral("_3_Esquema3.pdf");
  names << n + QStringLiteral("_%1_Memoria.pdf").arg(sheets + 1);
  return names;
}
