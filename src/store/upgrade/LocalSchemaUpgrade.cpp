#include "store/upgrade/LocalSchemaUpgrade.h"

#include "frame/AppState.h"
#include "frame/Connections.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/NumberText.h"
#include "sizing/SizingFormulas.h"
#include "store/MainVoltage.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>

namespace {

// Runs one statement; a failure is dropped and the upgrade goes on.
void attempt(Connection& connection, const QString& sql, const QVariantList& values = {}) {
  try {
    connection.execute(sql, values);
  } catch (const AppError&) {
  }
}

template <class F>
void attempt(F&& step) {
  try {
    step();
  } catch (const AppError&) {
  }
}

// A step's statements land together: a step cut short (the program killed
// half-way) leaves neither its marker nor half of its values behind.  A
// failing statement inside does not undo the others.
template <class F>
void inOneTransaction(Connection& connection, F&& step) {
  try {
    connection.inTransaction([&] { step(); });
  } catch (const AppError&) {
  }
}

// Makes sure a street type exists, looked up by its name without regard to case.
void asegurarVia(Connection& connection, const QString& id, const QString& name) {
  attempt([&] {
    const QVariant count = connection.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Vias WHERE Nombre = ? COLLATE NOCASE"), {name});
    if (count.toInt() == 0)
      connection.execute(QStringLiteral("INSERT INTO Vias (Id, Nombre) VALUES(?, ?)"), {id, name});
  });
}

struct FilaAmpers {
  int intensidad;
  const char* seccion1;
  const char* seccion2;
  int diametrotubo;
  double fusible;
};

constexpr FilaAmpers kAmpersSeccio[] = {
    {60, "4x10", "3x10", 75, 50},      {80, "4x16", "3x16", 75, 63},
    {106, "4x25", "3x25", 100, 80},    {131, "4x35", "3x35", 125, 100},
    {159, "4x50", "3x50", 125, 125},   {202, "4x70", "3x70", 125, 160},
    {245, "4x95", "3x95", 150, 200},   {284, "4x120", "3x120", 160, 250},
    {338, "4x150", "3x150", 160, 250}, {455, "4x240", "3x240", 250, 400},
};

// The admissible power of every project, from its line voltage and CGP fuse.
void recalcularPotenciaAdmisible(Connection& db) {
  const Rows projects = db.select(QStringLiteral("SELECT * FROM DadesVUV"));
  for (const Row& project : projects) {
    attempt([&] {
      const QVariant id = project.value(QStringLiteral("idlga"));
      if (id.isNull()) return;
      double m = 0;
      // A failing computation leaves 0, which is written all the same.
      attempt([&] {
        const QVariant principal = project.value(QStringLiteral("tensioprincipal"));
        const QVariant tension = project.value(QStringLiteral("tensiolga"));
        const QVariant fusible = project.value(QStringLiteral("cgpincartiux"));
        if (principal.isNull() || principal.toString().trimmed().isEmpty()) return;
        if (tension.isNull() || tension.toDouble() == 0) return;
        if (fusible.isNull() || fusible.toDouble() == 0) return;
        const QString content = principal.toString();
        int16_t kind = 0;
        if (content == MainVoltage::kThreePhase400 || content == MainVoltage::kThreePhase230)
          kind = 3;
        else if (content == MainVoltage::kSinglePhase230)
          kind = 2;
        else
          return;
        m = CalculoPotencia(NumberText::toWhole16(tension.toDouble()), fusible.toDouble(), kind);
      });
      const QVariant rows =
          db.scalar(QStringLiteral("SELECT COUNT(*) FROM DadesVUV2 WHERE idlga = ?"), {id});
      if (rows.toInt() != 1) return;
      db.execute(QStringLiteral("UPDATE DadesVUV2 SET maxadmissible = ? WHERE idlga = ?"), {m, id});
    });
  }
}

}  // namespace

bool ExisteCampo(Connection& Conexion, const QString& Tabla, const QString& Campo) {
  try {
    if (!Conexion.isOpen()) return false;
    const QSqlRecord record = Conexion.database().record(Tabla);
    for (int i = 0; i < record.count(); ++i)
      if (record.fieldName(i).compare(Campo, Qt::CaseInsensitive) == 0) return true;
  } catch (const AppError&) {
  }
  return false;
}

void ActualizarBD_Dato31() {
  Connection& db = ConexionLocal();
  if (!db.isOpen()) return;
  // A database without the scratch table could never take the marker and
  // would run this step at every start: the table is made first.
  if (db.database().record(QStringLiteral("TempQuisbel1")).isEmpty())
    attempt(db, QStringLiteral("CREATE TABLE TempQuisbel1 (Dato1 TEXT)"));
  if (ExisteCampo(db, QStringLiteral("TempQuisbel1"), QStringLiteral("Dato31"))) return;

  inOneTransaction(db, [&] {
    attempt(db, QStringLiteral("ALTER TABLE TempQuisbel1 ADD COLUMN Dato31 VARCHAR(200)"));
    attempt(db, QStringLiteral("ALTER TABLE DadesVUV2 ADD COLUMN NumPlantes INTEGER DEFAULT 0"));
    attempt(db,
            QStringLiteral("ALTER TABLE DadesVUV2 ADD COLUMN VivendesPlanta INTEGER DEFAULT 0"));
    attempt(db,
            QStringLiteral("ALTER TABLE DadesVUV2 ADD COLUMN ProjecteInterior SMALLINT DEFAULT 0"));
    // A project without common-services rows is a simple project; so is
    // every project when the rows cannot be counted (no such table).
    attempt([&] {
      try {
        db.execute(QStringLiteral(
            "UPDATE DadesVUV2 SET ProjecteInterior = CASE WHEN EXISTS "
            "(SELECT 1 FROM ServeisComuns WHERE ServeisComuns.idlga = DadesVUV2.idlga) "
            "THEN 0 ELSE 1 END WHERE idlga IS NOT NULL"));
      } catch (const AppError&) {
        db.execute(
            QStringLiteral("UPDATE DadesVUV2 SET ProjecteInterior = 1 WHERE idlga IS NOT NULL"));
      }
    });
    attempt(db, QStringLiteral("ALTER TABLE AmpersSeccio ADD COLUMN Fusible DOUBLE DEFAULT 0"));
    attempt(db, QStringLiteral("DELETE FROM AmpersSeccio"));
    for (const FilaAmpers& row : kAmpersSeccio) {
      attempt(db,
              QStringLiteral("INSERT INTO AmpersSeccio (intensidad, seccion1, seccion2, "
                             "diametrotubo, fusible) VALUES(?, ?, ?, ?, ?)"),
              {row.intensidad, QString::fromLatin1(row.seccion1), QString::fromLatin1(row.seccion2),
               row.diametrotubo, row.fusible});
    }
    attempt(db,
            QStringLiteral("ALTER TABLE DadesVUV2 ADD COLUMN PotenciaOriginal DOUBLE DEFAULT 0"));
    attempt(db, QStringLiteral("UPDATE DadesVUV2 SET PotenciaOriginal = 0"));
    attempt([&] { recalcularPotenciaAdmisible(db); });
    asegurarVia(db, QStringLiteral("pl."), QStringLiteral("Plaza"));
    asegurarVia(db, QStringLiteral("gta."), QStringLiteral("Glorieta"));
  });
}

void ActualizarBD_TipusEscomesa() {
  Connection& db = ConexionLocal();
  if (!db.isOpen()) return;
  if (ExisteCampo(db, QStringLiteral("DadesVUV2"), QStringLiteral("TipusEscomesa"))) return;
  inOneTransaction(db, [&] {
    attempt(db, QStringLiteral("ALTER TABLE DadesVUV2 ADD COLUMN TipusEscomesa VARCHAR(50)"));
    attempt(db, QStringLiteral("UPDATE DadesVUV2 SET TipusEscomesa = ?"),
            {QStringLiteral("Subterranea")});
    attempt(db, QStringLiteral("ALTER TABLE Vivenda ADD COLUMN BasicaV SMALLINT DEFAULT 0"));
    attempt(db, QStringLiteral("UPDATE Vivenda SET BasicaV = 0"));
  });
}

void ActualizarBD_IdCliente() {
  Connection& db = ConexionLocal();
  if (db.isOpen()) {
    const bool columnMissing =
        !ExisteCampo(db, QStringLiteral("DadesVUV"), QStringLiteral("IdCliente"));
    const bool pending =
        ExisteCampo(db, QStringLiteral("TempQuisbel1"), QStringLiteral("IdClientePendiente"));
    if (columnMissing || pending) {
      // The clients by the owner's name, when the records database can be
      // read (a first run knows no path yet).
      std::optional<Rows> clients;
      attempt([&] {
        Connection registros(QStringLiteral("ActualizarBD_IdCliente"));
        registros.openSqlite(appSettings().RutaBaseDatosPelmor);
        clients = registros.select(QStringLiteral("SELECT * FROM Clientes"));
        registros.close();
      });
      inOneTransaction(db, [&] {
        // The column comes at once, whatever the records: every save and
        // copy writes it.  Without the records the fill is left for a later
        // start, marked by TempQuisbel1.IdClientePendiente.
        if (columnMissing)
          attempt(db, QStringLiteral("ALTER TABLE DadesVUV ADD COLUMN IdCliente INTEGER"));
        if (!clients) {
          if (!pending) {
            if (db.database().record(QStringLiteral("TempQuisbel1")).isEmpty())
              attempt(db, QStringLiteral("CREATE TABLE TempQuisbel1 (Dato1 TEXT)"));
            attempt(db, QStringLiteral(
                            "ALTER TABLE TempQuisbel1 ADD COLUMN IdClientePendiente INTEGER"));
          }
          return;
        }
        // Only projects still without a client: a later fill never touches
        // a number a save has written since.
        attempt([&] {
          const Rows projects =
              db.select(QStringLiteral("SELECT rowid, * FROM DadesVUV WHERE IdCliente IS NULL"));
          for (const Row& project : projects) {
            attempt([&] {
              const QString titular = project.text(QStringLiteral("NomTitular"));
              if (titular.isEmpty()) return;
              for (const Row& client : *clients) {
                if (client.text(QStringLiteral("Titular")) != titular) continue;
                db.execute(QStringLiteral("UPDATE DadesVUV SET IdCliente = ? WHERE rowid = ?"),
                           {client.value(QStringLiteral("IdCliente")),
                            project.value(QStringLiteral("rowid"))});
                break;
              }
            });
          }
        });
        if (pending)
          attempt(db, QStringLiteral("ALTER TABLE TempQuisbel1 DROP COLUMN IdClientePendiente"));
      });
    }
  }
  // TempMemoria.Dato11 holds cable types of up to 100 characters.  SQLite
  // keeps a text of any length in a TEXT or VARCHAR column, so there is no
  // width to change.
}

void ActualizarBD_Vias() {
  Connection& db = ConexionLocal();
  if (!db.isOpen()) return;
  asegurarVia(db, QStringLiteral("p."), QStringLiteral("Paseo"));
}

void ActualizarBD_Indices() {
  Connection& db = ConexionLocal();
  if (!db.isOpen()) return;
  attempt(db, QStringLiteral("CREATE INDEX IF NOT EXISTS DadesVUV_idlga ON DadesVUV (idlga)"));
  attempt(db, QStringLiteral("CREATE INDEX IF NOT EXISTS DadesVUV2_idlga_etiquetalga "
                             "ON DadesVUV2 (idlga, etiquetalga)"));
}

void upgradeLocalDatabase() {
  ActualizarBD_Dato31();
  ActualizarBD_TipusEscomesa();
  ActualizarBD_IdCliente();
  ActualizarBD_Vias();
  ActualizarBD_Indices();
}
