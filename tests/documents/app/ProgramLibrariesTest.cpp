// Velmora starts without the PDF libraries: poppler-qt6 and qpdf (and what
// they bring) are in the module velmora_pdftools, loaded at the first PDF.

#include <gtest/gtest.h>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace {

// The shared libraries the loader maps for the file, as ldd lists them.
QString librariesOf(const QString& file) {
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {file});
  if (!ldd.waitForFinished(60000)) return QString();
  return QString::fromLocal8Bit(ldd.readAllStandardOutput());
}

TEST(ProgramLibraries, VelmoraStartsWithoutThePdfLibraries) {
  const QString program = QStringLiteral(VELMORA_PROGRAM_DIR "/Velmora");
  const QString module = QStringLiteral(VELMORA_PROGRAM_DIR "/velmora_pdftools.so");
  const QRegularExpression pdfLibraries(QStringLiteral("libpoppler|libqpdf"));
  const QString started = librariesOf(program);
  ASSERT_TRUE(started.contains(QStringLiteral("libQt6Widgets"))) << started.toStdString();
  EXPECT_FALSE(started.contains(pdfLibraries)) << started.toStdString();
  // The module beside it holds them.
  const QString tools = librariesOf(module);
  EXPECT_TRUE(tools.contains(QStringLiteral("libpoppler-qt6"))) << tools.toStdString();
  EXPECT_TRUE(tools.contains(QStringLiteral("libqpdf"))) << tools.toStdString();
}

}  // namespace
