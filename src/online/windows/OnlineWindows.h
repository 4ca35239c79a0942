#pragma once

// Builds the online routes (buildRemoteRoutes, online/RemoteRoutes.h); on a
// failure it shows "Error AbrirCamino" and returns false: the program must
// then end.
bool AbrirCamino();

// Opens the self-update window (modal).
void showFrmActualizar();

class QString;

// Shows the remote notice in a box with an OK button (style: the icon of
// Msg).  The notice is shown as plain text: markup in it is neither rendered
// nor followed.  A responder installed for tests answers it like any box.
int showRemoteNotice(const QString& text, int style, const QString& title);
