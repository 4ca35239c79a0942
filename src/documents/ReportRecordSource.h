#pragma once

#include "platform/Rows.h"

#include <cstdint>

class ReportTemplate;

// The rows of the report's record source for project n, read on the local
// database, so a report sees what the run wrote before it.  A failing query
// reaches the caller.
Rows readRecordSource(const ReportTemplate& report, int16_t n);
