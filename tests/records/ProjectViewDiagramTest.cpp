// The project list's view fills the diagram tables: positions without a
// meter hold an empty text or 0, never an empty (Null) value, whatever a
// project shown before left there.

#include "ProjectListFixture.h"
#include "frame/Connections.h"

namespace {

class ProjectViewDiagram : public ProjectListTest {};

TEST_F(ProjectViewDiagram, PositionsWithoutAMeterHoldAnEmptyTextOrZero) {
  db.addProject(8, {}, {{"etiquetalga", "Vista"}});
  db.addBranch(8, 3);
  db.addBranch(8, 5);
  completeRows(8);
  struct Table {
    const char* name;
    const char* stem;
    bool text;
  };
  const Table tables[] = {
      {"TempTipoContador", "Tipo", true},
      {"TempSeccioContador", "Seccion", true},
      {"TempPotenciaContador", "Potencia", false},
      {"TempIgaContador", "Iga", false},
      {"TempDifContador", "Dif", true},
      {"TempComenContador", "Comen", true},
  };
  // What a project with more meters left behind.
  for (const Table& t : tables)
    for (int n : {1, 2, 5})
      ConexionLocal().execute(QStringLiteral("UPDATE %1 SET %2%3 = %4 WHERE Id = 1")
                                  .arg(t.name, t.stem)
                                  .arg(n)
                                  .arg(t.text ? "'viejo'" : "7"));

  open(QStringLiteral("Visualizar"));
  select({8});
  accept();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Fin de la visualización. Pulse ACEPTAR para continuar");

  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    const Row row =
        *ConexionLocal().selectOne(QStringLiteral("SELECT * FROM %1 WHERE Id = 1").arg(t.name));
    EXPECT_EQ(row.value("idlga").toInt(), 8);
    int positions = 0;
    for (int i = 0; i < row.columnCount(); ++i) {
      const QString column = row.columnName(i);
      if (!column.startsWith(t.stem, Qt::CaseInsensitive)) continue;
      const int n = column.mid(int(strlen(t.stem))).toInt();
      ++positions;
      if (n < 2) continue;  // the two meters of the project
      const QVariant value = row.value(i);
      EXPECT_FALSE(value.isNull()) << column.toStdString();
      if (t.text)
        EXPECT_EQ(value.toString(), "") << column.toStdString();
      else
        EXPECT_EQ(value.toDouble(), 0.0) << column.toStdString();
    }
    EXPECT_GT(positions, 5);
    EXPECT_FALSE(row.isNull(QStringLiteral("%1%2").arg(t.stem).arg(0)));
  }
  FormInstance<frmRptImprimirEsquema>::unload();
  FormInstance<frmRptImprimirMemoria>::unload();
}

}  // namespace
