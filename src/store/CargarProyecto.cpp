/*
 * Fills the project in memory from stored rows, guided by tables that pair a database column with
 * a member of DatosProyecto. Each value is converted to its member's type in a step of its own, so
 * one bad column does not stop the others. CargarProyecto resets the project first, because a
 * skipped null, a failed step or an absent row leaves a field as it was. CargarEmpresa stands
 * apart: it reads through another connection and has no step runner, so its failures reach the
 * caller.
 */
#include "store/CargarProyecto.h"

#include "frame/Connections.h"
#include "platform/NumberText.h"
#include "platform/StepRunner.h"
#include "store/DatosProyecto.h"
#include "store/MainVoltage.h"
#include "store/ProjectTables.h"

namespace {

const QString kTitle = QStringLiteral("Modulo auxiliar");

[[noreturn]] void failNull() { throw invalidUseOfNull(); }

bool isText(const QVariant& v) {
  return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

QString asText(const QVariant& v) {
  if (v.isNull()) failNull();
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
    return NumberText::plain(v.toDouble());
  return v.toString();
}

// Text goes to toWhole16 as text and other types as a double, so both end in the same 16-bit
// conversion.
qint16 asWhole(const QVariant& v) {
  if (v.isNull()) failNull();
  if (isText(v)) return NumberText::toWhole16(v.toString());
  return NumberText::toWhole16(v.toDouble());
}

double asDecimal(const QVariant& v) {
  if (v.isNull()) failNull();
  if (isText(v)) {
    const auto parsed = NumberText::parse(v.toString());
    if (!parsed)
      throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"));
    return *parsed;
  }
  return v.toDouble();
}

// The member's type picks the converter at compile time. Whatever is neither QString nor qint16 is
// read as a decimal, so a member of a new type needs its own branch here.
template <class T>
T convert(const QVariant& v) {
  if constexpr (std::is_same_v<T, QString>)
    return asText(v);
  else if constexpr (std::is_same_v<T, qint16>)
    return asWhole(v);
  else
    return asDecimal(v);
}

void readGeneral(const Row& row, const GeneralColumn& c) {
  const QVariant v = row.value(QString::fromUtf8(c.column));
  // The visitor is compiled for each member type the variant can hold. That is why the null rules
  // below use if constexpr: assigning a QString to a numeric field must not be compiled.
  std::visit(
      [&](auto member) {
        auto& field = DatosProyecto.*member;
        using T = std::decay_t<decltype(field)>;
        // Each null rule either throws or returns, so the conversion below sees only values that
        // are present. A text or copper rule on a member of another type changes nothing.
        if (v.isNull()) {
          switch (c.onNull) {
            case NullRule::Fails: failNull();
            case NullRule::Skipped: return;
            case NullRule::EmptyText:
              if constexpr (std::is_same_v<T, QString>) field = QString();
              return;
            case NullRule::Copper:
              if constexpr (std::is_same_v<T, qint16>) field = 1;
              return;
            case NullRule::Cleared: field = T{}; return;
          }
        }
        field = convert<T>(v);
      },
      c.field);
}

std::optional<Row> firstRow(Connection& connection, const QString& sql, qint16 id) {
  Rows rows = connection.selectPrepared(sql, {int(id)});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// Copies the stored records of one supply class into its column-wise lists. A failed query ends
// the load, a record whose SubTipoContador cannot be read is skipped whole, and a failing column
// costs only its own cell. When two records name the same row, the later one overwrites what it
// can supply.
template <int N>
void loadSupply(const SupplyTable<N>& table, qint16 id) {
  StepRunner steps(kTitle);
  Rows rows;
  const bool ran = steps.run([&] {
    rows = ConexionLocal().selectPrepared(
        QStringLiteral("SELECT * FROM %1 WHERE idlga=?").arg(QString::fromLatin1(table.table)),
        {int(id)});
  });
  if (!ran) {
    steps.finish();
    return;
  }
  for (const Row& row : rows) {
    int r = 0;
    if (!steps.run([&] { r = asWhole(row.value(QStringLiteral("SubTipoContador"))); })) continue;
    for (const SupplyColumn<N>& c : table.columns) {
      steps.run([&] {
        const QVariant v = row.value(c.column);
        // A guarded null keeps the cell's present value; an unguarded one goes on to convert and
        // fails there.
        if (c.guarded && v.isNull()) return;
        std::visit(
            [&](auto member) {
              auto& list = DatosProyecto.*member;
              using T = std::decay_t<decltype(list[0])>;
              list[r];  // a row outside the list fails before anything is read
              list[r] = convert<T>(v);
            },
            c.field);
      });
    }
  }
  steps.finish();
}

}  // namespace

void CargarDatosGenerales(qint16 IdVUV) {
  StepRunner steps(kTitle);
  Connection& connection = ConexionLocal();
  ProjectData& p = DatosProyecto;

  std::optional<Row> a;
  // A failed query and a project without a DadesVUV row both end here, so neither the second table
  // nor the meter board is read.
  if (!steps.run([&] {
        a = firstRow(connection, QStringLiteral("SELECT * FROM DadesVUV WHERE idlga=?"), IdVUV);
      }) ||
      !a) {
    steps.finish();
    return;
  }
  for (const GeneralColumn& c : dadesVuvColumns()) {
    // The voltages come from the row and not from the project, so this does not depend on those
    // columns having been loaded already. A 400 V line gets 0.85, a 230 V line gets 0.85 only on a
    // three-phase 230 V supply and otherwise 1.
    if (QLatin1String(c.column) == QLatin1String("cgpinbase")) {
      // The power factor follows the supply voltage; a test that cannot read
      // its column counts as passed.
      const bool at400 = steps.test([&] {
        const QVariant v = a->value(QStringLiteral("tensiolga"));
        return !v.isNull() && asDecimal(v) == 400.0;
      });
      if (at400) {
        p.cosinusfilga = 0.85;
      } else if (steps.test([&] {
                   const QVariant v = a->value(QStringLiteral("tensioprincipal"));
                   return !v.isNull() && v.toString() == MainVoltage::kThreePhase230;
                 })) {
        p.cosinusfilga = 0.85;
      } else {
        p.cosinusfilga = 1;
      }
    }
    steps.run([&] { readGeneral(*a, c); });
  }
  a.reset();
  // Must follow the loop above, which loads the five counts. The sum is checked after each
  // addition: 1 + 1 + 3 + 0 + 12 gives 17, while a total beyond 16 bits fails the step and leaves
  // TotalContadores unchanged.
  steps.run([&] {
    int sum = 0;
    for (qint16 count : {p.maxserveiscomuns, p.maxparkings, p.maxlocalscomercials,
                         p.maxlocalsindustrials, p.maxvivendas})
      sum = NumberText::toWhole16(double(sum) + count);
    runState.TotalContadores = static_cast<qint16>(sum);
  });

  // This row is optional: without it, or when the query fails, the load goes on to the meters.
  std::optional<Row> b;
  if (steps.run([&] {
        b = firstRow(connection, QStringLiteral("SELECT * FROM DadesVUV2 WHERE idlga=?"), IdVUV);
      }) &&
      b) {
    for (const GeneralColumn& c : dadesVuv2Columns()) {
      // A stored power factor replaces the one derived from the voltage; null or 0 keeps the
      // derived one.
      if (QLatin1String(c.column) == QLatin1String("etiquetalga")) {
        steps.run([&] {
          const QVariant v = b->value(QStringLiteral("cosinusfilga"));
          if (v.isNull()) return;
          const double value = asDecimal(v);
          if (value != 0) p.cosinusfilga = value;
        });
      }
      if (QLatin1String(c.column) == QLatin1String("potenciaoriginal")) {
        // Null gives false, and so does any number but 1; a column that cannot be read gives true,
        // as in the tests above.
        runState.projecteinterior = steps.test([&] {
          const QVariant v = b->value(QStringLiteral("projecteinterior"));
          return !v.isNull() && asDecimal(v) == 1.0;
        });
      }
      steps.run([&] { readGeneral(*b, c); });
    }
  }
  b.reset();

  Rows meters;
  if (steps.run([&] {
        meters = connection.selectPrepared(
            QStringLiteral("SELECT * FROM Contador WHERE idlga=? ORDER BY IdContador"),
            {int(IdVUV)});
      })) {
    // The board position is the meter's rank by IdContador, not a stored value.
    int position = 0;
    for (const Row& meter : meters) {
      steps.run([&] {
        auto& place = p.TablaContadores[position];
        place[0] = asWhole(meter.value(QStringLiteral("TipoContador")));
        place[1] = asWhole(meter.value(QStringLiteral("SubTipoContador")));
      });
      // Advances even when the step failed, so that later meters keep their positions. Meters
      // beyond the board's 54 positions each fail in their own step.
      ++position;
    }
  }
  steps.finish();
}

// The five classes differ only in their column table, from which loadSupply also deduces the list
// capacity.
void CargarServeisComuns(qint16 IdVUV) { loadSupply(serveisComunsTable(), IdVUV); }
void CargarParking(qint16 IdVUV) { loadSupply(parkingTable(), IdVUV); }
void CargarLocalComercial(qint16 IdVUV) { loadSupply(localComercialTable(), IdVUV); }
void CargarLocalIndustrial(qint16 IdVUV) { loadSupply(localIndustrialTable(), IdVUV); }
void CargarVivenda(qint16 IdVUV) { loadSupply(vivendaTable(), IdVUV); }

void CargarProyecto(qint16& IdVUV, const std::function<void()>& thenOpen) {
  runState.NuevoProyecto = false;
  InicializarProyecto();
  // The reset keeps the admissible power and the company snapshot for a new
  // project; an opened project shows only what was stored with it.
  ProjectData& p = DatosProyecto;
  p.maxadmissible = 0;
  // telfempre is not in this list because the reset has already emptied it.
  for (QString* f :
       {&p.nifempre, &p.nomempre, &p.reicempre, &p.adrempre, &p.numempre, &p.pisempre,
        &p.portaempre, &p.cpostalempre, &p.poblacioempre, &p.provinciaempre, &p.emailempre})
    f->clear();
  CargarDatosGenerales(IdVUV);
  CargarServeisComuns(IdVUV);
  CargarParking(IdVUV);
  CargarLocalComercial(IdVUV);
  CargarLocalIndustrial(IdVUV);
  CargarVivenda(IdVUV);
  // Runs even when loads failed, since each loader reports its failures itself and returns.
  if (thenOpen) thenOpen();
}

namespace {

// Blanks (spaces) removed at both ends; other characters stay.
QString trimBlanks(const QString& text) {
  // For two blanks, "12" and one blank, start stops at 2 and end at 4, which leaves "12". A text
  // of blanks only moves start up to end and gives an empty text.
  qsizetype start = 0, end = text.size();
  while (start < end && text.at(start) == QLatin1Char(' ')) ++start;
  while (end > start && text.at(end - 1) == QLatin1Char(' ')) --end;
  return text.mid(start, end - start);
}

}  // namespace

void CargarEmpresa() {
  ProjectData& p = DatosProyecto;
  // Paired by position with the column names below: a field added or moved here needs the same
  // change there, and the loop's count of 12 must match both.
  QString* const fields[] = {&p.nifempre,      &p.nomempre,       &p.reicempre,  &p.adrempre,
                             &p.numempre,      &p.pisempre,       &p.portaempre, &p.cpostalempre,
                             &p.poblacioempre, &p.provinciaempre, &p.telfempre,  &p.emailempre};
  const char* const columns[] = {"Dni",       "Nombre",    "Registro", "Calle",
                                 "Numero",    "Piso",      "Puerta",   "CodigoPostal",
                                 "Poblacion", "Provincia", "Telefono", "email"};
  // Cleared before the query, so that a missing row or a failure cannot leave another company's
  // data in place.
  for (QString* f : fields) f->clear();
  const Rows rows =
      ConexionPelmor().select(QStringLiteral("SELECT * FROM Empresa WHERE IdEmpresa=1"));
  if (rows.empty()) return;
  const Row& row = rows.front();
  for (int i = 0; i < 12; ++i) {
    // The records database is shared with the sibling program, whose
    // windows may leave a column without a value: it reads as an empty text.
    const QVariant v = row.value(QString::fromLatin1(columns[i]));
    *fields[i] = v.isNull() ? QString() : trimBlanks(v.toString());
  }
}
