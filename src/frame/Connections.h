#pragma once

#include "platform/Database.h"

// The three database connections: the local project database, the sibling
// program's records database and the remote notice database.  Only the
// layers under the windows reach them: a window takes its data through the
// named operations of the store and the records.
Connection& ConexionLocal();
Connection& ConexionPelmor();
Connection& ConexionRemota();
