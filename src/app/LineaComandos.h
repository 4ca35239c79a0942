#pragma once

#include <QString>
#include <QStringList>

// The command line with which the sibling program starts this program: one
// argument of comma-separated fields, "Nuevo" (or another word), the sibling
// project's number, this program's project number and, with "Nuevo",
// "Sencillo" or another word.

// What follows the program's name on its command line (main passes it once;
// the arguments are joined by a blank).
void setProgramCommandLine(const QStringList& arguments);
QString programCommandLine();

// Acts on a command line: marks the run as started by the sibling program,
// reads the numbers, resets the project in memory and either begins a new
// project or opens the stored one; both end in the technician window.  Goes
// on after a failing step and reports nothing.
void actOnCommandLine(const QString& commandLine);
