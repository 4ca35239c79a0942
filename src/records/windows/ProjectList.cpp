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
  Lista->clear();
  Lista->setColumnCount(0);
  const Rows rows = Consulta();

  const int columns = int(std::size(kColumns));
  Lista->setColumnCount(columns);
  QStringList headers;
  for (const Column& c : kColumns) headers << QString::fromUtf8(c.header);
  Lista->setHeaderLabels(headers);
  for (int i = 0; i < columns; ++i) {
    Lista->setColumnWidth(i, WindowLayout::px(kColumns[i].widthTwips));
    Lista->headerItem()->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
  }
  if (rows.empty()) return;

  for (const Row& row : rows) {
    auto* item = new QTreeWidgetItem(Lista);
    item->setText(0, row.value(0).toString());
    const int fields = std::min(row.columnCount(), columns);
    for (int f = 1; f < fields; ++f) item->setText(f, cellText(f, row.value(f)));
    for (int i = 0; i < columns; ++i)
      item->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
  }
  Lista->clearSelection();
  Lista->setCurrentItem(nullptr);
}

void buscarProyectos(QTreeWidget* lista, const QString& texto) {
  Connection& local = ConexionLocal();
  registrarBusquedaTexto(local);
  // A null text would be bound as a missing value, which matches nothing.
  const QString typed = texto.isNull() ? QStringLiteral("") : texto;
  CargarListaProyectos([&] { return projectsWhoseOwnerHolds(local, typed); }, lista);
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
