/*
 * Turns toolbar numbers, button values and style picture codes into icons. The first two pick a
 * name in a switch and build a new icon from the built-in SVG at each call; style pictures are
 * fetched once and then served from a table that lives until the application object goes.
 */
#include "frame/windows/IconosBarra.h"

#include <QApplication>
#include <QHash>
#include <QString>

// Every picture is an SVG of Debian's breeze icon theme, built into the
// program as the resource :/icons/<name>.svg (src/frame/windows/CMakeLists.txt).
namespace {
QIcon delTema(const char* nombre) {
  return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(nombre)));
}
}  // namespace

QIcon iconoBarra(int numero) {
  switch (numero) {
    case 1: return delTema("system-users");
    case 2: return delTema("document-new");
    case 3: return delTema("document-preview");
    case 4: return delTema("document-print");
    case 5: return delTema("krdc");
    case 6: return delTema("system-software-update");
    case 7: return delTema("application-exit");
    case 39: return delTema("help-about");
    default: return QIcon();
  }
}

QIcon iconoBoton(ImagenBoton imagen) {
  switch (imagen) {
    case ImagenBoton::Anadir: return delTema("list-add");
    case ImagenBoton::Modificar: return delTema("document-edit");
    case ImagenBoton::Eliminar: return delTema("edit-delete");
    case ImagenBoton::Copiar: return delTema("edit-copy");
    case ImagenBoton::Aceptar: return delTema("dialog-ok");
    case ImagenBoton::Cancelar: return delTema("dialog-cancel");
    case ImagenBoton::Firmar: return delTema("view-certificate");
    case ImagenBoton::Impresora: return delTema("document-print");
    case ImagenBoton::Pdf: return delTema("application-pdf");
    case ImagenBoton::Anterior: return delTema("go-previous");
    case ImagenBoton::Siguiente: return delTema("go-next");
  }
  return QIcon();
}

namespace {
// A pointer rather than a static object: icons hold pixmaps, which must be released while the
// application is being torn down, not after it.
QHash<int, QIcon>* iconosEstilo = nullptr;

void olvidarIconosEstilo() {
  delete iconosEstilo;
  // Reset so that a later call builds a new table and registers this routine again, instead of
  // reading a freed one.
  iconosEstilo = nullptr;
}
}  // namespace

QIcon iconoEstilo(QStyle::StandardPixmap cual) {
  if (iconosEstilo == nullptr) {
    iconosEstilo = new QHash<int, QIcon>;
    qAddPostRoutine(olvidarIconosEstilo);  // let go with the application
  }
  // The style is asked only on a miss; the icon then stays the same for the rest of the run.
  auto found = iconosEstilo->constFind(cual);
  if (found == iconosEstilo->constEnd())
    found = iconosEstilo->insert(cual, QApplication::style()->standardIcon(cual));
  return *found;
}
