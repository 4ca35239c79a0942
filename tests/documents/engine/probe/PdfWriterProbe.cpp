// Writes a one-page report as a PDF file with the documents' own writer:
//   pdf_writer FILE [MODULE]
// with the PDF tools module beside it, or the module file MODULE.  0 when
// written; 2 and the failure's text on the standard error otherwise.

#include "documents/PdfFile.h"
#include "documents/PdfToolsModule.h"
#include "documents/ReportTemplate.h"
#include "platform/AppError.h"

#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

namespace {
class OnePageReport : public ReportTemplate {
 public:
  QString recordSource() const override { return QString(); }
  int pageCount() const override { return 1; }

 protected:
  void drawPage(QPainter& painter, int) const override {
    painter.drawText(QPointF(200, 200), QStringLiteral("Hoja 1"));
  }
};
}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 2 && args.size() != 3) return 1;
  if (args.size() == 3) setPdfToolsModuleFile(args[2]);
  try {
    exportReportPdf(OnePageReport(), args[1]);
  } catch (const AppError& failure) {
    std::fprintf(stderr, "%s\n", failure.description().toUtf8().constData());
    return 2;
  }
  return 0;
}
