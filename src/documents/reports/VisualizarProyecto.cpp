#include "documents/reports/VisualizarProyecto.h"
#include "store/StoredProjects.h"

#include "documents/PageCount.h"
#include "documents/TechnicalReportRows.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "frame/AppState.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "frame/windows/MessageBox.h"
#include "platform/NumberText.h"
#include "store/DatosProyecto.h"
#include "store/GrabarProyecto.h"

namespace {
template <class Window>
void showReport(int16_t proyecto) {
  ++Estado.NumPagina;
  Window& window = FormInstance<Window>::get();
  window.Cargar_Report(proyecto);
  window.showMaximized();
  window.raise();
  window.activateWindow();
}
}  // namespace

int16_t contarContadores(int16_t proyecto) {
  return NumberText::toWhole16(double(storedMeterCount(ConexionLocal(), proyecto)));
}

void VisualizarProyecto(int16_t proyecto) {
  Connection& local = ConexionLocal();
  Estado.IdVUV = proyecto;
  // The screen shows the very pages that print, numbered alike: the count
  // is the printed set's.
  Estado.PaginasTotales = ContarPaginas(proyecto, QStringLiteral("PRN"), 1, 1, 1, 1);
  Estado.NumPagina = 0;
  setPrintMarker(proyecto);
  GrabarContadores(proyecto, 2);
  const int16_t contadores = contarContadores(proyecto);

  showReport<frmRptImprimirEsquema>(proyecto);
  if (contadores > kContadoresPorHoja) showReport<frmRptImprimirEsquema2>(proyecto);
  if (contadores > 2 * kContadoresPorHoja) showReport<frmRptImprimirEsquema3>(proyecto);

  local.inTransaction([&] {
    if (const auto fecha = storedProjectDate(local, proyecto)) DatosProyecto.fechalga = *fecha;
    RellenarTempMemoria(proyecto);
  });

  showReport<frmRptImprimirMemoria>(proyecto);
  MsgBox(QStringLiteral("Fin de la visualización. Pulse ACEPTAR para continuar"),
         Msg::OkOnly | Msg::Information, QStringLiteral("Visualizar"));
}
