#include "documents/printing/DefaultPrinter.h"
#include "platform/FormInstance.h"
#include "sitemap/frmRptMaps.h"
#include "sitemap/mPrincipal.h"
#include "support/Processes.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

int pdfPages(const QString& path) {
  for (const QString& line : outputOf("pdfinfo", {path}).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return 0;
}

// The arguments as the system hands them to main(): the program path first.
QString fromArgv(const std::vector<QByteArray>& arguments) {
  std::vector<QByteArray> storage = arguments;
  std::vector<char*> argv;
  for (QByteArray& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  return commandLineText(static_cast<int>(arguments.size()), argv.data());
}

// The shell splits an unquoted command line at its blanks; the tool puts
// the pieces back together, so both forms give the same site text.
TEST(TrazomatCommandLine, TheArgumentsAfterTheProgramAreJoinedWithBlanks) {
  const QByteArray site = QStringLiteral("Plaça del Mercadal, 1").toUtf8();
  const QString line = QStringLiteral("2;Plaça del Mercadal, 1;;0");
  const struct {
    const char* what;
    std::vector<QByteArray> argv;
    QString text;
  } cases[] = {
      {"quoted: one argument", {"/opt/velmora/Trazomat", "2;" + site + ";;0"}, line},
      {"unquoted: one argument per word",
       {"/opt/velmora/Trazomat",
        "2;Pla\xc3\xa7"
        "a",
        "del", "Mercadal,", "1;;0"},
       line},
      {"a program path with a blank", {"/opt/mis programas/Trazomat", "2;" + site + ";;0"}, line},
      {"no arguments", {"/opt/velmora/Trazomat"}, QString()},
  };

  QTemporaryDir dir;
  const QString printed = dir.filePath("printer.pdf");
  const PrinterFactory previous = setDefaultPrinterFactory([&] {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(printed);
    return printer;
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString text = fromArgv(c.argv);
    EXPECT_EQ(text, c.text);
    if (c.text.isEmpty()) continue;

    // The text goes through the tool as its start-up passes it: two copies
    // of the site text on the printer, and no box.
    QFile::remove(printed);
    ScriptedBoxes boxes;
    EXPECT_EQ(Main(text), 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(pdfPages(printed), 2);
    EXPECT_EQ(outputOf("pdftotext", {printed, "-"}).count(QString::fromUtf8(site)), 2);
    EXPECT_FALSE(FormInstance<frmRptMaps>::loaded());
  }
  setDefaultPrinterFactory(previous);
}

}  // namespace
