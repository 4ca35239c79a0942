// Projects opened one after another: the second shows and saves only what
// was stored with it, and a company record with columns left empty by the
// sibling program still gives the company snapshot.

#include "StoreFixture.h"
#include "frame/Connections.h"
#include "store/CargarProyecto.h"
#include "store/ProjectCopies.h"
#include "store/ProjectSave.h"

namespace {

// Lets CrearCopiasProyecto report its progress without a window: both calls are simply dropped.
class NoProgress : public CopyProgress {
 public:
  void setMaximum(int) override {}
  void setValue(int) override {}
};

class ProjectsInTurn : public StoreTest {
 protected:
  // Project 61 with a company and an admissible power; project 62 stored
  // with the same columns and then, as `alter` says, without them.
  void storeBoth(const char* alter) {
    DatosProyecto.maxvivendas = 1;
    place(0, 5, 0, 10, "V0");
    runState.TotalContadores = 1;
    runState.CopiarProyecto = true;
    DatosProyecto.nomempre = "Instal·lacions Puig";
    DatosProyecto.nifempre = "B11111111";
    DatosProyecto.emailempre = "puig@example.com";
    DatosProyecto.maxadmissible = 43.5;
    GrabarCabeceraProyecto(61);
    // The two saves differ in nomtitular alone, so 62 is stored with the company and the power of
    // 61 until `alter` takes them away.
    DatosProyecto.nomtitular = "Second";
    GrabarCabeceraProyecto(62);
    db().execute(QString::fromUtf8(alter));
    // Memory is cleared after the saves, so what the tests read later comes from the database. The
    // copy flag is then set again for the saves that follow.
    resetProjectState();
    runState.CopiarProyecto = true;
  }
  void open(qint16 id) { CargarProyecto(id, nullptr); }
  QVariant stored(const char* column, int id) {
    return db().scalar(
        QStringLiteral("SELECT %1 FROM DadesVUV2 WHERE idlga=?").arg(QString::fromUtf8(column)),
        {id});
  }
};

TEST_F(ProjectsInTurn, TheSecondProjectTakesNothingOfTheFirst) {
  // Two ways for the values to be missing: a DadesVUV2 row holding Nulls, and no such row at all
  // while DadesVUV still has the project.
  const char* cases[] = {
      "UPDATE DadesVUV2 SET nomempre=NULL, nifempre=NULL, emailempre=NULL, maxadmissible=NULL "
      "WHERE idlga=62",
      "DELETE FROM DadesVUV2 WHERE idlga=62",
  };
  for (const char* alter : cases) {
    SCOPED_TRACE(alter);
    db().execute("DELETE FROM DadesVUV");
    db().execute("DELETE FROM DadesVUV2");
    resetProjectState();
    storeBoth(alter);

    // 61 is opened first so that memory holds a company and 43.5 when 62 is loaded; anything left
    // over from it would show up below.
    open(61);
    EXPECT_EQ(DatosProyecto.nomempre, "Instal·lacions Puig");
    EXPECT_EQ(DatosProyecto.maxadmissible, 43.5);

    open(62);
    EXPECT_EQ(DatosProyecto.nomtitular, "Second");
    EXPECT_EQ(DatosProyecto.nomempre, "");
    EXPECT_EQ(DatosProyecto.nifempre, "");
    EXPECT_EQ(DatosProyecto.emailempre, "");
    EXPECT_EQ(DatosProyecto.maxadmissible, 0);

    // The save writes what memory holds, so a left-over would now reach the row of 62. In the
    // second case this save also creates the DadesVUV2 row again.
    GrabarCabeceraProyecto(62);
    EXPECT_EQ(stored("nomempre", 62).toString(), "");
    EXPECT_EQ(stored("emailempre", 62).toString(), "");
    EXPECT_EQ(stored("maxadmissible", 62).toDouble(), 0);
    EXPECT_EQ(stored("nomempre", 61).toString(), "Instal·lacions Puig");
    EXPECT_TRUE(boxes.shown.empty());
  }
}

TEST_F(ProjectsInTurn, ACopyTakesNothingOfTheProjectOpenedBefore) {
  storeBoth("UPDATE DadesVUV2 SET nomempre=NULL, maxadmissible=NULL WHERE idlga=62");
  open(61);
  // The copy takes the number after the last one used: 70 gives 71, the project read below.
  db().execute("UPDATE NumProyectoVUV SET ultimolga=70 WHERE Id=1");
  qint16 source = 62, copies = 1;
  NoProgress progress;
  CrearCopiasProyecto(source, copies, progress);
  EXPECT_EQ(stored("nomempre", 71).toString(), "");
  EXPECT_EQ(stored("maxadmissible", 71).toDouble(), 0);
}

TEST_F(ProjectsInTurn, CompanyColumnsWithoutAValueReadAsEmptyTexts) {
  // As the company window leaves the record: no e-mail, no registry.
  ConexionPelmor().execute(
      "UPDATE Empresa SET Dni='B22222222', Nombre=' Soler SL ', Registro=NULL, Calle='Nou', "
      "Numero='3', Piso=NULL, Puerta=NULL, CodigoPostal='25001', Poblacion='Lleida', "
      "Provincia='Lleida', Telefono='973000000', email=NULL WHERE IdEmpresa=1");
  // Old values in two fields whose columns are Null show that the load overwrites them with empty
  // texts and does not just skip them.
  DatosProyecto.reicempre = "old";
  DatosProyecto.emailempre = "old@example.com";
  EXPECT_NO_THROW(CargarEmpresa());
  const ProjectData& d = DatosProyecto;
  EXPECT_EQ(d.nifempre, "B22222222");
  // The blanks around the stored name are trimmed.
  EXPECT_EQ(d.nomempre, "Soler SL");
  EXPECT_EQ(d.reicempre, "");
  EXPECT_EQ(d.adrempre, "Nou");
  EXPECT_EQ(d.pisempre, "");
  EXPECT_EQ(d.cpostalempre, "25001");
  EXPECT_EQ(d.provinciaempre, "Lleida");
  EXPECT_EQ(d.telfempre, "973000000");
  EXPECT_EQ(d.emailempre, "");
}

}  // namespace
