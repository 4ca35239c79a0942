#pragma once

#include <QString>
#include <functional>

// What the windows of the creation and modification sequence share.
namespace EditorSequence {

// Runs a window event; a failure that reaches it is shown in the standard
// error box titled with the window's caption, and the window stays open.
void runEvent(const QString& caption, const std::function<void()>& handler);

// Whether a window of the project editor (technician, owner and site, general
// data, meter board, total load) is loaded.
bool editorWindowOpen();

// Enables the main window when no window of the project editor is loaded.
void enableMainWhenSequenceEnds();

// Closes the main window, which closes every window and ends the run.
void closeMainWindow();

}  // namespace EditorSequence
