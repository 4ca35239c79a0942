#pragma once

#include "../EditorFixture.h"
#include "app/MDIfrmMenu.h"
#include "editor/EditorWindows.h"
#include "editor/frmCarregaTotal.h"
#include "editor/frmMain.h"
#include "editor/frmTecnicos.h"
#include "editor/frmTitular.h"
#include "frame/AppState.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "platform/IniFile.h"
#include "store/DatosProyecto.h"
#include "support/Controls.h"
#include "support/StartedProgram.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTextEdit>
#include <QThread>

inline void unloadSequenceWindows() {
  FormInstance<frmTecnicos>::unload();
  FormInstance<frmTitular>::unload();
  FormInstance<frmMain>::unload();
  FormInstance<frmCarregaTotal>::unload();
  unloadEditorWindows();
  FormInstance<MDIfrmMenu>::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A program to start whose databases hold three technicians, three clients
// and the company, and a stand-in for the sibling program that writes the
// arguments it was started with into a file.
class SequenceTest : public StartedProgramTest {
 protected:
  // The started program with a stored two-dwelling project of 400/230 V in
  // memory, as the board's tests open it.
  void startOnATwoDwellingProject() {
    start();
    runState.NuevoProyecto = false;
    InicializarProyecto();
    DatosProyecto.maxvivendas = 2;
    runState.TotalContadores = 2;
    DatosProyecto.tensiolga = 400;
    DatosProyecto.tensioprincipal = QStringLiteral("400/230");
  }

  void SetUp() override {
    unloadSequenceWindows();
    CGPConDatos = IGMConDatos = TierraConDatos = false;

    Connection records("sequence-records");
    records.openSqlite(folder.recordsDatabase());
    const char* technicians[][6] = {
        {"1", "Ana", "Puig Soler", "B-1001", "B"},
        {"2", "  joan ", "ferrer", " E-2002 ", "E"},
        {"4", "Marta", "Vidal", "E-4004", "E"},
    };
    for (const auto& t : technicians)
      records.execute(
          "INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Carnet, Categoria) "
          "VALUES (?, ?, ?, ?, ?)",
          {QString(t[0]).toInt(), t[1], t[2], t[3], t[4]});
    records.execute(
        "INSERT INTO Clientes (IdCliente, Titular, Dni, Via, Direccion, Numero, Piso, Puerta, "
        "Poblacion, CodigoPostal, Provincia, Telefono, Email) VALUES "
        "(7, 'ROVIRA PAU', '12345678Z', 'Avenida', 'Major', '12', '1', '2', 'Reus', '43201', "
        "'Tarragona', ' 977 12-34.56 ', 'pau@rovira.cat'),"
        "(3, 'ALBA SL', 'B12345678', NULL, 'Nou', '3', '', '', 'Lleida', '25001', 'Lleida', "
        "'973000000', NULL),"
        "(9, 'CASA BUIDA', NULL, 'Ninguna', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    records.execute(
        "UPDATE Empresa SET Nombre = 'INSTAL·LACIONS SOLER', \"Compañia\" = "
        "'ELÈCTRICA DEL CAMP', Telefono = '977000111' WHERE IdEmpresa = 1");
    records.close();

    Connection local("sequence-local");
    local.openSqlite(folder.localDatabase());
    local.execute(
        "INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES "
        "('43201', 'Reus', 'REUS-43201', 'Tarragona'),"
        "('17800', 'Olot', 'OLOT-17800', 'Girona'),"
        "('17800', 'Sant Joan les Fonts', 'SANT JOAN-17800', 'Girona'),"
        "('00812', 'Poble Petit', 'POBLE PETIT-00812', 'Barcelona')");
    local.close();

    // The sibling program, in a folder whose name holds a blank.
    sibling = folder.file("sibling dir/Quisbel");
    folder.writeText("sibling dir/Quisbel",
                     "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");
    QFile::setPermissions(sibling, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EscribirIni(folder.file("vuv.ini"), "BASE DE DATOS", "RutaPelmor", sibling);
  }

  void TearDown() override { unloadSequenceWindows(); }

  // What the sibling program was started with: the argument count and each
  // argument, "|" after each, once it has written them all.  The shell
  // makes the file empty before it writes it, so the text counts once it
  // holds the count and as many arguments as that says.
  QString handBack() {
    const auto text = [this] { return QString::fromUtf8(folder.readText("sibling dir/args.txt")); };
    EXPECT_TRUE(waitUntil([&] { return complete(text()); }, "the sibling program's arguments"));
    return text();
  }
  // What the sibling program was started with so far, after a look of `ms`
  // milliseconds: empty when it was not started.
  QString handBack(int ms) {
    QElapsedTimer clock;
    clock.start();
    QString text;
    while (true) {
      text = QString::fromUtf8(folder.readText("sibling dir/args.txt"));
      if (complete(text) || clock.elapsed() >= ms) return text;
      QThread::msleep(20);
    }
  }
  static bool complete(const QString& text) {
    bool number = false;
    const int count = text.section(QLatin1Char('|'), 0, 0).toInt(&number);
    return number && text.endsWith(QLatin1Char('|')) && text.count(QLatin1Char('|')) >= count + 1;
  }

  static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  template <class T>
  static T* in(QWidget* window, const char* name) {
    return control<T>(window, QString::fromUtf8(name));
  }
  static void click(QWidget* window, const char* name) {
    in<QPushButton>(window, name)->click();
    settle();
  }

  QString sibling;
};
