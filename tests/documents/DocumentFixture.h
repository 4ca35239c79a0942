#pragma once

#include "engine/DocumentDatabase.h"

// Closes the four report windows and lets Qt delete them.
void unloadReportWindows();
