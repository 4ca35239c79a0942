#include "store/ProjectCopies.h"

#include "frame/Connections.h"
#include "platform/NumberText.h"
#include "store/CargarProyecto.h"
#include "store/DatosProyecto.h"
#include "store/ProjectSave.h"

#include <algorithm>

namespace {
// Where the records database of the sibling program holds our project
// numbers: its projects' links to ours, which a delete of ours cuts.
const struct {
  const char* table;
  const char* column;
} kLinkedNumbers[] = {{"AsignacionesVUV", "IdVuv"}, {"CabeceraProyecto2", "ProyectoVuv"}};

// The highest project number the records database links, or 0.  A records
// database that is not open, or lacks one of those tables or columns, links
// nothing through it.
qint64 highestLinkedProjectNumber() {
  Connection& records = ConexionPelmor();
  if (!records.isOpen()) return 0;
  qint64 highest = 0;
  for (const auto& link : kLinkedNumbers) {
    const QString table = QString::fromLatin1(link.table);
    const QString column = QString::fromLatin1(link.column);
    const QVariant present = records.scalar(
        QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
        {table, column});
    if (present.toLongLong() == 0) continue;
    const QVariant linked = records.scalar(
        QStringLiteral("SELECT max(%2) FROM %1 WHERE typeof(%2) = 'integer'").arg(table, column));
    highest = std::max(highest, linked.toLongLong());
  }
  return highest;
}
}  // namespace

qint16 nextProjectNumber(Connection& connection) {
  const auto row =
      connection.selectOne(QStringLiteral("SELECT ultimolga FROM NumProyectoVUV WHERE Id=1"));
  if (!row) throw AppError(3021, QStringLiteral("No hay ningún registro actual (NumProyectoVUV)."));
  QVariant last = row->value(0);
  notNull(last);
  // A counter behind the stored projects (a database put back from an older
  // copy, rows brought from another file) must not hand out their numbers.
  const QVariant highest =
      connection.scalar(QStringLiteral("SELECT max(n) FROM (SELECT max(idlga) AS n FROM DadesVUV "
                                       "UNION ALL SELECT max(idlga) FROM DadesVUV2)"));
  if (!highest.isNull() && highest.toLongLong() > last.toLongLong()) last = highest;
  // Nor a number the sibling program's projects still link.
  const qint64 linked = highestLinkedProjectNumber();
  if (linked > last.toLongLong()) last = linked;
  if (last.toLongLong() >= kLastProjectNumber)
    throw AppError(ErrorNumber::Overflow,
                   QStringLiteral("No quedan números de proyecto libres: ya se ha asignado el "
                                  "número %1, el último posible. No se ha grabado nada.")
                       .arg(kLastProjectNumber));
  return NumberText::toWhole16(last.toDouble() + 1);
}

qint16 saveAsNewProject(Progress* progress) {
  Connection& connection = ConexionLocal();
  qint16 number = 0;
  connection.inTransaction([&] {
    number = nextProjectNumber(connection);
    GrabarCabeceraProyecto(number, progress);  // the save moves the counter past it
  });
  return number;
}

void CrearCopiasProyecto(qint16& IdVUV, qint16& NumCopias, CopyProgress& progreso) {
  Connection& connection = ConexionLocal();
  nextProjectNumber(connection);  // a counter that cannot issue stops before the load
  progreso.setMaximum(NumberText::toWhole16(double(NumCopias) + 6));

  InicializarProyecto();
  CargarDatosGenerales(IdVUV);
  progreso.setValue(1);
  CargarServeisComuns(IdVUV);
  progreso.setValue(2);
  CargarParking(IdVUV);
  progreso.setValue(3);
  CargarLocalComercial(IdVUV);
  progreso.setValue(4);
  CargarLocalIndustrial(IdVUV);
  progreso.setValue(5);
  CargarVivenda(IdVUV);
  progreso.setValue(6);

  for (int k = 1; k <= NumCopias; ++k) {
    connection.inTransaction([&] {
      const qint16 number = nextProjectNumber(connection);
      GrabarCabeceraProyecto(number);
    });
    progreso.setValue(6 + k);
  }
}
