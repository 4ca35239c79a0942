/*
 * Sends reports to the default printer without a dialog. An installed factory takes the place of
 * the system's printer, and both the check for a printer and its creation look at that factory
 * first, so they agree on where printing goes. Printing checks the number of copies before it asks
 * for a printer.
 */
#include "documents/printing/DefaultPrinter.h"

#include "documents/ReportTemplate.h"
#include "documents/printing/ReportOnPrinter.h"
#include "platform/AppError.h"

#include <QPrinterInfo>

namespace {
PrinterFactory& factorySlot() {
  static PrinterFactory factory;
  return factory;
}
}  // namespace

PrinterFactory setDefaultPrinterFactory(PrinterFactory factory) {
  // The old factory is taken out before the new one goes in, so the caller can put it back later.
  PrinterFactory previous = std::move(factorySlot());
  factorySlot() = std::move(factory);
  return previous;
}

QString noDefaultPrinterText() {
  return QStringLiteral(
      "Error de impresora: no hay ninguna impresora predeterminada.\n\n"
      "Elija una impresora predeterminada en la configuración de impresoras del escritorio, "
      "o en una terminal con la orden:\n"
      "lpadmin -d NOMBRE_DE_LA_IMPRESORA\n"
      "(la orden lpstat -p lista los nombres de las impresoras).");
}

bool hasDefaultPrinter() { return factorySlot() || !QPrinterInfo::defaultPrinter().isNull(); }

std::unique_ptr<QPrinter> defaultPrinter() {
  if (factorySlot()) return factorySlot()();
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) throw AppError(482, noDefaultPrinterText(), QStringLiteral("Report"));
  return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

void printReport(const ReportTemplate& report, int copies) {
  if (copies < 1)
    throw AppError(ErrorNumber::InvalidCall,
                   QStringLiteral("Número de copias no válido: %1").arg(copies),
                   QStringLiteral("Report"));
  std::unique_ptr<QPrinter> printer = defaultPrinter();
  printer->setCollateCopies(false);
  // Only one side may multiply the copies. For 3 copies, either the printer is told 3 and each
  // page is drawn once, or it is told 1 and each page is drawn three times.
  if (printer->outputFormat() == QPrinter::NativeFormat && printer->supportsMultipleCopies()) {
    printer->setCopyCount(copies);
    renderOnPrinter(report, *printer, 1);
  } else {
    printer->setCopyCount(1);
    renderOnPrinter(report, *printer, copies);
  }
}
