#pragma once

#include "platform/Rows.h"

#include <QString>
#include <optional>

// The street types (Vias) of the local database.  A failing query reaches the
// caller.

// Every street type, in name order.
Rows streetTypesByName();

// The trimmed Id of the one street type named as the trimmed name; empty
// when none or several are.
QString streetTypeId(const QString& name);

// The trimmed name of the one street type of the trimmed Id; empty when none
// or several are.
QString streetTypeName(const QString& id);

// The trimmed stored name of the one street type named as the trimmed name;
// nothing when none or several are.
std::optional<QString> storedStreetTypeName(const QString& name);
