#include "records/windows/ProjectList.h"

#include "frame/AppState.h"
#include "frame/windows/MainWindow.h"
#include "frame/windows/WindowLayout.h"
#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "records/ProjectListQuery.h"
#include "records/TextSearch.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <vector>

namespace {
struct Column {
  const char* header;
  int widthTwips;
  Qt::Alignment alignment;
};

const Column kColumns[] = {
    {"ID", 600, Qt::AlignLeft},         {"Tipo", 500, Qt::AlignHCenter},
    {"Etiqueta", 1500, Qt::AlignLeft},  {"Cliente", 3000, Qt::AlignLeft},
    {"Dirección", 3000, Qt::AlignLeft}, {"Núm", 600, Qt::AlignRight},
    {"Piso", 600, Qt::AlignRight},      {"Puerta", 600, Qt::AlignRight},
    {"Población", 2500, Qt::AlignLeft},
};

QString cellText(int field, const QVariant& value) {
  if (value.isNull() || value.toString().trimmed().isEmpty()) return QStringLiteral(" ");
  if (field == 1) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && number == 1 ? QStringLiteral("S") : QStringLiteral("R");
  }
  return value.toString();
}

constexpr int kColumnCount = int(std::size(kColumns));

// The alignment of every cell of a column, as a cell holds it.
const QVariant& cellAlignment(int column) {
  static const std::vector<QVariant> alignments = [] {
    QTreeWidgetItem sample;
    std::vector<QVariant> held;
    for (int i = 0; i < kColumnCount; ++i) {
      sample.setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
      held.push_back(sample.data(i, Qt::TextAlignmentRole));
    }
    return held;
  }();
  return alignments[std::size_t(column)];
}

// A row of the list: its texts, and the alignments of its columns shared by
// all rows instead of held by each cell.
class ProjectItem : public QTreeWidgetItem {
 public:
  explicit ProjectItem(const QStringList& texts) : QTreeWidgetItem(texts) {}
  QVariant data(int column, int role) const override {
    if (role == Qt::TextAlignmentRole && column >= 0 && column < kColumnCount)
      return cellAlignment(column);
    return QTreeWidgetItem::data(column, role);
  }
};

// The projects as read at the list's opening, kept by the list: every row's
// item and its owner's name folded for the search.  The rows that the search
// leaves out are out of the list, held here until the list goes.
class LoadedProjects : public QObject {
 public:
  struct Entry {
    QTreeWidgetItem* item;
    QString foldedOwner;
    bool shown;
  };

  explicit LoadedProjects(QTreeWidget* list) : QObject(list) {
    setObjectName(QStringLiteral("LoadedProjects"));
  }
  ~LoadedProjects() override { forget(); }
  LoadedProjects(const LoadedProjects&) = delete;
  LoadedProjects& operator=(const LoadedProjects&) = delete;

  static LoadedProjects* of(const QTreeWidget* list) {
    return list->findChild<LoadedProjects*>(QStringLiteral("LoadedProjects"),
                                            Qt::FindDirectChildrenOnly);
  }

  // Lets go the rows out of the list (those in it go with the list's own).
  void forget() {
    for (const Entry& e : entries)
      if (!e.shown) delete e.item;
    entries.clear();
    loaded = false;
  }

  std::vector<Entry> entries;
  bool loaded = false;
};

void setHeaders(QTreeWidget* Lista) {
  QStringList headers;
  for (const Column& c : kColumns) headers << QString::fromUtf8(c.header);
  Lista->setColumnCount(kColumnCount);
  Lista->setHeaderLabels(headers);
  for (int i = 0; i < kColumnCount; ++i)
    Lista->headerItem()->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
}

void setColumnWidths(QTreeWidget* Lista) {
  for (int i = 0; i < kColumnCount; ++i)
    Lista->setColumnWidth(i, WindowLayout::px(kColumns[i].widthTwips));
}

// Shows the loaded rows whose owner holds the folded text, in their order,
// none selected.
void showOwnersHolding(QTreeWidget* Lista, LoadedProjects& loaded, const QString& wanted) {
  Lista->clearSelection();
  Lista->setCurrentItem(nullptr);
  bool same = true;
  QList<QTreeWidgetItem*> shown;
  std::vector<bool> show(loaded.entries.size());
  for (std::size_t i = 0; i < loaded.entries.size(); ++i) {
    const LoadedProjects::Entry& e = loaded.entries[i];
    show[i] = e.foldedOwner.contains(wanted);
    if (show[i]) shown << e.item;
    if (show[i] != e.shown) same = false;
  }
  setColumnWidths(Lista);
  if (same) return;
  // Out and back in at once: two changes of the list, whatever the count.
  Lista->invisibleRootItem()->takeChildren();
  for (LoadedProjects::Entry& e : loaded.entries) e.shown = false;
  Lista->addTopLevelItems(shown);
  for (std::size_t i = 0; i < loaded.entries.size(); ++i) loaded.entries[i].shown = show[i];
  Lista->clearSelection();
  Lista->setCurrentItem(nullptr);
}
}  // namespace

void openProjectListWindow(const std::function<QWidget&()>& load) {
  try {
    QWidget& window = load();
    window.show();
    window.raise();
    window.activateWindow();
  } catch (const std::exception& e) {
    showStandardError(AppError::from(e), MainWindow::caption(kProgramTitle));
  }
}

QLabel* addProjectListLabel(QWidget* window, const QString& name, const QString& text, int left,
                            int top, int width, int height, double points, bool bold) {
  auto* label = new QLabel(text, window);
  label->setObjectName(name);
  label->setFont(WindowLayout::font(points, bold));
  label->setGeometry(WindowLayout::rect(left, top, width, height));
  return label;
}

QPushButton* addProjectListButton(QWidget* window, const QString& name, const QString& text,
                                  int left) {
  auto* button = new QPushButton(text, window);
  button->setObjectName(name);
  button->setFont(WindowLayout::font(12, true));
  button->setGeometry(WindowLayout::rect(left, 5880, 1800, 840));
  return button;
}

QLineEdit* addProjectListCopies(QWidget* window, int left, int top) {
  auto* copies = new QLineEdit(window);
  copies->setObjectName(QStringLiteral("txtCopias"));
  copies->setFont(WindowLayout::font(9.75));
  copies->setAlignment(Qt::AlignCenter);
  copies->setMaxLength(3);
  copies->setGeometry(WindowLayout::rect(left, top, 570, 360));
  return copies;
}

ProjectListControls addProjectListControls(QWidget* window, const QString& legendName) {
  ProjectListControls controls{};
  controls.searchLabel =
      addProjectListLabel(window, QStringLiteral("Label3"), QStringLiteral("Buscar un Proyecto"),
                          240, 165, 2055, 375, 12);
  controls.search = new QLineEdit(window);
  controls.search->setObjectName(QStringLiteral("txtBusqueda"));
  controls.search->setFont(WindowLayout::font(14.25));
  controls.search->setGeometry(WindowLayout::rect(2400, 120, 9015, 465));

  controls.list = new QTreeWidget(window);
  controls.list->setObjectName(QStringLiteral("ListView1"));
  controls.list->setGeometry(WindowLayout::rect(120, 720, 11295, 4215));
  prepararListaProyectos(controls.list);

  controls.kindLegend =
      addProjectListLabel(window, legendName, QStringLiteral("(Tipo:  S = Sencillo  R = Reforma)"),
                          240, 5040, 2175, 255, 6.75);
  return controls;
}

void prepararListaProyectos(QTreeWidget* lista) {
  lista->setRootIsDecorated(false);
  lista->setItemsExpandable(false);
  lista->setUniformRowHeights(true);
  lista->setAllColumnsShowFocus(true);
  lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lista->setSelectionBehavior(QAbstractItemView::SelectRows);
  lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lista->setSortingEnabled(false);
  lista->header()->setSectionsClickable(false);
  lista->header()->setStretchLastSection(false);
}

void CargarListaProyectos(const std::function<Rows()>& Consulta, QTreeWidget* Lista) {
  LoadedProjects* loaded = LoadedProjects::of(Lista);
  if (loaded == nullptr) loaded = new LoadedProjects(Lista);
  loaded->forget();
  Lista->clear();
  Lista->setColumnCount(0);
  const Rows rows = Consulta();

  setHeaders(Lista);
  setColumnWidths(Lista);
  loaded->loaded = true;
  if (rows.empty()) return;

  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(rows.size()));
  loaded->entries.reserve(rows.size());
  for (const Row& row : rows) {
    const int fields = std::min(row.columnCount(), kColumnCount);
    QStringList texts;
    texts.reserve(fields);
    texts << row.value(0).toString();
    for (int f = 1; f < fields; ++f) texts << cellText(f, row.value(f));
    auto* item = new ProjectItem(texts);
    // The fourth field is the owner's name; one without a value is searched
    // as an empty name.
    const QString owner = row.columnCount() > 3 ? row.value(3).toString() : QString();
    loaded->entries.push_back({item, foldedForSearch(owner), true});
    items << item;
  }
  Lista->addTopLevelItems(items);
  Lista->clearSelection();
  Lista->setCurrentItem(nullptr);
}

void buscarProyectos(QTreeWidget* lista, const QString& texto) {
  // The projects are read once, at the list's first search; later searches
  // pick from them.
  LoadedProjects* loaded = LoadedProjects::of(lista);
  if (loaded == nullptr || !loaded->loaded) {
    Connection& local = ConexionLocal();
    registrarBusquedaTexto(local);
    CargarListaProyectos([&] { return projectsWhoseOwnerHolds(local, QStringLiteral("")); }, lista);
    loaded = LoadedProjects::of(lista);
  }
  showOwnersHolding(lista, *loaded, foldedForSearch(texto));
}

QVector<int16_t> proyectosSeleccionados(const QTreeWidget* lista) {
  QVector<int16_t> numbers;
  for (int i = 0; i < lista->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lista->topLevelItem(i);
    if (item->isSelected()) numbers << NumberText::toWhole16(item->text(0));
  }
  return numbers;
}

int filasSeleccionadas(const QTreeWidget* lista) {
  int count = 0;
  for (int i = 0; i < lista->topLevelItemCount(); ++i)
    if (lista->topLevelItem(i)->isSelected()) ++count;
  return count;
}
