#pragma once

#include "documents/ProjectDocuments.h"

// The report windows as the makers of a run's documents: on the screen each
// document's window is filled and shown maximised in front; elsewhere the
// window stays hidden and prints or exports it (ImprimirReport).
DocumentMaker reportWindowDocuments();
