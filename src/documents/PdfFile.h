#pragma once

#include "platform/AppError.h"

#include <QByteArray>
#include <QString>

// The documents' PDF files: a report written as one PDF file, and any PDF
// put in its place only once it is written whole.

class ReportTemplate;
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
