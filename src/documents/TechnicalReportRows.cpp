/*
 * Rebuilds TempMemoria for one project: a line for the general supply from DadesVUV, then lines
 * for its meters, with values taken from the table that each meter's TipoContador selects. What
 * the general line needs is read and checked before the table is emptied, so an incomplete general
 * record leaves the old lines in place. The general line's voltage drop is carried into the meter
 * loop and added to each meter's own. The marker in imprimir is written by a separate call that
 * shares no state with the lines.
 */
#include "documents/TechnicalReportRows.h"

#include "frame/Connections.h"
#include "platform/AppError.h"
#include "platform/NumberText.h"
#include "store/MainVoltage.h"

#include <QVariantList>
#include <array>

namespace {

// Error number thrown when the project has no row in DadesVUV.
constexpr long kNoCurrentRecord = 3021;

// A value the line converts to a number: a missing one is a failure.
double requiredNumber(const Row& row, const QString& column) {
  const QVariant value = row.value(column);
  if (value.isNull()) throw invalidUseOfNull(column, QStringLiteral("RellenarTempMemoria"));
  bool ok = false;
  double number = value.toDouble(&ok);
  // Text that QVariant cannot read as a number, such as "12,5" with a decimal comma, gets a second
  // try through NumberText::parse before it counts as a type mismatch.
  if (!ok) {
    const auto parsed = NumberText::parse(value.toString());
    if (!parsed)
      throw AppError(ErrorNumber::TypeMismatch,
                     QStringLiteral("No coinciden los tipos (%1)").arg(column),
                     QStringLiteral("RellenarTempMemoria"));
    number = *parsed;
  }
  return number;
}

// A value the line takes as text: a missing one is a failure too.
QString requiredText(const Row& row, const QString& column) {
  const QVariant value = row.value(column);
  if (value.isNull()) throw invalidUseOfNull(column, QStringLiteral("RellenarTempMemoria"));
  return value.toString();
}

// A value copied as it is stored (a missing value stays missing).
QVariant asStored(const Row& row, const QString& column) { return row.value(column); }

// How one kind of meter is stored: its table, the ending its column names share, and its phase
// column. That column is spelled out because its stem varies: TipusSC, but MTipusP.
struct SupplyClass {
  const char* table;
  const char* suffix;
  const char* phaseColumn;
};

// Supply classes by TipoContador 1 to 5.
constexpr std::array<SupplyClass, 5> kClasses{{
    {"ServeisComuns", "SC", "TipusSC"},
    {"Parking", "P", "MTipusP"},
    {"LocalComercial", "LC", "MTipusLC"},
    {"LocalIndustrial", "LI", "MTipusLI"},
    {"Vivenda", "V", "MTipusV"},
}};

// Values are bound by position, so both value lists below must follow this order: IdVuv, orden,
// Tipo, then Dato1 to Dato22. Dato9 takes the line's own voltage drop and Dato10 the accumulated
// one.
const QString kInsert = QStringLiteral(
    "INSERT INTO TempMemoria (IdVuv, orden, Tipo, Dato1, Dato2, Dato3, Dato4, Dato5, Dato6, Dato7, "
    "Dato8, Dato9, Dato10, Dato11, Dato12, Dato13, Dato14, Dato15, Dato16, Dato17, Dato18, Dato19, "
    "Dato20, Dato21, Dato22) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, "
    "?, ?, ?, ?)");

}  // namespace

double roundToCents(double value) { return NumberText::roundHalfAwayFromZero(value, 2); }

void RellenarTempMemoria(int16_t IdVUV) {
  Connection& db = ConexionLocal();

  const auto general =
      db.selectOne(QStringLiteral("SELECT * FROM DadesVUV WHERE idlga = ?"), {IdVUV});
  if (!general)
    throw AppError(
        kNoCurrentRecord,
        QStringLiteral("No existe el registro actual: el proyecto %1 no tiene datos generales")
            .arg(IdVUV),
        QStringLiteral("RellenarTempMemoria"));
  const Row& g = *general;

  // Power factor of the general supply line from its voltage; an absent
  // voltage compares as not equal.
  double cosPhi = 1;
  const QVariant tensiolga = g.value(QStringLiteral("tensiolga"));
  const QVariant tensioprincipal = g.value(QStringLiteral("tensioprincipal"));
  // Either test is enough: a tensiolga of 400 gives 0.85 whatever tensioprincipal holds, and 1
  // stays when neither matches. The result is provisional, since DadesVUV2 can replace it below.
  if (!tensiolga.isNull() && tensiolga.toDouble() == 400)
    cosPhi = 0.85;
  else if (!tensioprincipal.isNull() && tensioprincipal.toString() == MainVoltage::kThreePhase230)
    cosPhi = 0.85;

  // Power, current and voltage drop are rounded as they are read (0.125 becomes 0.13); length and
  // moment are stored as they come.
  const double potencia = roundToCents(requiredNumber(g, QStringLiteral("potenciatotal")));
  const double intensitat = roundToCents(requiredNumber(g, QStringLiteral("intensitattotal")));
  const QString seccio = requiredText(g, QStringLiteral("secciototal"));
  const double longitut = requiredNumber(g, QStringLiteral("longituttotal"));
  const double moment = requiredNumber(g, QStringLiteral("momenttotal"));
  const double caiguda = roundToCents(requiredNumber(g, QStringLiteral("caigudaparcialtotal")));
  const QString tipusCable = requiredText(g, QStringLiteral("tipuscabletotal"));
  const double tensioNominal = requiredNumber(g, QStringLiteral("tensionominalaillamenttotal"));
  // Only a stored 1 gives SI; a missing value or any other number gives NO.
  const QVariant senseTub = g.value(QStringLiteral("sensetubprotectortotal"));
  const QString senseTubText =
      (!senseTub.isNull() && senseTub.toInt() == 1) ? QStringLiteral("SI") : QStringLiteral("NO");
  const double encastat = requiredNumber(g, QStringLiteral("encastattotal"));
  const double senseEncastat = requiredNumber(g, QStringLiteral("senseencastattotal"));
  const double enterrat = requiredNumber(g, QStringLiteral("conducteenterrattotal"));
  const double aillament = requiredNumber(g, QStringLiteral("aillamentinstalaciototal"));
  const double neutre = requiredNumber(g, QStringLiteral("conducteneutretotal"));
  const double protec = requiredNumber(g, QStringLiteral("conducteprotectotal"));

  const Rows second =
      db.select(QStringLiteral("SELECT cosinusfilga FROM DadesVUV2 WHERE idlga = ?"), {IdVUV});
  // The stored factor counts only when there is exactly one row and its value is neither null nor
  // 0. A cosinusfilga of 0.9 then replaces the 0.85 or 1 found from the voltage.
  if (second.size() == 1) {
    const QVariant cosinus = second.front().value(QStringLiteral("cosinusfilga"));
    if (!cosinus.isNull() && cosinus.toDouble() != 0) cosPhi = roundToCents(cosinus.toDouble());
  }

  // This removes the lines of every project, not just this one. A missing value in a later supply
  // row throws after this point, with the earlier lines already inserted.
  db.execute(QStringLiteral("DELETE FROM TempMemoria"));

  // Nothing comes before the general line, so its own drop fills both Dato9 and Dato10. Dato20 to
  // Dato22, which hold Iga, Disjuntor and the area on meter lines, take nothing from the general
  // record.
  db.execute(kInsert, {IdVUV,
                       1,
                       0,
                       QStringLiteral("VUV"),
                       100.0,
                       potencia,
                       cosPhi,
                       intensitat,
                       seccio,
                       longitut,
                       moment,
                       caiguda,
                       caiguda,
                       tipusCable,
                       tensioNominal,
                       senseTubText,
                       encastat,
                       senseEncastat,
                       enterrat,
                       aillament,
                       neutre,
                       protec,
                       QString(""),
                       QString(""),
                       0.0});

  const Rows meters =
      db.select(QStringLiteral("SELECT IdContador, TipoContador, SubTipoContador FROM Contador "
                               "WHERE idlga = ? ORDER BY IdContador"),
                {IdVUV});
  // Number 1 belongs to the general line, and the count grows before the checks that can skip a
  // meter. With three meters, the second lacking a supply row, the stored numbers are 1, 2 and 4.
  int orden = 1;
  for (const Row& meter : meters) {
    ++orden;
    const QVariant kindValue = meter.value(QStringLiteral("TipoContador"));
    const int kind = kindValue.isNull() ? 0 : kindValue.toInt();
    // This check also keeps kind - 1 inside kClasses; a null kind has become 0 and is skipped
    // here.
    if (kind < 1 || kind > 5) continue;
    const SupplyClass& cls = kClasses[static_cast<size_t>(kind - 1)];
    const QString s = QLatin1String(cls.suffix);
    // A table name cannot be a bound parameter, so it is put into the text from the fixed list
    // above, while the two values are bound.
    const auto supply =
        db.selectOne(QStringLiteral("SELECT * FROM %1 WHERE idlga = ? AND SubTipoContador = ?")
                         .arg(QLatin1String(cls.table)),
                     {IdVUV, meter.value(QStringLiteral("SubTipoContador"))});
    if (!supply) continue;
    const Row& r = *supply;
    // Builds a column name from its stem and the class ending: "Metros" for a LocalComercial meter
    // becomes "MetrosLC".
    auto col = [&](const char* stem) { return QLatin1String(stem) + s; };

    // Kind 5 has its power in kW already; the others store watts, so 5750 becomes 5.75.
    const double kw = (kind == 5) ? roundToCents(requiredNumber(r, QStringLiteral("KwV")))
                                  : roundToCents(requiredNumber(r, col("Watts")) / 1000.0);
    const QVariant phase = r.value(QLatin1String(cls.phaseColumn));
    // The text must match exactly, accent included; a missing or different phase type gives 1.
    const double factor =
        (!phase.isNull() && phase.toString() == QStringLiteral("Trifásica")) ? 0.85 : 1.0;
    // Common services carry their protection rating where the others carry the current.
    const double corriente =
        roundToCents(requiredNumber(r, kind == 1 ? QStringLiteral("IgaSC") : col("Ampers")));
    // Kept unrounded so that the sum for Dato10 is rounded after the addition: 0.375 with a
    // general drop of 0.5 stores 0.38 and 0.88.
    const double parcial = requiredNumber(r, col("CParcial"));
    // Kinds 1 and 5 store 0 without a Metros column being asked for, so its absence there is no
    // failure.
    const double superficie = (kind == 1 || kind == 5) ? 0.0 : requiredNumber(r, col("Metros"));

    // The values are worked out before the insert runs, so a missing required number throws
    // without writing this meter's line. The columns passed through asStored may be null and are
    // stored so.
    db.execute(kInsert, {IdVUV,
                         orden,
                         kind,
                         asStored(r, col("Descripcio")),
                         100.0,
                         kw,
                         factor,
                         corriente,
                         asStored(r, col("Seccio")),
                         requiredNumber(r, col("Longitud")),
                         requiredNumber(r, col("MomentKW")),
                         roundToCents(parcial),
                         roundToCents(parcial + caiguda),
                         asStored(r, col("TipusCable")),
                         requiredNumber(r, col("TensioNominal")),
                         asStored(r, col("SenseTub")),
                         requiredNumber(r, col("Encastat")),
                         requiredNumber(r, col("SenseEncastat")),
                         requiredNumber(r, col("ConEnterrat")),
                         requiredNumber(r, col("Aillament")),
                         requiredNumber(r, col("ConNeutre")),
                         requiredNumber(r, col("ConProtec")),
                         asStored(r, col("Iga")),
                         asStored(r, col("Disjuntor")),
                         superficie});
  }
}

// Only updates: if imprimir has no row with Id 1, no row is created.
void setPrintMarker(int16_t IdVUV) {
  ConexionLocal().execute(QStringLiteral("UPDATE imprimir SET imprimirVUV = ? WHERE Id = 1"),
                          {IdVUV});
}
