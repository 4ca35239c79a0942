// Each table of the records database that the program uses is checked at the
// start: a records file lacking one is named with the table it lacks and left
// untouched, instead of failing later in the middle of an action.

#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "frame/Connections.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

class RecordsTablesCheck : public StartedProgramTest {};

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

TEST_F(RecordsTablesCheck, ARecordsFileLackingOneTableIsRefusedUntouched) {
  const QString path = folder.recordsDatabase();
  const QString fresh = folder.file(QStringLiteral("fresh-records.mdb"));
  ASSERT_TRUE(QFile::copy(path, fresh));
  for (const char* table :
       {"Empresa", "Tecnicos", "Clientes", "Poblaciones", "AsignacionesVUV", "CabeceraProyecto2"}) {
    SCOPED_TRACE(table);
    boxes.shown.clear();
    ConexionPelmor().close();
    FormInstance<MDIfrmMenu>::unload();
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(fresh, path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
      Connection maker(QStringLiteral("maker"));
      maker.openSqlite(path);
      maker.execute(QStringLiteral("DROP TABLE %1").arg(QString::fromUtf8(table)));
    }
    const QByteArray before = bytesOf(path);

    ASSERT_TRUE(IniciarAplicacion());
    EXPECT_TRUE(FormInstance<MDIfrmMenu>::get().isVisible());
    ASSERT_EQ(boxes.shown.size(), 1u);
    const QString text = boxes.shown[0].text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("le falta la tabla %1,").arg(QString::fromUtf8(table))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ni modificado"))) << text.toStdString();
    EXPECT_FALSE(ConexionPelmor().isOpen());
    FormInstance<MDIfrmMenu>::unload();
    EXPECT_EQ(bytesOf(path), before);
  }
}

}  // namespace
