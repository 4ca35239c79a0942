#pragma once

#include <QPrinter>
#include <functional>
#include <memory>

// The printer that reports go to without a dialog: the system's default
// printer.  Tests put a PDF-backed printer in its place.
std::unique_ptr<QPrinter> defaultPrinter();
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
// Installs a factory (empty: back to the system's default printer); returns the previous one.
PrinterFactory setDefaultPrinterFactory(PrinterFactory factory);

class ReportTemplate;
// Prints every page of the report `copies` times on the default printer,
// without a dialog, not collated.  A printer that makes copies itself is
// told the count; otherwise each page is sent that many times.
void printReport(const ReportTemplate& report, int copies);
// Writes the report as one PDF file, replacing a file of that name.
void exportReportPdf(const ReportTemplate& report, const QString& path);
