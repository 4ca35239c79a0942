#pragma once

#include <QString>
#include <functional>

// What the windows of the creation and modification sequence share.
namespace EditorSequence {

// Whether a window of the project editor (technician, owner and site, general
// data, meter board, total load) is loaded.
bool editorWindowOpen();

// Enables the main window when no window of the project editor is loaded.
void enableMainWhenSequenceEnds();

// Closes the main window, which closes every window and ends the run.
void closeMainWindow();

// A "Cancelar" that leaves the run: closes the window through `closeWindow`;
// in a run started from Pelmor it first hands Pelmor back the project (none
// for a new one) and afterwards closes the main window.
void cancelRun(const std::function<void()>& closeWindow);

}  // namespace EditorSequence
