/*
 * Sends a report to paper or into a PDF file. Printing takes its printer from a factory slot
 * shared by the whole process and falls back to the system's default printer while that slot is
 * empty; the PDF export never looks at the slot. Both leave the drawing to ReportTemplate::render
 * and raise their own failures as AppErrors.
 */
#include "documents/DefaultPrinter.h"

#include "documents/ReportTemplate.h"
#include "platform/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinterInfo>

namespace {
// A static inside the function is built at the first call, so a factory can be installed at any
// moment, even during static initialization.
PrinterFactory& factorySlot() {
  static PrinterFactory factory;
  return factory;
}
}  // namespace

PrinterFactory setDefaultPrinterFactory(PrinterFactory factory) {
  PrinterFactory previous = std::move(factorySlot());
  factorySlot() = std::move(factory);
  return previous;
}

std::unique_ptr<QPrinter> defaultPrinter() {
  if (factorySlot()) return factorySlot()();
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull())
    throw AppError(482,
                   QStringLiteral("Error de impresora: no hay ninguna impresora predeterminada"),
                   QStringLiteral("Report"));
  return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

void printReport(const ReportTemplate& report, int copies) {
  if (copies < 1)
    throw AppError(ErrorNumber::InvalidCall,
                   QStringLiteral("Número de copias no válido: %1").arg(copies),
                   QStringLiteral("Report"));
  std::unique_ptr<QPrinter> printer = defaultPrinter();
  printer->setCollateCopies(false);
  // Only one side may multiply. For 3 copies, a native printer that makes copies gets the count 3
  // and one rendering; any other, such as a PDF-backed one, keeps the count 1 and render gets 3.
  // Setting both would give 9.
  if (printer->outputFormat() == QPrinter::NativeFormat && printer->supportsMultipleCopies()) {
    printer->setCopyCount(copies);
    report.render(*printer, 1);
  } else {
    printer->setCopyCount(1);
    report.render(*printer, copies);
  }
}

void exportReportPdf(const ReportTemplate& report, const QString& path) {
  QFileInfo info(path);
  if (!info.absoluteDir().exists())
    throw AppError(
        ErrorNumber::PathNotFound,
        QStringLiteral("No se ha encontrado la ruta de acceso: %1").arg(info.absolutePath()),
        QStringLiteral("Report"));
  const QString partial = path + QStringLiteral(".part");
  {
    // The block ends the writer, which completes the file, before its size is looked at.
    QPdfWriter writer(partial);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Velmora"));
    report.render(writer, 1);
  }
  if (!QFileInfo(partial).isFile() || QFileInfo(partial).size() == 0) {
    QFile::remove(partial);
    throw AppError(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(path),
                   QStringLiteral("Report"));
  }
  QFile::remove(path);
  if (!QFile::rename(partial, path)) {
    QFile::remove(partial);
    throw AppError(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(path),
                   QStringLiteral("Report"));
  }
}
