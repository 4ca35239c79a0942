/*
 * Runs the report's statement on the local connection, the project number filling its one "?".
 */
#include "documents/ReportRecordSource.h"

#include "documents/ReportTemplate.h"
#include "frame/Connections.h"

Rows readRecordSource(const ReportTemplate& report, int16_t n) {
  return ConexionLocal().select(report.recordSource(), {n});
}
