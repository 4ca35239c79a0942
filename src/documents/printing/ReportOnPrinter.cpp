#include "documents/printing/ReportOnPrinter.h"

#include "documents/ReportTemplate.h"

#include <QPrinter>

void renderOnPrinter(const ReportTemplate& report, QPrinter& printer, int copies) {
  ReportTemplate::checkCopies(copies);
  report.layOutPage(printer);
  // The report draws its own frame 10 mm in from the edges: the printer's
  // margins are not added to it.
  printer.setFullPage(true);
  report.drawPages(printer, copies);
}
