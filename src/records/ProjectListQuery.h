#pragma once

#include "platform/Rows.h"

#include <QString>

// The stored projects of the local database, as the project list shows them:
// number, interior-project flag, label, owner, and the site's address, number,
// floor, door and town (a project without its second table's row has those
// fields empty).  The owner's name is compared literally with the typed text
// (the text search is registered on the local connection first); a project
// without one has an empty name.  In project number and label order, each
// row handed to `each` as it is read.  A failing query reaches the caller.
void readProjectsWhoseOwnerHolds(const QString& typed, const TextRowHandler& each);
