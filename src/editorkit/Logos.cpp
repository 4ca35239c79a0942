/*
 * Resolves a configured logo name to a file and loads it, answering a failure with an empty
 * picture and at most one message box per path until forgetReported clears the shared set.
 */
#include "editorkit/Logos.h"

#include "frame/windows/MessageBox.h"
#include "platform/Paths.h"
#include "platform/SpecialFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace Logos {
namespace {

QSet<QString>& reported() {
  static QSet<QString> files;
  return files;
}

}  // namespace

// Cleaning gives each path one spelling, so "img/../logo.png" and "logo.png" count as the same
// entry in reported().
QString file(const QString& setting) {
  const QString name = setting.trimmed();
  if (QFileInfo(name).isAbsolute()) return QDir::cleanPath(name);
  return QDir::cleanPath(QDir(programFolder()).absoluteFilePath(name));
}

QPixmap picture(const QString& setting, const QString& title) {
  const QString path = file(setting);
  QPixmap shown;
  // A pipe or a device is never read: it may never answer.
  if (specialFileKind(path).isEmpty() && shown.load(path)) return shown;
  if (reported().contains(path)) return {};
  // Recorded before the box opens, so that a repeated request while it is showing opens no second
  // one.
  reported().insert(path);
  const QString text =
      QFileInfo::exists(path)
          ? QStringLiteral("El logotipo \"%1\" no es una imagen válida; su recuadro queda vacío.")
          : QStringLiteral(
                "No se ha encontrado el logotipo \"%1\"; su recuadro queda vacío.\n"
                "Revise el nombre del archivo en la sección [LOGOS] de config.ini.");
  MsgBox(text.arg(QDir::toNativeSeparators(path)), Msg::Exclamation, title);
  return {};
}

void forgetReported() { reported().clear(); }

}  // namespace Logos
