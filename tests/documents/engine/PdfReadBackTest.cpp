// A PDF file takes the place of an earlier one only once it reads back with
// the report's pages: a file that is a PDF, but not of those pages, is
// refused and the earlier file stays.

#include "documents/PdfFile.h"
#include "documents/ReportTemplate.h"

#include <gtest/gtest.h>
#include <poppler-qt6.h>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A report whose pages are counted as `counted` when the writing starts and
// drawn as `drawn` pages: its data changed in between.
class ChangingReport : public ReportTemplate {
 public:
  ChangingReport(int counted, int drawn) : counted_(counted), drawn_(drawn) {}
  QString recordSource() const override { return QString(); }
  int pageCount() const override { return calls_++ == 0 ? counted_ : drawn_; }

 protected:
  void drawPage(QPainter& painter, int index) const override {
    painter.drawText(QPointF(200, 200), QStringLiteral("Hoja %1").arg(index + 1));
  }

 private:
  int counted_, drawn_;
  mutable int calls_ = 0;
};

int pagesOf(const QString& path) {
  std::unique_ptr<Poppler::Document> document(Poppler::Document::load(path));
  return document ? document->numPages() : -1;
}

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

TEST(PdfReadBack, AFileWithoutTheReportsPagesDoesNotReplaceTheEarlierOne) {
  QTemporaryDir dir;
  const QString path = dir.filePath("3_Memoria.pdf");
  exportReportPdf(ChangingReport(2, 2), path);
  ASSERT_EQ(pagesOf(path), 2);
  const QByteArray earlier = bytesOf(path);

  const struct {
    int counted, drawn;
    const char* reason;
  } cases[] = {
      {3, 2, "el archivo escrito no se lee como un PDF de 3 páginas"},
      {2, 3, "el archivo escrito no se lee como un PDF de 2 páginas"},
      {1, 2, "el archivo escrito no se lee como un PDF de una página"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    try {
      exportReportPdf(ChangingReport(c.counted, c.drawn), path);
      ADD_FAILURE() << "written without a failure";
    } catch (const DocumentNotSaved& failure) {
      EXPECT_EQ(failure.reason(), QString::fromUtf8(c.reason));
      EXPECT_TRUE(failure.description().contains(QDir::toNativeSeparators(path)))
          << failure.description().toStdString();
      EXPECT_TRUE(failure.description().contains("Se conserva el documento anterior."))
          << failure.description().toStdString();
    }
    EXPECT_EQ(bytesOf(path), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"3_Memoria.pdf"});
  }
}

}  // namespace
