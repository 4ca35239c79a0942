#pragma once

#include <QString>
#include <QStringList>

// Services of the operating system that the rest of the program uses.

// Special-folder identifiers understood by ObtenerCarpetaEspecial.
namespace CarpetaEspecial {
constexpr long Escritorio = 0;  // desktop
constexpr long Documentos = 5;  // the user's documents
constexpr long DatosAplicacion = 26;
constexpr long Sistema = 37;  // where shared drivers are installed
}  // namespace CarpetaEspecial

// Show codes of a started program's window.
namespace Estilo {
constexpr int Oculto = 0;
constexpr int Normal = 1;
}  // namespace Estilo

// The path of a special folder, or an empty text.
QString ObtenerCarpetaEspecial(long IdCarpeta);

// Starts a program of the program folder (a command line: the program and its
// arguments, quoted where they hold blanks; never run through a shell) and
// waits until it ends.  A program that is not there or does not start is a
// failure (53, "No se ha encontrado el archivo").
void EjecutarYEsperar(const QString& Comando, int Estilo);
// The same with the program and its arguments given apart.
void EjecutarYEsperar(const QString& executable, const QStringList& arguments, int Estilo);

// Opens a file or a link with the program associated with it; returns at once.
void AbrirDocumento(const QString& Fichero);

// True when Fichero names an existing plain file that is not hidden.  The
// last part of the path may be a pattern ("*.*"): true when the folder holds
// at least one plain file that matches it.
bool ExisteFichero(const QString& Fichero);
