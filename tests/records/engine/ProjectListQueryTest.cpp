// The project list's rows as the records engine reads them from a real local
// database: every stored project once, in number order, its site from the
// second table when it has one, and the owner's search literal and blind to
// case, accented letters included.

#include "frame/Connections.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "records/ProjectListQuery.h"
#include "records/TextSearch.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <QVariant>

namespace {

class ProjectListQuery : public ::testing::Test {
 protected:
  ProjectListQuery() { ConexionLocal().openSqlite(folder.localDatabase()); }

  static void addProject(int n, const QVariant& owner) {
    ConexionLocal().execute(
        QStringLiteral("INSERT INTO DadesVUV (idlga, nomtitular) VALUES (?, ?)"), {n, owner});
  }
  static void addSite(int n, const QString& label, const QString& street, const QString& town) {
    ConexionLocal().execute(
        QStringLiteral("INSERT INTO DadesVUV2 (idlga, projecteinterior, etiquetalga, direccioemp, "
                       "numemp, pisemp, portaemp, poblacioemp) VALUES (?, 1, ?, ?, '12', '3º', "
                       "'B', ?)"),
        {n, label, street, town});
  }

  // Each row as "number|interior|label|owner|street|number|floor|door|town",
  // a column without a value as "-".
  static QStringList rows(const QString& typed) {
    QStringList out;
    readProjectsWhoseOwnerHolds(typed, [&out](const TextRow& row) {
      QStringList cells;
      for (int i = 0; i < row.columnCount(); ++i)
        cells << (row.isNull(i) ? QStringLiteral("-") : QString::fromUtf8(row.utf8(i)));
      out << cells.join(QLatin1Char('|'));
    });
    return out;
  }
  static QStringList numbers(const QString& typed) {
    QStringList out;
    for (const QString& row : rows(typed)) out << row.section(QLatin1Char('|'), 0, 0);
    return out;
  }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
};

}  // namespace

TEST_F(ProjectListQuery, EveryProjectOnceInNumberOrderWithItsSiteWhenStored) {
  addProject(7, QStringLiteral("Comunidad Mar Blava"));
  addSite(7, QStringLiteral("Mar Blava"), QStringLiteral("Major"), QStringLiteral("Reus"));
  addProject(3, QVariant());  // no owner, no second row
  addProject(5, QStringLiteral("José Muñoz"));
  addSite(5, QStringLiteral("Torre"), QStringLiteral("Sant Joan"), QStringLiteral("Valls"));

  EXPECT_EQ(rows(QString()),
            (QStringList{"3|-|-|-|-|-|-|-|-", "5|1|Torre|José Muñoz|Sant Joan|12|3º|B|Valls",
                         "7|1|Mar Blava|Comunidad Mar Blava|Major|12|3º|B|Reus"}));
}

TEST_F(ProjectListQuery, TheOwnerSearchIsLiteralAndBlindToCase) {
  addProject(1, QStringLiteral("JOSÉ MUÑOZ"));
  addProject(2, QStringLiteral("Àngels Puig"));
  addProject(3, QStringLiteral("Obras 100% Reus"));
  addProject(4, QStringLiteral("Obras_Reus"));
  addProject(5, QStringLiteral("ObrasXReus"));
  addProject(6, QVariant());
  addProject(7, QString());

  struct Case {
    const char* typed;
    QStringList found;
  };
  const Case cases[] = {
      {"", {"1", "2", "3", "4", "5", "6", "7"}},
      {"muñoz", {"1"}},
      {"josé", {"1"}},
      {"jose\xCC\x81", {"1"}},  // the accent typed as a mark of its own
      {"jose", {}},             // an accent is a letter of its own
      {"àngels", {"2"}},
      {"ÀNGELS", {"2"}},
      {"100%", {"3"}},
      {"%", {"3"}},
      {"s_r", {"4"}},
      {"_", {"4"}},
      {"obras", {"3", "4", "5"}},
      {"'", {}},
      {"Reus'; DROP TABLE DadesVUV; --", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(numbers(QString::fromUtf8(c.typed)), c.found);
  }
  // The table is still there after the typed SQL.
  EXPECT_EQ(numbers(QString()).size(), 7);
}

TEST(TextSearch, FoldsCaseOfEveryLetterAndKeepsEverythingElse) {
  EXPECT_TRUE(containsFolded(QStringLiteral("INSTAL·LACIONS CAMP"), QStringLiteral("l·l")));
  EXPECT_TRUE(containsFolded(QStringLiteral("Ñandú"), QStringLiteral("ÑANDÚ")));
  EXPECT_TRUE(containsFolded(QStringLiteral("anything"), QString()));
  EXPECT_FALSE(containsFolded(QStringLiteral("Nandu"), QStringLiteral("ñandú")));
  EXPECT_FALSE(containsFolded(QStringLiteral("a.b"), QStringLiteral("a?b")));
  EXPECT_EQ(foldedForSearch(QStringLiteral("ÉS")), QStringLiteral("és"));
}

TEST_F(ProjectListQuery, AFailingQueryReachesTheCaller) {
  addProject(1, QStringLiteral("Puig"));
  ConexionLocal().execute(QStringLiteral("DROP TABLE DadesVUV2"));
  EXPECT_THROW(rows(QString()), AppError);
  EXPECT_THROW(rows(QStringLiteral("puig")), AppError);
}
