/*
 * Runs the document set to the screen and then announces the end; an exception from the run skips
 * the closing message.
 */
#include "documents/reports/VisualizarProyecto.h"

#include "documents/ProjectDocuments.h"
#include "documents/reports/ReportWindowDocuments.h"
#include "frame/windows/MessageBox.h"

void VisualizarProyecto(int16_t project) {
  produceProjectDocuments(project, DocumentDestination::screen(), reportWindowDocuments());
  MsgBox(QStringLiteral("Fin de la visualización. Pulse ACEPTAR para continuar"),
         Msg::OkOnly | Msg::Information, QStringLiteral("Visualizar"));
}
