/*
 * Checks the services that look for files, run other programs and find system folders. Small shell
 * scripts written into a temporary folder stand for the programs; they leave their argument in a
 * file, which the test reads once the call returns. That works only because the call waits for the
 * program to end.
 */
#include "frame/SystemServices.h"
#include "platform/AppError.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace {

// Adds the shell line and the owner's execute right, without which the script could not be started
// by name.
void writeScript(const TempProgramFolder& folder, const QString& name, const QByteArray& body) {
  folder.writeText(name, "#!/bin/sh\n" + body);
  QFile::setPermissions(folder.file(name),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(SystemServices, ExisteFichero) {
  TempProgramFolder folder;
  folder.writeText("a.pdf", "x");
  folder.writeText(".oculto", "x");
  QDir(folder.path()).mkpath("carpeta");
  QDir(folder.path()).mkpath("vacia/sub");
  folder.writeText("carpeta/uno.txt", "x");

  EXPECT_TRUE(ExisteFichero(folder.file("a.pdf")));
  EXPECT_FALSE(ExisteFichero(folder.file("b.pdf")));
  EXPECT_FALSE(ExisteFichero(folder.file("carpeta")));  // a folder is absent
  EXPECT_FALSE(ExisteFichero(folder.file(".oculto")));  // a hidden file is absent
  EXPECT_FALSE(ExisteFichero("/no/such/drive/x.pdf"));
  EXPECT_FALSE(ExisteFichero(""));
  // A pattern in the last part of the path.
  EXPECT_TRUE(ExisteFichero(folder.file("carpeta/*.*")));
  // A pattern counts files only, so a folder holding nothing but a subfolder gives no match.
  EXPECT_FALSE(ExisteFichero(folder.file("vacia/*.*")));  // only a subfolder
  EXPECT_FALSE(ExisteFichero(folder.file("nada/*.*")));
}

TEST(SystemServices, EjecutarYEsperarWaitsForTheProgram) {
  TempProgramFolder folder;
  EXPECT_THROW(EjecutarYEsperar("no-such-program", Estilo::Oculto), AppError);

  writeScript(folder, "lento", "sleep 1\necho \"$1\" > salida.txt\n");
  QElapsedTimer timer;
  timer.start();
  EXPECT_NO_THROW(EjecutarYEsperar("lento \"dos palabras\"", Estilo::Normal));
  // The script sleeps for one second; 900 ms leaves room for timer differences and still fails a
  // call that does not wait.
  EXPECT_GE(timer.elapsed(), 900);
  // The quotes keep both words in one argument. The script prints only its first, so a split would
  // leave "dos".
  EXPECT_EQ(folder.readText("salida.txt"), "dos palabras\n");
  EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath());

  // Arguments are never read by a shell.
  EXPECT_NO_THROW(EjecutarYEsperar("lento", {"$(touch hecho); `touch hecho`"}, Estilo::Oculto));
  // Had a shell read the argument, touch would have created this file in the current folder.
  EXPECT_FALSE(QFile::exists(folder.file("hecho")));
  EXPECT_EQ(folder.readText("salida.txt"), "$(touch hecho); `touch hecho`\n");
}

TEST(SystemServices, ObtenerCarpetaEspecial) {
  const QString system = ObtenerCarpetaEspecial(CarpetaEspecial::Sistema);
  EXPECT_FALSE(system.isEmpty());
  EXPECT_TRUE(QDir(system).exists());
  // An unknown folder number gives an empty text and no exception.
  EXPECT_EQ(ObtenerCarpetaEspecial(9999), "");
}

}  // namespace
