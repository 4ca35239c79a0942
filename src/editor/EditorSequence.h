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

// Closes the main window, which closes every window and ends the run: the
// program's own close, which asks nothing.
void closeMainWindow();

// The question before the edits of the project are dropped ("Cancelar" of
// the board): true when the user answers Yes.
bool confirmDiscard();

// Whether the main window may close on a request of the user.  With no
// project being edited (no window of the project editor loaded), or in the
// program's own close, it may.  While a dialog of the editor is open (the
// board waits on a head dialog, the supply-class choice or a branch editor;
// a modal box is up) the request is refused, as the board refuses it.
// Otherwise (the general data and the total load over the board included)
// the board's question decides.
bool mainWindowMayClose();

// A "Cancelar" that leaves the run: closes the window through `closeWindow`;
// in a run started from Pelmor it first hands Pelmor back the project (none
// for a new one) and afterwards closes the main window.
void cancelRun(const std::function<void()>& closeWindow);

}  // namespace EditorSequence
