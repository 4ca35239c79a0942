/*
 * Looks for an installed screen-sharing tool by walking a fixed list of candidates through the
 * folders of a search path, and supplies the advice text for when there is none. Nothing is
 * started here: the caller gets the path and arguments.
 */
#include "frame/RemoteAssistance.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct KnownTool {
  const char* program;
  QStringList arguments;
};

// In order of preference: the desktops' own sharing first.
const KnownTool kKnownTools[] = {
    {"krfb", {}},
    {"gnome-control-center", {QStringLiteral("sharing")}},
    {"vino-preferences", {}},
    {"x11vnc", {QStringLiteral("-once"), QStringLiteral("-display"), QStringLiteral(":0")}},
};

QString installedIn(const QStringList& folders, const QString& program) {
  for (const QString& folder : folders) {
    // An empty entry, as in "/usr/bin::/bin", would make QDir look in the current folder.
    if (folder.isEmpty()) continue;
    const QFileInfo candidate(QDir(folder).filePath(program));
    if (candidate.isFile() && candidate.isExecutable()) return candidate.absoluteFilePath();
  }
  return QString();
}

}  // namespace

std::optional<RemoteAssistanceTool> remoteAssistanceTool(const QString& searchPath) {
  const QStringList folders = searchPath.split(QLatin1Char(':'));
  // Tools are the outer loop, so preference beats folder order: krfb in the last folder wins over
  // x11vnc in the first.
  for (const KnownTool& tool : kKnownTools) {
    const QString path = installedIn(folders, QString::fromLatin1(tool.program));
    if (!path.isEmpty()) return RemoteAssistanceTool{path, tool.arguments};
  }
  return std::nullopt;
}

QString remoteAssistanceAdvice() {
  return QStringLiteral(
      "No hay ningún programa de asistencia remota instalado en este equipo.\n\n"
      "Instale uno de estos paquetes y vuelva a pulsar «Remota»:\n"
      "  - krfb, si usa el escritorio KDE Plasma;\n"
      "  - gnome-remote-desktop, si usa el escritorio GNOME;\n"
      "  - x11vnc, con cualquier otro escritorio.\n\n"
      "Por ejemplo: sudo apt install krfb");
}
