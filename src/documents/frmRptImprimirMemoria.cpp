/*
 * Gives the shared report window its caption, its file name ending and its rptMemoria maker.
 */
#include "frmRptImprimirMemoria.h"

#include "rptMemoria.h"

frmRptImprimirMemoria::frmRptImprimirMemoria()
    : DocumentReportWindow(QStringLiteral("Imprimir Memoria VUV"), QStringLiteral("_Memoria.pdf"),
                           [] { return std::make_unique<rptMemoria>(); }) {
  setObjectName(QStringLiteral("frmRptImprimirMemoria"));
}
