/*
 * Checks the global project store in two ways: what InicializarProyecto() clears and what it
 * leaves alone, and how the lists answer an index outside their range. Both tests work on the
 * globals DatosProyecto and runState, so the fixture resets them around each test. The first test
 * fills fields with values that differ from the expected ones before it calls the reset, so a
 * field the reset misses shows up.
 */
#include "store/DatosProyecto.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

class ResetTest : public ::testing::Test {
 protected:
  // The globals outlive a test, so the reset before it drops what earlier tests left, and the one
  // after it keeps these values from later tests.
  void SetUp() override { resetProjectState(); }
  void TearDown() override { resetProjectState(); }
};

TEST_F(ResetTest, ClearsProjectButKeepsWhatTheResetKeeps) {
  ProjectData& p = DatosProyecto;
  p.nomtitular = "Pérez";
  p.idcliente = 7;
  p.tensiolga = 400;
  // The reset gives this field 0.85 and CableCUAL 1, not zero, so both start from some other value
  // here.
  p.cosinusfilga = 1;
  p.CableCUAL = 2;
  p.maxadmissible = 55.4;
  p.compañia = "Endesa";
  p.numcarnet = "B-12";
  p.nifempre = "B12345678";
  p.nomempre = "Instal SL";
  p.reicempre = "R1";
  p.adrempre = "Mayor";
  p.numempre = "3";
  p.pisempre = "1";
  p.portaempre = "A";
  p.cpostalempre = "08001";
  p.poblacioempre = "Lleida";
  p.provinciaempre = "Lleida";
  p.telfempre = "973000000";
  p.emailempre = "a@b.es";
  p.rutaemplaza = "/x.png";
  p.sensetubprotectortotal = -1;
  p.conducteenterrattotal = 0.7;
  // Position 53 is the last of 54, so a clearing loop that stops one short would leave this 5
  // behind.
  p.TablaContadores[53][0] = 5;
  p.TablaContadores[53][1] = 39;
  p.DescripcioV[39] = "Vivienda 40";
  p.LongitudV[39] = 12;
  p.KwV[39] = 5.75;
  p.DescripcioSC[3] = "Ascensor";
  p.PrevAscSC[3] = 4.5;
  p.VentForzP[1] = "Sí";
  p.BasicaV[0] = 1;
  // A count of 3 with row 39 filled above: a reset that cleared just the counted rows would miss
  // that row.
  p.maxvivendas = 3;

  RunState& s = runState;
  // Starts at 10 because the reset brings it to 54, not to zero.
  s.MaxContadores = 10;
  s.PaginaContadores = 3;
  s.IndiceFilaSC = 1;
  s.IndiceFilaP = 2;
  s.IndiceFilaLC = 3;
  s.IndiceFilaLI = 4;
  s.IndiceFilaV = 5;
  s.TotalContadores = 17;
  s.IdTecnico = 3;
  s.IdVUV = 44;
  s.NuevoProyecto = true;
  s.CopiarProyecto = true;
  s.projecteinterior = true;
  s.ContadorActual = 9;
  s.IndiceModificacionV = 6;
  s.AvisoCaidaTension = true;
  s.NumPagina = 2;

  InicializarProyecto();

  EXPECT_EQ(p.nomtitular, "");
  EXPECT_EQ(p.idcliente, 0);
  EXPECT_EQ(p.tensiolga, 0);
  EXPECT_EQ(p.cosinusfilga, 0.85);
  EXPECT_EQ(p.CableCUAL, 1);
  // Unlike the project fields around it, this one keeps its value through the reset.
  EXPECT_EQ(p.maxadmissible, 55.4);
  EXPECT_EQ(p.compañia, "");
  EXPECT_EQ(p.numcarnet, "");
  EXPECT_EQ(p.rutaemplaza, "");
  EXPECT_EQ(p.sensetubprotectortotal, 0);
  EXPECT_EQ(p.conducteenterrattotal, 0);
  EXPECT_EQ(p.maxvivendas, 0);
  // The company snapshot but its telephone stays.
  EXPECT_EQ(p.nifempre, "B12345678");
  EXPECT_EQ(p.nomempre, "Instal SL");
  EXPECT_EQ(p.reicempre, "R1");
  EXPECT_EQ(p.adrempre, "Mayor");
  EXPECT_EQ(p.numempre, "3");
  EXPECT_EQ(p.pisempre, "1");
  EXPECT_EQ(p.portaempre, "A");
  EXPECT_EQ(p.cpostalempre, "08001");
  EXPECT_EQ(p.poblacioempre, "Lleida");
  EXPECT_EQ(p.provinciaempre, "Lleida");
  EXPECT_EQ(p.emailempre, "a@b.es");
  EXPECT_EQ(p.telfempre, "");
  // Rows beyond the counts are emptied too.
  EXPECT_EQ(p.DescripcioV[39], "");
  EXPECT_EQ(p.LongitudV[39], 0);
  EXPECT_EQ(p.KwV[39], 0);
  EXPECT_EQ(p.DescripcioSC[3], "");
  EXPECT_EQ(p.PrevAscSC[3], 0);
  EXPECT_EQ(p.VentForzP[1], "");
  EXPECT_EQ(p.BasicaV[0], 0);
  for (int i = 0; i < kMeterPositions; ++i) {
    EXPECT_EQ(p.TablaContadores[i][0], 0);
    EXPECT_EQ(p.TablaContadores[i][1], 0);
  }

  EXPECT_EQ(s.MaxContadores, 54);
  EXPECT_EQ(s.PaginaContadores, 1);
  for (qint16 v : {s.IndiceFilaSC, s.IndiceFilaP, s.IndiceFilaLC, s.IndiceFilaLI, s.IndiceFilaV})
    EXPECT_EQ(v, 0);
  // The rest of the run-time state keeps its values.
  EXPECT_EQ(s.TotalContadores, 17);
  EXPECT_EQ(s.IdTecnico, 3);
  EXPECT_EQ(s.IdVUV, 44);
  EXPECT_TRUE(s.NuevoProyecto);
  EXPECT_TRUE(s.CopiarProyecto);
  EXPECT_TRUE(s.projecteinterior);
  EXPECT_EQ(s.ContadorActual, 9);
  EXPECT_EQ(s.IndiceModificacionV, 6);
  EXPECT_TRUE(s.AvisoCaidaTension);
  EXPECT_EQ(s.NumPagina, 2);
}

TEST_F(ResetTest, IndexOutsideAListFailsAndTouchesNothing) {
  struct Case {
    const char* what;
    std::function<void()> access;
  };
  // Each access sits in a lambda, so it runs inside the try block below and not while the table is
  // built.
  const Case cases[] = {
      {"position 54", [] { DatosProyecto.TablaContadores[54][0] = 1; }},
      {"position -1", [] { (void)DatosProyecto.TablaContadores[-1][0]; }},
      {"column 2", [] { DatosProyecto.TablaContadores[0][2] = 1; }},
      {"common-services row 4", [] { DatosProyecto.LongitudSC[4] = 1; }},
      {"car-park row 2", [] { DatosProyecto.DescripcioP[2] = "x"; }},
      {"commercial row 20", [] { DatosProyecto.WattsLC[20] = 1; }},
      {"industrial row 10", [] { DatosProyecto.IgaLI[10] = 1; }},
      {"dwelling row 40", [] { DatosProyecto.KwV[40] = 1; }},
  };
  for (const Case& c : cases) {
    try {
      c.access();
      // Reached just when the access did not throw; it records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << c.what << " did not fail";
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), SubscriptOutOfRange) << c.what;
    }
  }
  DatosProyecto.TablaContadores[53][1] = 39;  // the last position exists
  EXPECT_EQ(DatosProyecto.TablaContadores[53][1], 39);
  // The refused write to row 40 must not have landed in the row before it.
  EXPECT_EQ(DatosProyecto.KwV[39], 0);
}

}  // namespace
