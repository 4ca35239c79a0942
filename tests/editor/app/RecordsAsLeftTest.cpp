// The records database as the sibling program may leave it: a company
// record with columns without a value, no technician numbered 1, client
// numbers past the 16-bit range.

#include "SequenceFixture.h"
#include "frame/Connections.h"

#include <QAction>

namespace {

// Works on the rows that SequenceTest inserts, changed by SQL once the program has started. A test
// has to alter the records before it opens the window that reads them.
class RecordsAsLeft : public SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    start();
    boxes.shown.clear();
  }
  void records(const char* sql) { ConexionPelmor().execute(QString::fromUtf8(sql)); }
  // Triggers the menu action itself, so the program loads the company data and opens the
  // technician window on its own path. settle() then carries out pending deferred deletions before
  // any loaded() check.
  void create() {
    FormInstance<MDIfrmMenu>::get().findChild<QAction*>("CrearVUV")->trigger();
    settle();
  }
  static QStringList entries(QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
  }
};

// NULL in Registro, Email and Telefono has to arrive as an empty text, while the filled company
// name is still taken. The fixture stored 977000111 as the telephone, so the empty result comes
// from this UPDATE.
TEST_F(RecordsAsLeft, CreateGoesOnWithCompanyColumnsWithoutAValue) {
  records(
      "UPDATE Empresa SET Email=NULL, Registro=NULL, Piso=NULL, Telefono=NULL WHERE IdEmpresa=1");
  create();
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_TRUE(FormInstance<frmTecnicos>::loaded());
  EXPECT_EQ(DatosProyecto.nomempre, "INSTAL·LACIONS SOLER");
  EXPECT_EQ(DatosProyecto.reicempre, "");
  EXPECT_EQ(DatosProyecto.emailempre, "");
  EXPECT_EQ(DatosProyecto.telfempre, "");
}

TEST_F(RecordsAsLeft, WithoutTechnicianOneTheFirstTechnicianIsSelected) {
  const struct {
    const char* name;
    const char* change;
    int entries;  // technicians listed
    const char* selected;
    int number;
  } cases[] = {
      {"technician 1 deleted", "DELETE FROM Tecnicos WHERE IdTecnico=1", 2, "JOAN FERRER", 2},
      {"only the second set filled", "DELETE FROM Tecnicos WHERE IdTecnico<>2", 1, "JOAN FERRER",
       2},
      {"numbers from 4 on", "DELETE FROM Tecnicos WHERE IdTecnico<4", 1, "MARTA VIDAL", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before ends with frmTitular open; left there, it would satisfy the loaded() check
    // at the end of this case whatever acceptance did.
    FormInstance<frmTecnicos>::unload();
    FormInstance<frmTitular>::unload();
    settle();
    // Earlier cases deleted rows, so all three technicians go back in before this case makes its
    // own deletion.
    records("DELETE FROM Tecnicos");
    records(
        "INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Carnet, Categoria) VALUES "
        "(1, 'Ana', 'Puig Soler', 'B-1001', 'B'), (2, '  joan ', 'ferrer', ' E-2002 ', 'E'), "
        "(4, 'Marta', 'Vidal', 'E-4004', 'E')");
    boxes.shown.clear();
    records(c.change);
    create();
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_TRUE(FormInstance<frmTecnicos>::loaded());
    ASSERT_EQ(in<QComboBox>(&FormInstance<frmTecnicos>::get(), "cboTecnico")->count(), c.entries);
    frmTecnicos& w = FormInstance<frmTecnicos>::get();
    EXPECT_EQ(in<QComboBox>(&w, "cboTecnico")->currentText(), c.selected);
    click(&w, "cmdAceptar");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(runState.IdTecnico, c.number);
    EXPECT_TRUE(FormInstance<frmTitular>::loaded());
  }
}

// Technician columns without a value read as empty texts: the technician is
// listed and chosen like any other, and a project is made with it.
TEST_F(RecordsAsLeft, TechnicianColumnsWithoutAValueReadAsEmptyTexts) {
  // Name and surnames are trimmed and capitalised separately, then joined by one blank. A missing
  // part leaves that blank behind: '  joan ' without surnames gives "JOAN ", and 'Vidal' without a
  // name gives " VIDAL".
  records("UPDATE Tecnicos SET Apellidos=NULL WHERE IdTecnico=2");
  records("UPDATE Tecnicos SET Nombre=NULL WHERE IdTecnico=4");
  create();
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_TRUE(FormInstance<frmTecnicos>::loaded());
  EXPECT_EQ(entries(in<QComboBox>(&FormInstance<frmTecnicos>::get(), "cboTecnico")),
            QStringList({"ANA PUIG SOLER", "JOAN ", " VIDAL"}));
  FormInstance<frmTecnicos>::unload();
  settle();

  // The only technician, with no name, surnames or licence number.
  records("DELETE FROM Tecnicos");
  records("INSERT INTO Tecnicos (IdTecnico, Categoria) VALUES (3, 'B')");
  create();
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_TRUE(FormInstance<frmTecnicos>::loaded());
  frmTecnicos& w = FormInstance<frmTecnicos>::get();
  EXPECT_EQ(entries(in<QComboBox>(&w, "cboTecnico")), QStringList({" "}));
  // Set after the window has opened and before acceptance, so the empty number checked below shows
  // that acceptance replaced it.
  DatosProyecto.numcarnet = QStringLiteral("left from before");
  click(&w, "cmdAceptar");
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(runState.IdTecnico, 3);
  EXPECT_EQ(DatosProyecto.numcarnet, "");
  ASSERT_TRUE(FormInstance<frmTitular>::loaded());
  FormInstance<frmTitular>::unload();
  settle();

  // The total load saves the project with that technician.
  DatosProyecto.tensiolga = 400;
  DatosProyecto.tensioprincipal = QStringLiteral("400/230");
  DatosProyecto.maxvivendas = 1;
  DatosProyecto.KwV[0] = 9.2;
  DatosProyecto.LongitudV[0] = 10;
  runState.TotalContadores = 1;
  showFrmCarregaTotal();
  // The answer must be queued before the click, because the click itself raises the save question.
  boxes.queue(Msg::Yes);
  click(&FormInstance<frmCarregaTotal>::get(), "cmdAceptar");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "¿Quiere guardar el proyecto?");
  EXPECT_EQ(runState.IdVUV, 1);
  EXPECT_EQ(DatosProyecto.nomtecnic, "");
  EXPECT_EQ(DatosProyecto.cognomstecnic, "");
  EXPECT_EQ(DatosProyecto.numcarnet, "");
  EXPECT_EQ(DatosProyecto.categoriatecnic, "B");
  EXPECT_EQ(ConexionLocal().scalar("SELECT COUNT(*) FROM DadesVUV").toInt(), 1);
}

// The highest signed 16-bit value is 32767, so client number 40000 raises error 6. Client 7 is
// chosen first to give the failure something to spoil: afterwards the owner number, the project's
// owner name and the Dni box must all still be those of client 7, with no mix of the two records.
TEST_F(RecordsAsLeft, AClientNumberPastTheRangeFailsWithOverflowAndTakesNothing) {
  records(
      "INSERT INTO Clientes (IdCliente, Titular, Dni, Via, Direccion, Numero, Piso, Puerta, "
      "Poblacion, CodigoPostal, Provincia, Telefono, Email) VALUES (40000, 'GRAN CLIENT', "
      "'99999999R', 'Calle', 'Llarg', '1', '', '', 'Reus', '43201', 'Tarragona', '977', NULL)");
  runState.NuevoProyecto = true;
  showFrmTitular();
  frmTitular& w = FormInstance<frmTitular>::get();
  auto* list = in<QComboBox>(&w, "cboTitular");
  list->setCurrentIndex(list->findText("ROVIRA PAU"));
  ASSERT_EQ(w.ownerClientId(), 7);
  ASSERT_TRUE(boxes.shown.empty());

  list->setCurrentIndex(list->findText("GRAN CLIENT"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Se ha producido el siguiente error:\n6, Desbordamiento");
  EXPECT_EQ(w.ownerClientId(), 7);
  EXPECT_EQ(DatosProyecto.nomtitular, "ROVIRA PAU");
  EXPECT_EQ(in<QLineEdit>(&w, "txtDni")->text(), "12345678Z");

  // A client within the range is taken again.
  list->setCurrentIndex(list->findText("ALBA SL"));
  EXPECT_EQ(w.ownerClientId(), 3);
  EXPECT_EQ(DatosProyecto.nomtitular, "ALBA SL");
}

}  // namespace
