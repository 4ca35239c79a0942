#pragma once

#include <QString>

// SQLite's super-journals (`vuv.mdb-mj…`): a transaction over the local and
// the records database leaves one beside the local database while it
// commits, and a program that ends during the commit leaves it behind.  A
// super-journal that a rollback journal still names is needed to finish
// that journal's rollback; one that no journal names is stray.

// Removes the stray super-journals of the program's databases (vuv.mdb-mj…,
// Quisbel.mdb-mj…) in `folder`; no other file is touched.  A
// super-journal stays while any journal names it: the journals it lists
// itself and those of `folder`.  One made in the last minute also stays (its
// commit may still be writing its journals).  Nothing is reported: a file
// that cannot be removed stays for the next start.
void removeStraySuperJournals(const QString& folder);
