/*
 * Writes the project held in DatosProyecto to the local database, and fills the diagram tables
 * from what is stored there. A save deletes the project's rows table by table and inserts them
 * again inside one transaction. The board, TablaContadores up to runState.TotalContadores, drives
 * both the meter rows and the supply rows, and the two must number the records of a class alike,
 * because the diagram step finds a supply row by the number in its meter row. The save stops at
 * its first failure, while GrabarContadores sends each step through a StepRunner and goes on.
 */
#include "store/ProjectSave.h"

#include "frame/Connections.h"
#include "frame/Progress.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/NumberText.h"
#include "platform/StepRunner.h"
#include "store/DatosProyecto.h"
#include "store/ProjectTables.h"
#include "store/ShownFields.h"

#include <QHash>
#include <QStringList>
#include <cmath>
#include <functional>

namespace {

// A text is written exactly as held; an empty text stays an empty text,
// never a Null.
QVariant textValue(const QString& text) {
  // Qt binds a null QString as an SQL NULL, so it is swapped for a text that is empty but not
  // null.
  return text.isNull() ? QString(QLatin1String("")) : text;
}

QString quoted(const QString& column) { return QLatin1Char('"') + column + QLatin1Char('"'); }

// A GeneralField is a variant of pointers to members of ProjectData, so one column list can name
// members of several types; the visit reads the member by its own type. A qint16 is widened to int
// before it goes into the QVariant.
QVariant generalValue(const GeneralField& field) {
  const ProjectData& p = DatosProyecto;
  return std::visit(
      [&](auto member) -> QVariant {
        const auto& value = p.*member;
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, QString>)
          return textValue(value);
        else if constexpr (std::is_same_v<T, qint16>)
          return static_cast<int>(value);
        else
          return value;
      },
      field);
}

// The text of a row's insert into a table of the given columns; the same
// text for every row of a table, so the connection prepares it once.  A
// table is always written with the same columns here: its text is made at
// its first save and kept.
const QString& insertStatement(const QString& table, const QStringList& columns) {
  // Keyed by table name alone. The returned reference points into this hash, and the first call
  // for another table may move its entries, so use it before making such a call.
  static QHash<QString, QString> made;
  auto found = made.constFind(table);
  if (found == made.constEnd()) {
    QStringList names;
    for (const QString& c : columns) names << quoted(c);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    found = made.insert(
        table, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
  }
  return *found;
}

// Every number of a row is a finite number: a calculation that went wrong
// (a division by zero) must never reach the database, where a missing value
// would stop the project from opening again.  The failure names the field as
// the user sees it (its label and window, and the record of a supply row by
// its description); the save's transaction then keeps what was stored.
void requireFiniteNumbers(const QString& table, const QStringList& columns,
                          const QVariantList& values, const QString& record = QString()) {
  for (int i = 0; i < values.size(); ++i) {
    const QVariant& value = values[i];
    // Whole numbers and texts cannot be infinite or NaN, so they pass unchecked.
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float) continue;
    const double number = value.toDouble();
    if (std::isfinite(number)) continue;
    // A value with no column name is named by its place counted from 1, so the message can still
    // be built.
    const QString column = i < columns.size() ? columns[i] : QString::number(i + 1);
    const ShownField field = shownField(table, column);
    QString what;
    if (field.label.isEmpty())
      what = QStringLiteral("%1 de la tabla %2").arg(column, table);
    else if (record.trimmed().isEmpty())
      what = QStringLiteral("«%1» de la ventana «%2»").arg(field.label, field.window);
    else
      what = QStringLiteral("«%1» de «%2», en la ventana «%3»,")
                 .arg(field.label, record.trimmed(), field.window);
    // Thrown before the row's insert runs; GrabarCabeceraProyecto's transaction then undoes the
    // deletes and inserts made so far.
    throw AppError(
        ErrorNumber::InvalidCall,
        QStringLiteral("El dato %1 no es un número válido (%2): es el resultado de un cálculo "
                       "que no ha podido hacerse. No se ha guardado nada; revise los datos del "
                       "proyecto y vuelva a guardarlo.")
            .arg(what, std::isnan(number) ? QStringLiteral("no es un número")
                                          : QStringLiteral("infinito")),
        QStringLiteral("GrabarCabeceraProyecto"));
  }
}

void insertRow(Connection& connection, const QString& table, const QStringList& columns,
               const QVariantList& values) {
  requireFiniteNumbers(table, columns, values);
  connection.executePrepared(insertStatement(table, columns), values);
}

// Column name and value pairs, in the order of the table's layout.
struct RowValues {
  // The two lists run in parallel: a value belongs to the column at the same index, so fill them
  // only through add.
  QStringList columns;
  QVariantList values;
  void add(const QString& column, const QVariant& value) {
    columns << column;
    values << value;
  }
};

// Deleting first lets one path serve both a new number and a stored one, and leaves a single row
// for the project.
void rewriteDadesVuv(Connection& connection, qint16 id) {
  const ProjectData& p = DatosProyecto;
  connection.executePrepared(QStringLiteral("DELETE FROM DadesVUV WHERE idlga=?"), {int(id)});
  RowValues row;
  row.add(QStringLiteral("idlga"), int(id));
  for (const GeneralColumn& c : dadesVuvColumns()) {
    row.add(QString::fromUtf8(c.column), generalValue(c.field));
    // sumacontadors is not in the column list: it is worked out here and placed right after
    // valormedicion. With maximums of 2, 1, 3, 0 and 12 it is 18. Without valormedicion in the
    // list it would not be written at all.
    if (QLatin1String(c.column) == QLatin1String("valormedicion")) {
      const double sum = double(p.maxserveiscomuns) + p.maxparkings + p.maxlocalscomercials +
                         p.maxlocalsindustrials + p.maxvivendas;
      row.add(QStringLiteral("sumacontadors"), int(NumberText::toWhole16(sum)));
    }
  }
  insertRow(connection, QStringLiteral("DadesVUV"), row.columns, row.values);
}

// Works like rewriteDadesVuv, but the two added columns, cosinusfilga and projecteinterior, go in
// just before etiquetalga and potenciaoriginal. They depend on those names staying in
// dadesVuv2Columns.
void rewriteDadesVuv2(Connection& connection, qint16 id) {
  const ProjectData& p = DatosProyecto;
  connection.executePrepared(QStringLiteral("DELETE FROM DadesVUV2 WHERE idlga=?"), {int(id)});
  RowValues row;
  row.add(QStringLiteral("idlga"), int(id));
  for (const GeneralColumn& c : dadesVuv2Columns()) {
    const QString column = QString::fromUtf8(c.column);
    if (column == QLatin1String("etiquetalga"))
      row.add(QStringLiteral("cosinusfilga"), p.cosinusfilga);
    if (column == QLatin1String("potenciaoriginal"))
      row.add(QStringLiteral("projecteinterior"), runState.projecteinterior ? 1 : 0);
    row.add(column, generalValue(c.field));
  }
  insertRow(connection, QStringLiteral("DadesVUV2"), row.columns, row.values);
}

// The counterpart of generalValue for supply records: the member is a list with one entry per
// record, and r picks the entry.
template <int N>
QVariant supplyValue(const SupplyField<N>& field, int r) {
  const ProjectData& p = DatosProyecto;
  return std::visit(
      [&](auto member) -> QVariant {
        const auto& value = (p.*member)[r];
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, QString>)
          return textValue(value);
        else if constexpr (std::is_same_v<T, qint16>)
          return static_cast<int>(value);
        else
          return value;
      },
      field);
}

// The supply rows of one class: the complete records that the board
// positions below TotalContadores name, in board order, numbered from 0.
template <int N>
void rewriteSupplyRows(Connection& connection, const SupplyTable<N>& table, qint16 id) {
  const QString name = QString::fromLatin1(table.table);
  connection.executePrepared(QStringLiteral("DELETE FROM %1 WHERE idlga=?").arg(name), {int(id)});
  QStringList columns{QStringLiteral("idlga"), QStringLiteral("SubTipoContador")};
  for (const SupplyColumn<N>& c : table.columns) columns << c.column;
  const QString& insert = insertStatement(name, columns);
  const ProjectData& p = DatosProyecto;
  const int total = runState.TotalContadores;
  // Counts only the rows written, so the numbers have no gaps. If the board holds classes 5, 1, 5,
  // the dwellings get 0 and 1; a record of length 0 is skipped and uses up no number. meterRows
  // counts the same way in perClass.
  int k = 0;
  for (int position = 0; position < total; ++position) {
    if (p.TablaContadores[position][0] != table.code) continue;
    const int r = p.TablaContadores[position][1];
    if ((p.*table.longitud)[r] == 0) continue;  // fails for a row outside the class
    QVariantList values{int(id), k};
    values.reserve(columns.size());
    for (const SupplyColumn<N>& c : table.columns) values << supplyValue<N>(c.field, r);
    // The record's description is its first column after the key and place.
    requireFiniteNumbers(name, columns, values, values.value(2).toString());
    connection.executePrepared(insert, values);
    ++k;
  }
}

// Runs one step of a routine: through the step runner when the routine goes
// on after failing steps, straight (failures go on up) otherwise.
void step(StepRunner* steps, const std::function<void()>& work) {
  if (steps)
    steps->run(work);
  else
    work();
}

// Lets meterRows pass over a board position with an unknown class or a record outside its class
// instead of failing on it. It must be tested before recordLength is called.
bool recordRowInRange(int code, int r) {
  switch (code) {
    case MeterCommonServices: return r >= 0 && r < kCommonServiceCapacity;
    case MeterCarPark: return r >= 0 && r < kCarParkCapacity;
    case MeterCommercialPremises: return r >= 0 && r < kCommercialPremisesCapacity;
    case MeterIndustrialPremises: return r >= 0 && r < kIndustrialPremisesCapacity;
    case MeterDwelling: return r >= 0 && r < kDwellingCapacity;
    default: return false;
  }
}

// With a null runner the first failure leaves the routine; with a runner, a failed step is passed
// over and the remaining positions are still tried. A board of classes 5, 1, 5 gives rows 0, 1, 2
// with class numbers 0, 0, 1.
void meterRows(Connection& connection, qint16 id, StepRunner* steps) {
  step(steps, [&] {
    connection.executePrepared(QStringLiteral("DELETE FROM Contador WHERE idlga=?"), {int(id)});
  });
  int row = 0;
  // Indexed directly by class code, 1 to 5, with entry 0 unused; a new class code needs a longer
  // array.
  int perClass[6] = {0, 0, 0, 0, 0, 0};
  const int total = runState.TotalContadores;
  for (int position = 0; position < total; ++position) {
    int code = 0;
    bool done = false;
    step(steps, [&] {
      const auto& place = DatosProyecto.TablaContadores[position];
      code = place[0];
      const int r = place[1];
      done = recordRowInRange(code, r) && recordLength(code, r) != 0;
    });
    // done is still false when the step failed as well as when the position holds no complete
    // record, so both are skipped.
    if (!done) continue;
    step(steps, [&] {
      connection.executePrepared(QStringLiteral("INSERT INTO Contador VALUES (?, ?, ?, ?)"),
                                 {int(id), row, code, perClass[code]});
    });
    // Both counters move on even if a runner caught a failure of the insert, so later meter rows
    // keep the numbers their supply rows carry.
    ++perClass[code];
    ++row;
  }
}

// The stem serves twice: with a board position after it, it names a column (Tipo0, Tipo1 and so
// on), and alone it is the alias under which diagramTables reads the supply value. The text flag
// chooses whether a cleared cell holds an empty text or 0.
struct DiagramTable {
  const char* table;
  const char* stem;
  bool text;
};

const DiagramTable kDiagramTables[] = {
    {"TempTipoContador", "Tipo", true},
    {"TempSeccioContador", "Seccion", true},
    {"TempPotenciaContador", "Potencia", false},
    {"TempIgaContador", "Iga", false},
    {"TempDifContador", "Dif", true},
    {"TempComenContador", "Comen", true},
};

// Both arrays are indexed by class code, so their order must follow the codes: 3 gives the suffix
// LC and the table LocalComercial. Entry 0 only fills the unused place.
const char* const kSuffixes[] = {"", "SC", "P", "LC", "LI", "V"};
const char* const kSupplyTables[] = {
    "", "ServeisComuns", "Parking", "LocalComercial", "LocalIndustrial", "Vivenda"};

// Each diagram table is one row with Id 1 that must already exist. The update never creates it, so
// a count below 1 is turned into a failure.
void updateDiagramRow(Connection& connection, const QString& table, const QString& assignments,
                      const QVariantList& values) {
  const int changed = connection.execute(
      QStringLiteral("UPDATE %1 SET %2 WHERE Id=1").arg(table, assignments), values);
  if (changed < 1)
    throw AppError(3021, QStringLiteral("No hay ningún registro actual (%1).").arg(table));
}

// Reads the stored rows, not the project in memory, so the project's Contador and supply rows must
// have been written beforehand.
void diagramTables(Connection& connection, qint16 id, StepRunner& steps) {
  // Every position emptied first, so that no diagram of a project printed
  // before stays behind.
  for (const DiagramTable& t : kDiagramTables) {
    // One step per table, so a table that cannot be cleared does not keep the others from being
    // cleared.
    steps.run([&] {
      QStringList assignments{QStringLiteral("idlga=?")};
      QVariantList values{int(id)};
      // The values must follow the order of the assignments: idlga first, then one per position.
      for (int n = 0; n < kMeterPositions; ++n) {
        assignments << QStringLiteral("%1%2=?").arg(QLatin1String(t.stem)).arg(n);
        values << (t.text ? QVariant(QString(QLatin1String(""))) : QVariant(0));
      }
      updateDiagramRow(connection, QString::fromLatin1(t.table),
                       assignments.join(QStringLiteral(", ")), values);
    });
  }

  Rows meters;
  if (!steps.run([&] {
        meters = connection.select(
            QStringLiteral("SELECT IdContador, TipoContador, SubTipoContador FROM Contador "
                           "WHERE idlga=?"),
            {int(id)});
      }))
    return;

  for (const Row& meter : meters) {
    int n = 0, c = 0;
    std::optional<Row> supply;
    const bool found = steps.run([&] {
      n = NumberText::toWhole16(meter.number(QStringLiteral("IdContador")));
      c = NumberText::toWhole16(meter.number(QStringLiteral("TipoContador")));
      // Leaves supply empty without a failure, so a meter row of an unknown class is passed over
      // in silence. The test also guards the array look-ups by c below.
      if (c < 1 || c > 5) return;
      if (n < 0 || n >= kMeterPositions)
        throw AppError(SubscriptOutOfRange,
                       QStringLiteral("El subíndice está fuera del intervalo"));
      const QString suffix = QString::fromLatin1(kSuffixes[c]);
      // The power column breaks the suffix pattern for dwellings: they read KwV, while class 3,
      // for example, reads WattsLC.
      const QString power =
          c == MeterDwelling ? QStringLiteral("KwV") : QStringLiteral("Watts") + suffix;
      supply = connection.selectOne(
          QStringLiteral("SELECT Descripcio%1 AS Tipo, Seccio%1 AS Seccion, %2 AS Potencia, "
                         "Iga%1 AS Iga, Disjuntor%1 AS Dif, Comentari%1 AS Comen FROM %3 "
                         "WHERE idlga=? AND SubTipoContador=?")
              .arg(suffix, power, QString::fromLatin1(kSupplyTables[c])),
          {int(id), meter.value(QStringLiteral("SubTipoContador"))});
      // A meter row without its supply row counts as a failed step; the loop then goes on with the
      // next meter.
      if (!supply)
        throw AppError(3021, QStringLiteral("No hay ningún registro actual (%1, %2).")
                                 .arg(QString::fromLatin1(kSupplyTables[c]))
                                 .arg(meter.text(QStringLiteral("SubTipoContador"))));
    });
    if (!found || !supply) continue;
    for (const DiagramTable& t : kDiagramTables) {
      steps.run([&] {
        const QString stem = QString::fromLatin1(t.stem);
        QVariant value = supply->value(stem);
        // Watts become kilowatts, so 5750 is written as 5.75. Dwelling power is written as stored,
        // and a Null stays Null instead of turning into 0.
        if (stem == QLatin1String("Potencia") && c != MeterDwelling && !value.isNull())
          value = value.toDouble() / 1000.0;
        updateDiagramRow(connection, QString::fromLatin1(t.table),
                         QStringLiteral("%1%2=?").arg(stem).arg(n), {value});
      });
    }
  }
}

}  // namespace

// The null runner makes a failure go up to the caller, whose transaction can then roll back.
void rewriteMeterRows(Connection& connection, qint16 IdVUV) {
  meterRows(connection, IdVUV, nullptr);
}

void GrabarContadores(qint16 IdVUV, qint16 mode) {
  if (mode != 1 && mode != 2) return;
  StepRunner steps(QStringLiteral("Modulo auxiliar"));
  Connection& connection = ConexionLocal();
  // Remembered so that the commit is tried only when the transaction was really opened.
  const bool begun = steps.run([&] { connection.begin(); });
  if (mode == 1)
    meterRows(connection, IdVUV, &steps);
  else
    diagramTables(connection, IdVUV, steps);
  // What was written stays, whatever failed.
  if (begun) steps.run([&] { connection.commit(); });
  // Comes after the commit so that a failed commit is reported along with the other steps.
  steps.finish();
}

// May run inside a caller's own transaction, as saveAsNewProject and CrearCopiasProyecto do, so
// that taking the number and saving under it succeed or fail together. The closing update only
// moves the counter forward: at 40, saving project 12 leaves it at 40 and saving 41 sets it to 41.
void GrabarCabeceraProyecto(qint16 IdVUV, Progress* progress) {
  Connection& connection = ConexionLocal();
  const bool shown = progress && !runState.CopiarProyecto;
  if (shown) {
    // Six steps: the general data and the five supply tables. Another advance call needs this
    // total raised.
    progress->start(6, QStringLiteral("Grabación del Proyecto VUV ") + QString::number(IdVUV));
  }
  try {
    if (shown) progress->advance(QStringLiteral("Datos Generales"));
    connection.inTransaction([&] {
      rewriteDadesVuv(connection, IdVUV);
      rewriteDadesVuv2(connection, IdVUV);
      connection.inTransaction([&] { rewriteMeterRows(connection, IdVUV); });
      // Generic because each supply table type carries its own capacity N.
      auto supply = [&](const auto& table) {
        if (shown) progress->advance(QString::fromUtf8(table.progressComment));
        rewriteSupplyRows(connection, table, IdVUV);
      };
      supply(serveisComunsTable());
      supply(parkingTable());
      supply(localComercialTable());
      supply(localIndustrialTable());
      supply(vivendaTable());
      // Whatever number a save writes, the counter is past it, so a new
      // project or a copy never takes it again.
      connection.execute(
          QStringLiteral("UPDATE NumProyectoVUV SET ultimolga=? WHERE Id=1 AND ultimolga<?"),
          {int(IdVUV), int(IdVUV)});
    });
  } catch (...) {
    // The transaction has already been left when this runs; the window is closed before the
    // failure goes on to the caller.
    if (shown) progress->abandon();
    throw;
  }
  // Reached only after inTransaction has returned, so the window does not show completion for a
  // save that failed.
  if (shown) progress->finish();
}
