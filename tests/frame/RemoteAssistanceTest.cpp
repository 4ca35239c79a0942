#include "frame/RemoteAssistance.h"
#include "support/Processes.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A stand-in tool that writes its arguments into `ran.txt` of its folder.
void writeTool(const QDir& folder, const QString& name, bool executable = true) {
  QFile file(folder.filePath(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Shell built-ins only: the tests run it with PATH holding its folder alone.
  file.write("#!/bin/sh\necho \"$0 $*\" > \"${0%/*}/ran.txt\"\n");
  file.close();
  if (executable) file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(RemoteAssistance, TheDesktopsOwnSharingComesFirstAndOnlyInstalledToolsCount) {
  const struct {
    const char* what;
    QStringList installed;
    QStringList notExecutable;
    const char* expected;  // the tool's name, or "" for none
    QStringList arguments;
  } cases[] = {
      {"nothing installed", {}, {}, "", {}},
      {"KDE before the others", {"x11vnc", "krfb", "gnome-control-center"}, {}, "krfb", {}},
      {"GNOME's sharing settings",
       {"x11vnc", "gnome-control-center"},
       {},
       "gnome-control-center",
       {"sharing"}},
      {"x11vnc alone", {"x11vnc"}, {}, "x11vnc", {"-once", "-display", ":0"}},
      {"a file that is no program is passed over",
       {"x11vnc"},
       {"krfb"},
       "x11vnc",
       {"-once", "-display", ":0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir first, second;
    for (const QString& tool : c.installed) writeTool(QDir(second.path()), tool);
    for (const QString& tool : c.notExecutable) writeTool(QDir(first.path()), tool, false);
    const QString path = first.path() + QStringLiteral(":") + second.path() + QStringLiteral(":");
    const auto tool = remoteAssistanceTool(path);
    if (QString::fromLatin1(c.expected).isEmpty()) {
      EXPECT_FALSE(tool.has_value());
      continue;
    }
    ASSERT_TRUE(tool.has_value());
    EXPECT_EQ(tool->program, QDir(second.path()).filePath(QString::fromLatin1(c.expected)));
    EXPECT_EQ(tool->arguments, c.arguments);
  }
  // Without a tool the user is told which package to install.
  EXPECT_TRUE(remoteAssistanceAdvice().contains("krfb"));
  EXPECT_TRUE(remoteAssistanceAdvice().contains("gnome-remote-desktop"));
  EXPECT_TRUE(remoteAssistanceAdvice().contains("x11vnc"));
}

// The program of the program folder starts the tool it finds and ends.
TEST(RemoteAssistance, TheRemotaProgramStartsTheInstalledTool) {
  const QString remota = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Remota");
  if (!QFile::exists(remota)) GTEST_SKIP() << "Remota is not built beside the tests";
  QTemporaryDir tools;
  writeTool(QDir(tools.path()), QStringLiteral("krfb"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PATH"), tools.path());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  const ProcessResult result =
      runProcess(remota, {}, ProcessOptions().setEnvironment(environment).setTimeout(30000));
  EXPECT_EQ(result.exitCode, 0);
  // The tool runs on its own, after Remota has ended: it writes its mark.
  const QString mark = QDir(tools.path()).filePath(QStringLiteral("ran.txt"));
  EXPECT_TRUE(waitUntil([&] { return QFile::exists(mark); }, "the tool's mark"));
}

}  // namespace
