// The programs speak Spanish whatever the desktop's language: a program that
// starts as they do, under an English or neutral environment, shows the file
// dialog, dates and numbers in Spanish.

#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace {

// Runs the probe with the given variables as its only settings among the locale names below, and
// returns what it printed. The result is empty if the probe does not start, takes over 30 seconds
// or exits with a code other than 0.
QString probeUnder(const QList<std::pair<QString, QString>>& variables) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The desktop's own values must go first: an inherited LC_ALL, for one, would outrank the LANG
  // of a case.
  for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_TIME", "LC_MESSAGES", "LC_NUMERIC"})
    env.remove(QString::fromLatin1(name));
  for (const auto& [name, value] : variables) env.insert(name, value);
  // The offscreen platform lets the probe show its dialog without a display.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.start(QStringLiteral(SPANISH_PROBE), {});
  if (!probe.waitForFinished(30000) || probe.exitCode() != 0) return {};
  return QString::fromUtf8(probe.readAllStandardOutput());
}

TEST(SpanishLanguageTest, FileDialogDatesAndNumbersAreSpanishWhateverTheEnvironment) {
  // LC_ALL outranks LANG, so the first environment is neutral and the second one English.
  const QList<QList<std::pair<QString, QString>>> environments = {
      {{QStringLiteral("LANG"), QStringLiteral("C.UTF-8")}},
      {{QStringLiteral("LANG"), QStringLiteral("C.UTF-8")},
       {QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8")}},
  };
  for (const auto& environment : environments) {
    SCOPED_TRACE(environment.last().first.toStdString() + "=" +
                 environment.last().second.toStdString());
    const QString shown = probeUnder(environment);
    ASSERT_FALSE(shown.isEmpty());
    for (const char* line :
         {"header=Nombre", "type=Carpeta", "date=martes, 5 de marzo de 2024", "number=12.345,50"})
      EXPECT_TRUE(shown.contains(QString::fromUtf8(line))) << line << "\n" << shown.toStdString();
    // This line comes from QLocale::system() and the plain date from the default QLocale, so both
    // routes are checked.
    EXPECT_TRUE(shown.contains(QStringLiteral("systemDate=martes, 5 de marzo de 2024")))
        << shown.toStdString();
  }
}

}  // namespace
