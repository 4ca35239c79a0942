#pragma once

#include <QString>
#include <functional>

class QWidget;

// The site-map tool's start-up: reads its command line ("copies;site
// text;picture file;mode"), then previews (mode 1) or prints the site map,
// and returns the process's exit status: 0, or 1 when it showed an error box.
// Command-line faults are shown in the standard error box titled
// "Principal - Main".
int Main(const QString& commandLineText);

// The command-line text: the arguments after the program name, as one text.
QString commandLineText(int argc, char* argv[]);

// How a preview window is shown modally: by default it runs until the user
// closes it.  Tests put their own in its place.
using ModalRunner = std::function<void(QWidget&)>;
ModalRunner setModalRunner(ModalRunner runner);
