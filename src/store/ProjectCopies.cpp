#include "store/ProjectCopies.h"

#include "frame/Connections.h"
#include "platform/NumberText.h"
#include "store/CargarProyecto.h"
#include "store/DatosProyecto.h"
#include "store/ProjectSave.h"

namespace {

void advanceCounter(Connection& connection, qint16 number) {
  connection.execute(QStringLiteral("UPDATE NumProyectoVUV SET ultimolga=? WHERE Id=1"),
                     {int(number)});
}

}  // namespace

qint16 nextProjectNumber(Connection& connection) {
  const auto row =
      connection.selectOne(QStringLiteral("SELECT ultimolga FROM NumProyectoVUV WHERE Id=1"));
  if (!row) throw AppError(3021, QStringLiteral("No hay ningún registro actual (NumProyectoVUV)."));
  const QVariant last = row->value(0);
  notNull(last);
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
    GrabarCabeceraProyecto(number, progress);
    advanceCounter(connection, number);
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
      advanceCounter(connection, number);
    });
    progreso.setValue(6 + k);
  }
}
