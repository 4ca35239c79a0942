#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The protection table IGA of the local database: the branch protections and
// the cable each needs.  Read only.
namespace ProtectionTable {

// The distinct designations, ascending.
QStringList designationsOfTable();
// The distinct ratings, ascending, as texts.
QStringList ratingsOfTable();
// The ratings of one line voltage and phase type, in the table's stored
// order.  A voltage text that is no number finds nothing.
QStringList ratingsFor(const QString& voltageText, const QString& phaseType);
// The designation of the first row of that voltage, phase type and rating;
// nothing when the table has no such row (or a text is no number).
std::optional<QString> designationFor(const QString& voltageText, const QString& phaseType,
                                      const QString& ratingText);

}  // namespace ProtectionTable
