#pragma once

#include "documents/PdfTools.h"
#include "platform/AppError.h"

// The PDF tools of the module velmora_pdftools, loaded at their first use and
// kept loaded: the start of the program does not load the PDF libraries
// (some fifty shared libraries it would otherwise map at every start).  The
// module is the file beside the executable, and no other.  It is taken only
// when it is of this very build: its identity (documents/PdfToolsIdentity.h)
// is read from the file before the file is loaded, since a module of another
// build may end the program as it loads (one built with the sanitizers ends
// a program built without them), and again from the loaded module's own
// function before any call of its table.  A file that is not whole (the
// build seals each module, platform/ModuleFile.h) or no ELF of this machine
// is refused before it is loaded too: a module cut short ends the program
// with a bus error as it runs.  Otherwise throws
// PdfToolsUnavailable, which names the file, why, and what to do.
const pdftools::Table& pdfTools();

// The module's file name.
QString pdfToolsModuleName();
// The module's file: beside the executable.
QString pdfToolsModuleFile();
// For the tests: the module file to use in place of the one beside the
// executable; empty for that one again.
void setPdfToolsModuleFile(const QString& file);

// No module of this build to use: a missing file, an empty or damaged one, a
// folder, or a module of another build.
class PdfToolsUnavailable : public AppError {
 public:
  using AppError::AppError;
};
