#include "records/ProjectListQuery.h"

#include "frame/AppState.h"
#include "records/TextSearch.h"

Rows projectsWhoseOwnerHolds(const QString& typed) {
  Connection& local = ConexionLocal();
  registrarBusquedaTexto(local);
  return local.select(
      QStringLiteral("SELECT DadesVUV.idlga, DadesVUV2.projecteinterior, DadesVUV2.etiquetalga, "
                     "DadesVUV.nomtitular, DadesVUV2.direccioemp, DadesVUV2.numemp, "
                     "DadesVUV2.pisemp, DadesVUV2.portaemp, DadesVUV2.poblacioemp "
                     "FROM DadesVUV LEFT JOIN DadesVUV2 ON DadesVUV.idlga = DadesVUV2.idlga "
                     "WHERE contiene_texto(IFNULL(DadesVUV.nomtitular, ''), ?) "
                     "ORDER BY DadesVUV.idlga, DadesVUV2.etiquetalga"),
      {typed});
}
