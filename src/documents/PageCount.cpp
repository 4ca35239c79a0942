/*
 * Works out page counts from the number of rows a project has in its stored tables; nothing is
 * rendered. ContarPaginas adds up the parts whose flag is not zero.
 */
#include "documents/PageCount.h"

#include "frame/Connections.h"

#include <QStringList>

int16_t ContarPaginasEsquema(int16_t IdVUV) {
  const int meters =
      ConexionLocal()
          .scalar(QStringLiteral("SELECT COUNT(*) FROM Contador WHERE idlga = ?"), {IdVUV})
          .toInt();
  // 18 meters give 1 sheet, 19 give 2 and 37 give 3; the answer stays at 3 however many more there
  // are.
  if (meters > 2 * kMetersPerSheet) return 3;
  if (meters > kMetersPerSheet) return 2;
  return 1;
}

int16_t ContarPaginasDerivaciones(int16_t IdVUV) {
  int rows = 1;  // the general supply line
  for (const char* table :
       {"ServeisComuns", "Parking", "LocalComercial", "LocalIndustrial", "Vivenda"}) {
    rows +=
        ConexionLocal()
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idlga = ?").arg(QLatin1String(table)),
                {IdVUV})
            .toInt();
  }
  // Rounds up: 21 supplies make 22 rows and 1 page, 22 make 23 rows and 2 pages.
  int pages = rows / kBranchRowsPerPage;
  if (rows % kBranchRowsPerPage != 0) ++pages;
  return static_cast<int16_t>(pages);
}

int16_t ContarPaginas(int16_t IdVUV, const QString& Destino, int16_t /*sinUso*/, int16_t conFijas,
                      int16_t conEsquema, int16_t conDerivaciones) {
  int total = 0;
  // The comparison is case-sensitive: "show" counts 5.
  if (conFijas != 0) total = (Destino == QLatin1String("SHOW")) ? 1 : 5;
  if (conEsquema != 0) total += ContarPaginasEsquema(IdVUV);
  if (conDerivaciones != 0) total += ContarPaginasDerivaciones(IdVUV);
  return static_cast<int16_t>(total);
}
