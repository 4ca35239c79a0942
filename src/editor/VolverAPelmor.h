#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The hand-back to the sibling program that started this run: the one
// argument of its command line, "Nuevo" or "Modif", the sibling's project
// number, the given project number and "Sencillo" or "Completo", joined by
// commas (VolverAPelmor itself is declared with the editor's windows).
QString handBackArgument(qint16 projectNumber);
