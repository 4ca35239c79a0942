#include "records/ProjectListQuery.h"

#include "frame/Connections.h"
#include "records/TextSearch.h"

namespace {
QString columns() {
  return QStringLiteral(
      "SELECT DadesVUV.idlga, DadesVUV2.projecteinterior, DadesVUV2.etiquetalga, "
      "DadesVUV.nomtitular, DadesVUV2.direccioemp, DadesVUV2.numemp, "
      "DadesVUV2.pisemp, DadesVUV2.portaemp, DadesVUV2.poblacioemp "
      "FROM DadesVUV LEFT JOIN DadesVUV2 ON DadesVUV.idlga = DadesVUV2.idlga ");
}
// The indexes on the project number (and the label) give this order
// without sorting every row.
QString order() { return QStringLiteral(" ORDER BY DadesVUV.idlga, DadesVUV2.etiquetalga"); }
}  // namespace

void readProjectsWhoseOwnerHolds(const QString& typed, const TextRowHandler& each) {
  Connection& local = ConexionLocal();
  // Every name holds the empty text: nothing searched reads every row
  // without calling the comparison on each.
  if (typed.isEmpty()) {
    local.readTexts(columns() + order(), {}, each);
    return;
  }
  registerTextSearch(local);
  local.readTexts(columns() +
                      QStringLiteral("WHERE contiene_texto(IFNULL(DadesVUV.nomtitular, ''), ?)") +
                      order(),
                  {typed}, each);
}
