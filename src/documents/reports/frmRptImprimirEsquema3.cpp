/*
 * Sets up the shared document window for the third diagram sheet, told apart by its PDF ending and
 * object name.
 */
#include "documents/reports/frmRptImprimirEsquema3.h"

#include "documents/rptEsquema.h"

frmRptImprimirEsquema3::frmRptImprimirEsquema3()
    : DocumentReportWindow(QStringLiteral("Imprimir Esquema Unifilar VUV"),
                           QStringLiteral("_Esquema3.pdf"),
                           [] { return std::make_unique<rptEsquema3>(); }) {
  setObjectName(QStringLiteral("frmRptImprimirEsquema3"));
}
