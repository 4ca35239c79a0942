#pragma once

#include <QString>

// The program folder is the folder of the executable.  Tests point it
// elsewhere with setProgramFolder().
QString programFolder();
void setProgramFolder(const QString& folder);

// A path written with backslashes ("\vuv.mdb") in this platform's form.
QString nativePath(const QString& path);

// The program folder followed by a relative path written either way
// ("\vuv.ini" or "vuv.ini").
QString inProgramFolder(const QString& relative);
