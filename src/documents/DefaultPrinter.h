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
// Writes the report as one PDF file, replacing a file of that name only once
// the new one is written whole and reads back as a PDF of the report's
// pages.  Otherwise an earlier file stays as it was and the failure names
// the document and says why (a full disk, a folder that cannot be written).
// The failure is a DocumentNotSaved.
void exportReportPdf(const ReportTemplate& report, const QString& path);
// Writes a PDF document of `pages` pages held in `pdf` as the file `path` in
// the same way: beside its final name, onto the disk, read back with its
// page count, then in its place in one step.  A missing folder is an
// AppError; any other failure a DocumentNotSaved, the earlier file kept.
void savePdfFile(const QByteArray& pdf, int pages, const QString& path);

// A document file that could not be written; reason() is why, in a few words
// ("el disco está lleno"), for a run that lists its documents.
class DocumentNotSaved : public AppError {
 public:
  DocumentNotSaved(long number, QString description, QString reason)
      : AppError(number, std::move(description), QStringLiteral("Report")),
        reason_(std::move(reason)) {}
  const QString& reason() const { return reason_; }

 private:
  QString reason_;
};
