/*
 * Fills a fresh SQLite database with complete rows of invented projects and reads finished PDF
 * files back through poppler's command-line tools. Opening points the program's global local
 * connection and settings at the folder, so the code under test finds the rows without being
 * handed this object, and the object opened last is the one in effect. addProject and addSupply
 * lay the caller's columns over defaults and write through insertRow. addBranch builds on
 * addSupply and addMeter, numbering both by counting the rows already stored.
 */
#include "DocumentDatabase.h"

#include "frame/AppState.h"
#include "frame/Connections.h"
#include "platform/Database.h"
#include "store/DatosProyecto.h"
#include "support/Processes.h"

#include <QRegularExpression>

DocumentDatabase::DocumentDatabase()
    : own_(std::make_unique<TempProgramFolder>(TempProgramFolder::WithDatabases)) {
  open(*own_);
}

DocumentDatabase::DocumentDatabase(const TempProgramFolder& folder) { open(folder); }

// Keeps only a pointer to the folder, which is why a folder passed in must outlive this object.
// The connection string keeps the Jet form although the connection itself is opened as SQLite on
// the same file.
void DocumentDatabase::open(const TempProgramFolder& folder) {
  folder_ = &folder;
  resetProjectState();
  ConexionLocal().openSqlite(folder.localDatabase());
  appSettings().RutaBaseDatosLocal = folder.localDatabase();
  appSettings().CadenaConexionLocal =
      QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + folder.localDatabase();
}

// The body runs before own_ is destroyed, so the project state is reset while an owned folder
// still exists.
DocumentDatabase::~DocumentDatabase() { resetProjectState(); }

namespace {
// Names, marks and values are gathered in one pass over the map, so the nth mark always belongs to
// the nth column. Values are bound, so quotes or accents in them need no escaping, while the table
// name goes into the SQL as it is.
void insertRow(const QString& table, const QVariantMap& values) {
  QStringList columns, marks;
  QVariantList bound;
  for (auto it = values.begin(); it != values.end(); ++it) {
    columns << QStringLiteral("\"%1\"").arg(it.key());
    marks << QStringLiteral("?");
    bound << it.value();
  }
  ConexionLocal().execute(
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
          .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
      bound);
}

// A key in `over` replaces the default or adds a column. Keys are compared with their case, so a
// column must be spelled as in the defaults to replace one. A null QVariant is kept and bound as
// it is.
QVariantMap merged(QVariantMap base, const QVariantMap& over) {
  for (auto it = over.begin(); it != over.end(); ++it) base[it.key()] = it.value();
  return base;
}
}  // namespace

// `kind` indexes the array directly and must be within 1..5; the empty first entry only makes the
// classes count from 1. supplySuffix follows the same order.
QString supplyTable(int kind) {
  static const char* tables[] = {
      "", "ServeisComuns", "Parking", "LocalComercial", "LocalIndustrial", "Vivenda"};
  return QLatin1String(tables[kind]);
}

QString supplySuffix(int kind) {
  static const char* suffixes[] = {"", "SC", "P", "LC", "LI", "V"};
  return QLatin1String(suffixes[kind]);
}

// The defaults agree with one another where one follows from others: momenttotal is potenciatotal
// times longituttotal, 123.456 x 18 = 2222.208. A test that replaces one of them may have to
// replace the rest.
void DocumentDatabase::addProject(int n, const QVariantMap& general, const QVariantMap& second) {
  insertRow(QStringLiteral("DadesVUV"),
            merged({{"idlga", n},
                    {"nomtitular", "Comunidad de Propietarios Mar Blava"},
                    {"dnititular", "H12345678"},
                    {"fechalga", "17/12/26"},
                    {"numcarnet", "T-4411"},
                    {"tensiolga", 400},
                    {"tensioprincipal", "400/230"},
                    {"cgpinbase", 250},
                    {"cgpincartiux", 200},
                    {"cgpesquema", 9},
                    {"igmin", 250},
                    {"terra", 16},
                    {"valormedicion", 12},
                    {"caigudatensiolga", 0.5},
                    {"potenciatotal", 123.456},
                    {"intensitattotal", 178.204},
                    {"secciototal", "4x95"},
                    {"longituttotal", 18},
                    {"momenttotal", 2222.208},
                    {"caigudaparcialtotal", 0.456},
                    {"diametretubtotal", 140},
                    {"tipuscabletotal", "RZ1-K (AS) 0,6/1 kV Cu"},
                    {"tensionominalaillamenttotal", 1000},
                    {"sensetubprotectortotal", 0},
                    {"encastattotal", 140},
                    {"senseencastattotal", 0},
                    {"conducteenterrattotal", 0.0},
                    {"aillamentinstalaciototal", 2},
                    {"conducteneutretotal", 50},
                    {"conducteprotectotal", 50},
                    {"caractedifici", "Edificio de viviendas"}},
                   general));
  // A key "-none-" in `second`, whatever its value, leaves the project with its DadesVUV row
  // alone.
  if (second.contains(QStringLiteral("-none-"))) return;
  insertRow(QStringLiteral("DadesVUV2"), merged({{"idlga", n},
                                                 {"viaemp", "C/"},
                                                 {"direccioemp", "Major"},
                                                 {"numemp", "12"},
                                                 {"poblacioemp", "Reus"},
                                                 {"nomtecnic", "Marta"},
                                                 {"cognomstecnic", "Puig Ferrer"},
                                                 {"nomempre", "Instal·lacions Camp SL"},
                                                 {"etiquetalga", "Mar Blava"},
                                                 {"cosinusfilga", QVariant()}},
                                                second));
}

void DocumentDatabase::addSupply(int n, int kind, int sub, const QVariantMap& values) {
  const QString s = supplySuffix(kind);
  QVariantMap row{{"idlga", n}, {"SubTipoContador", sub}};
  // Adds the class suffix to a column stem: for kind 2, "Watts" becomes "WattsP".
  auto put = [&](const char* stem, const QVariant& v) { row[QLatin1String(stem) + s] = v; };
  put("Descripcio", QStringLiteral("%1 %2").arg(supplyTable(kind)).arg(sub + 1));
  // Class 5 alone has the power in kilowatts as well, and the two must agree: 9.2 and 9200.
  if (kind == 5) {
    row[QStringLiteral("KwV")] = 9.2;
    put("Watts", 9200.0);
  } else {
    put("Watts", 5750.0);
  }
  if (kind == 2 || kind == 3 || kind == 4) put("Metros", 80);
  put("Ampers", 25.0);
  put("Iga", 40);
  put("Seccio", "2x16+16");
  // Class 1 names this column without the leading M: "TipusSC", but "MTipusV" for class 5.
  put(kind == 1 ? "Tipus" : "MTipus", "Monofásica");
  put("TensioLinia", 230);
  put("Longitud", 20);
  put("MomentKW", 184.0);
  put("CParcial", 0.52);
  put("TipusCable", "H07Z1-K (AS)");
  put("TensioNominal", 750);
  put("SenseTub", "NO");
  put("Aillament", 1);
  put("Encastat", 32);
  put("SenseEncastat", 0);
  put("ConEnterrat", 0);
  put("ConNeutre", 16);
  put("ConProtec", 16);
  put("Disjuntor", "40 A / 30 mA");
  put("Comentari", "");
  // Applied last so that the caller's values win. The keys are full column names, suffix included,
  // since put is not used here.
  for (auto it = values.begin(); it != values.end(); ++it) row[it.key()] = it.value();
  insertRow(supplyTable(kind), row);
}

void DocumentDatabase::addMeter(int n, int idContador, int kind, int sub) {
  insertRow(
      QStringLiteral("Contador"),
      {{"idlga", n}, {"IdContador", idContador}, {"TipoContador", kind}, {"SubTipoContador", sub}});
}

// The count is the next free position as long as the project's meters are numbered from 0 without
// gaps: with 0, 1 and 2 stored it gives 3.
int DocumentDatabase::nextPosition(int n) const {
  return ConexionLocal()
      .scalar(QStringLiteral("SELECT COUNT(*) FROM Contador WHERE idlga = ?"), {n})
      .toInt();
}

// `sub` is counted before the supply is inserted, so a project's first branch of a class gets 0
// and its third gets 2. The meter receives the same kind and sub, which is what ties the two rows
// together.
void DocumentDatabase::addBranch(int n, int kind, const QVariantMap& values) {
  const int sub =
      ConexionLocal()
          .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idlga = ?").arg(supplyTable(kind)),
                  {n})
          .toInt();
  addSupply(n, kind, sub, values);
  addMeter(n, nextPosition(n), kind, sub);
}

// Picks two lines out of pdfinfo's output by their prefixes, 6 and 10 characters long. When a line
// is absent its field keeps the default, 0 pages or an empty size.
PdfFacts pdfFacts(const QString& path) {
  PdfFacts facts;
  const QString info = outputOf(QStringLiteral("pdfinfo"), {path});
  for (const QString& line : info.split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral("Pages:"))) facts.pages = line.mid(6).trimmed().toInt();
    if (line.startsWith(QStringLiteral("Page size:"))) facts.pageSize = line.mid(10).trimmed();
  }
  return facts;
}

QString pdfText(const QString& path, int page) {
  QStringList args;
  // The same number as first and last page limits pdftotext to that page; the "-" after the path
  // sends the text to standard output.
  if (page > 0)
    args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
         << QString::number(page);
  args << path << QStringLiteral("-");
  return outputOf(QStringLiteral("pdftotext"), args);
}

// Runs pdftotext once for each page. "Página 3 de 7" gives "3/7", and a page without that text
// gives "?", so the list keeps one entry per page.
QStringList pageNumbers(const QString& path) {
  QStringList out;
  const int pages = pdfFacts(path).pages;
  static const QRegularExpression re(QStringLiteral("Página (\\d+) de (\\d+)"));
  for (int i = 1; i <= pages; ++i) {
    const auto m = re.match(pdfText(path, i));
    out << (m.hasMatch() ? m.captured(1) + QLatin1Char('/') + m.captured(2) : QStringLiteral("?"));
  }
  return out;
}
