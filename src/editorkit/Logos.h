#pragma once

#include <QPixmap>
#include <QString>

// The logos of the meter board and of the branch editors, read from the
// pictures that config.ini names (a relative name is a file of the program
// folder).
namespace Logos {

// The picture of a configured logo.  A file that is missing or not a
// picture gives an empty picture, so that its frame stays empty, and is
// reported once per run, in a box (titled `title`) that names the file.
QPixmap picture(const QString& setting, const QString& title);

// The file that a logo setting names.
QString file(const QString& setting);

// Forgets the files already reported (a new run, for the tests).
void forgetReported();

}  // namespace Logos
