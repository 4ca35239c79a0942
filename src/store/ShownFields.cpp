/*
 * Translates a table and column name into the label and window caption the user knows.
 * General-data columns are looked up whole; supply columns first lose the suffix of their table,
 * so one list of stems serves five tables. What is not found gives a ShownField with both texts
 * empty, never a caption without a label. Names are compared with regard to case and must be
 * spelled as in the column lists of the project tables.
 */
#include "store/ShownFields.h"

#include <QHash>

namespace {

// generalFields copies these captions on its first call, so that call must not come before this
// file's globals are initialized.
const QString kCgp = QStringLiteral("Datos CGP");
const QString kGeneral = QStringLiteral("VUV");
const QString kTotalLoad = QStringLiteral("Carga Total del Edificio");

// The general-data numbers, by column.
const QHash<QString, ShownField>& generalFields() {
  // Also holds cosinusfilga, which dadesVuv2Columns leaves to its callers.
  static const QHash<QString, ShownField> fields = {
      {QStringLiteral("tensiolga"), {QStringLiteral("Tensión Principal"), kCgp}},
      {QStringLiteral("cosinusfilga"), {QStringLiteral("Cosinus"), kCgp}},
      {QStringLiteral("caigudatensiolga"), {QStringLiteral("Contadores"), kGeneral}},
      {QStringLiteral("pressupost"), {QStringLiteral("Presupuesto"), kGeneral}},
      {QStringLiteral("potenciatotal"), {QStringLiteral("Potencia"), kTotalLoad}},
      {QStringLiteral("intensitattotal"), {QStringLiteral("Intensidad"), kTotalLoad}},
      {QStringLiteral("maxadmissible"), {QStringLiteral("Máxima Admisible"), kTotalLoad}},
      {QStringLiteral("potenciaoriginal"), {QStringLiteral("Potencia Original"), kTotalLoad}},
      {QStringLiteral("momenttotal"), {QStringLiteral("Momento"), kTotalLoad}},
      {QStringLiteral("caigudaparcialtotal"), {QStringLiteral("Caída Parcial/Total"), kTotalLoad}},
      {QStringLiteral("conducteenterrattotal"),
       {QStringLiteral("Con. Enterra. prof.m"), kTotalLoad}},
  };
  return fields;
}

// The supply tables: the window of each and the suffix of its columns.
struct SupplyWindow {
  const char* table;
  const char* suffix;
  // Read with fromLatin1, so a caption must stay plain ASCII; accented labels go through
  // QStringLiteral instead.
  const char* window;
};
const SupplyWindow kSupplyWindows[] = {
    {"ServeisComuns", "SC", "Servicios Comunes"},
    {"Parking", "P", "Parkings"},
    {"LocalComercial", "LC", "Locales Comerciales"},
    {"LocalIndustrial", "LI", "Local Industrial"},
    {"Vivenda", "V", "Viviendas"},
};

// The supply numbers, by the stem of their columns.
QString supplyLabel(const QString& stem, bool commonServices) {
  static const QHash<QString, QString> labels = {
      {QStringLiteral("PrevAsc"), QStringLiteral("kW Ascensores")},
      {QStringLiteral("PrevFrio"), QStringLiteral("kW Frío/Calor")},
      {QStringLiteral("PrevGrup"), QStringLiteral("kW Grupos Presión")},
      {QStringLiteral("PrevAlum"), QStringLiteral("kW Alumbrado")},
      {QStringLiteral("PrevPisc"), QStringLiteral("kW Piscinas")},
      {QStringLiteral("PrevOtro"), QStringLiteral("kW Otros (R.I.T.I.)")},
      {QStringLiteral("Kw"), QStringLiteral("KW / Vivienda")},
      {QStringLiteral("Ampers"), QStringLiteral("Amperios")},
      {QStringLiteral("MomentKW"), QStringLiteral("Momento KW")},
      {QStringLiteral("CParcial"), QStringLiteral("C.Parcial %")},
      {QStringLiteral("Fusible"), QStringLiteral("Fusible Seguridad")},
      {QStringLiteral("Tall"), QStringLiteral("Poder de Corte")},
      {QStringLiteral("Caixa"), QStringLiteral("Tipo de Caja")},
      // Worked out from the line's protection and section, shown in no field.
      {QStringLiteral("MAdmissible"), QStringLiteral("Potencia máxima admisible")},
  };
  // Watts is the one stem whose label depends on the table, so it is kept out of the hash.
  if (stem == QLatin1String("Watts"))
    return commonServices ? QStringLiteral("Watios Total") : QStringLiteral("W / Total");
  // A stem without an entry, such as Iga, gives an empty text, which shownField takes as not
  // shown.
  return labels.value(stem);
}

}  // namespace

ShownField shownField(const QString& table, const QString& column) {
  if (table == QLatin1String("DadesVUV") || table == QLatin1String("DadesVUV2"))
    return generalFields().value(column);
  // For Vivenda and KwV the suffix V is cut off, Kw gives "KW / Vivienda" and the window is
  // "Viviendas".
  for (const SupplyWindow& supply : kSupplyWindows) {
    if (table != QLatin1String(supply.table)) continue;
    const QLatin1String suffix(supply.suffix);
    // chopped needs a column at least as long as the suffix, which this check ensures.
    if (!column.endsWith(suffix)) return {};
    // Of the five suffixes only SC begins with S, so this test picks out the common services.
    const QString label = supplyLabel(column.chopped(suffix.size()), supply.suffix[0] == 'S');
    if (label.isEmpty()) return {};
    return {label, QString::fromLatin1(supply.window)};
  }
  return {};
}
