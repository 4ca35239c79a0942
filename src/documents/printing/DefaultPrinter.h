#pragma once

#include "platform/AppError.h"

#include <QPrinter>
#include <functional>
#include <memory>

// The printer that reports go to without a dialog: the system's default
// printer.  Tests put a PDF-backed printer in its place.
// Throws AppError 482 with noDefaultPrinterText() when the system has none.
std::unique_ptr<QPrinter> defaultPrinter();
// Whether printing has a printer to go to (the installed factory, or the
// system's default printer).
bool hasDefaultPrinter();
// What the user reads when there is no default printer: that there is none
// and how to choose one.
QString noDefaultPrinterText();
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
// Installs a factory (empty: back to the system's default printer); returns the previous one.
PrinterFactory setDefaultPrinterFactory(PrinterFactory factory);

class ReportTemplate;
// Prints every page of the report `copies` times on the default printer,
// without a dialog, not collated.  A printer that makes copies itself is
// told the count; otherwise each page is sent that many times.
void printReport(const ReportTemplate& report, int copies);
