/*
 * Sets up the shared document window with the rptMemoria layout, which the factory makes anew at
 * each call.
 */
#include "documents/reports/frmRptImprimirMemoria.h"

#include "documents/rptMemoria.h"

frmRptImprimirMemoria::frmRptImprimirMemoria()
    : DocumentReportWindow(QStringLiteral("Imprimir Memoria VUV"), QStringLiteral("_Memoria.pdf"),
                           [] { return std::make_unique<rptMemoria>(); }) {
  setObjectName(QStringLiteral("frmRptImprimirMemoria"));
}
