#pragma once

#include "documents/PdfTools.h"

// The PDF tools of the module velmora_pdftools, loaded at their first use and
// kept loaded: the start of the program does not load the PDF libraries
// (some fifty shared libraries it would otherwise map at every start).  The
// module is looked for beside the executable, then in the build's program
// folder.  Throws an AppError naming the module when it cannot be loaded.
const pdftools::Table& pdfTools();

// The module's file name.
QString pdfToolsModuleName();
