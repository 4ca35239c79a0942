/*
 * Sets up the shared document window for the second diagram sheet; the caption is the same as the
 * first sheet's.
 */
#include "documents/reports/frmRptImprimirEsquema2.h"

#include "documents/rptEsquema.h"

frmRptImprimirEsquema2::frmRptImprimirEsquema2()
    : DocumentReportWindow(QStringLiteral("Imprimir Esquema Unifilar VUV"),
                           QStringLiteral("_Esquema2.pdf"),
                           [] { return std::make_unique<rptEsquema2>(); }) {
  setObjectName(QStringLiteral("frmRptImprimirEsquema2"));
}
