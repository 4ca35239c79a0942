// The PDF libraries are in a module that the documents load on first use:
// the first PDF a run writes loads it, and it stays loaded.

#include "documents/PdfFile.h"
#include "documents/PdfToolsModule.h"
#include "documents/ReportTemplate.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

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

// The files mapped into this process.
QString mappedFiles() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return QString();
  return QString::fromLocal8Bit(maps.readAll());
}

TEST(PdfToolsModule, APdfExportLoadsTheModuleAndKeepsIt) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("Memoria.pdf"));
  exportReportPdf(OnePageReport(), path);
  ASSERT_TRUE(QFileInfo(path).isFile());
  EXPECT_TRUE(mappedFiles().contains(QLatin1Char('/') + pdfToolsModuleName()))
      << mappedFiles().toStdString();
  // Another PDF goes through the same module, still loaded.
  exportReportPdf(OnePageReport(), folder.filePath(QStringLiteral("Otra.pdf")));
  EXPECT_TRUE(mappedFiles().contains(QLatin1Char('/') + pdfToolsModuleName()));
  EXPECT_EQ(pdfTools().pageCount(path), 1);
}

}  // namespace
