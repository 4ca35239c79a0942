#include "frame/windows/DialogAPI.h"

#include "frame/windows/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

QStringList fileDialogFilters(const QString& Filtro) {
  const QStringList items = Filtro.split(QChar(0));
  QStringList filters;
  for (int i = 0; i + 1 < items.size(); i += 2) {
    const QString description = items.at(i);
    QString patterns = items.at(i + 1);
    if (description.isEmpty() && patterns.isEmpty()) break;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString tail = QStringLiteral("(") + patterns + QStringLiteral(")");
    filters << (description.endsWith(tail) ? description : description + QLatin1Char(' ') + tail);
  }
  return filters;
}

QString SeleccionarArchivo(const QString& Titulo, const QString& Filtro,
                           const QString& NombreInicial) {
  QFileDialog dialog(nullptr, Titulo, QDir::currentPath());
  dialog.setObjectName(QStringLiteral("SeleccionarArchivo"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::DontResolveSymlinks, true);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = fileDialogFilters(Filtro);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
  }
  if (!NombreInicial.isEmpty()) dialog.selectFile(NombreInicial);

  while (dialog.exec() == QDialog::Accepted) {
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return QString();
    const QString path = QDir::toNativeSeparators(chosen.first());
    if (QFileInfo::exists(path)) return path;
    // A name of a file that does not exist: ask before handing it on.
    const QString question = path + QStringLiteral("\nEl archivo no existe.\n¿Desea crearlo?");
    if (MsgBox(question, Msg::YesNo | Msg::Exclamation, Titulo) == Msg::Yes) return path;
  }
  return QString();
}

namespace {

// The user's desktop folder (the XDG desktop directory), or the home folder
// where there is none.
QString desktopFolder() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) return desktop;
  return QDir::homePath();
}

}  // namespace

QString SeleccionarCarpeta(const QString& Titulo, const QString& Raiz) {
  QFileDialog dialog(nullptr, Titulo);
  dialog.setObjectName(QStringLiteral("SeleccionarCarpeta"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setLabelText(QFileDialog::LookIn, Titulo);
  dialog.setDirectory(Raiz.isEmpty() ? desktopFolder() : Raiz);
  if (dialog.exec() != QDialog::Accepted) return QString();
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen.first());
}
