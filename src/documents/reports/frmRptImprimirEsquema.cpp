/*
 * Gives the shared document window the caption, PDF ending and layout factory of the first diagram
 * sheet.
 */
#include "documents/reports/frmRptImprimirEsquema.h"

#include "documents/rptEsquema.h"

frmRptImprimirEsquema::frmRptImprimirEsquema()
    : DocumentReportWindow(QStringLiteral("Imprimir Esquema Unifilar VUV"),
                           QStringLiteral("_Esquema.pdf"),
                           [] { return std::make_unique<rptEsquema>(); }) {
  setObjectName(QStringLiteral("frmRptImprimirEsquema"));
}
