// The general data window and the meter board are kept between openings:
// a project opened after another shows exactly what a newly built window
// shows for it, nothing of the first project and nothing the user did then.

#include "EditorFixture.h"
#include "editor/frmMain.h"
#include "frame/windows/FilledBackground.h"
#include "support/TempProgramFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QStringList>

#include <cstdlib>

namespace {

QString colours(const QWidget* w) {
  const QPalette& p = w->palette();
  QStringList out;
  for (QPalette::ColorRole role :
       {QPalette::Button, QPalette::Base, QPalette::Text, QPalette::Window})
    out << p.color(role).name();
  return out.join(QLatin1Char(','));
}

// Everything a user can see or meet in a window, one line per control in the
// order they were built.
QStringList snapshot(QWidget* window) {
  QStringList lines;
  lines << QStringLiteral("window enabled=%1 title=%2 size=%3x%4 focus=%5 colours=%6")
               .arg(window->isEnabled())
               .arg(window->windowTitle())
               .arg(window->width())
               .arg(window->height())
               .arg(window->focusWidget() ? window->focusWidget()->objectName() : QString())
               .arg(colours(window));
  const QList<QWidget*> children = window->findChildren<QWidget*>();
  for (int i = 0; i < children.size(); ++i) {
    QWidget* w = children[i];
    QString line =
        QStringLiteral("%1 %2 %3 visible=%4 enabled=%5 colours=%6 fill=%7%8 cursor=%9 tip=%10")
            .arg(i)
            .arg(QLatin1String(w->metaObject()->className()))
            .arg(w->objectName())
            .arg(w->isVisibleTo(window))
            .arg(w->isEnabled())
            .arg(colours(w))
            .arg(w->autoFillBackground())
            .arg(hasFilledBackground(w))
            .arg(w->cursor().shape())
            .arg(w->toolTip());
    if (auto* l = qobject_cast<QLabel*>(w))
      line += QStringLiteral(" text=%1 picture=%2").arg(l->text()).arg(!l->pixmap().isNull());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      line += QStringLiteral(" text=%1 checked=%2 down=%3")
                  .arg(b->text())
                  .arg(b->isChecked())
                  .arg(b->isDown());
    if (auto* e = qobject_cast<QLineEdit*>(w))
      line += QStringLiteral(" text=%1 cursor=%2 selected=%3 modified=%4 undo=%5")
                  .arg(e->text())
                  .arg(e->cursorPosition())
                  .arg(e->selectedText())
                  .arg(e->isModified())
                  .arg(e->isUndoAvailable());
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      QStringList items;
      for (int k = 0; k < c->count(); ++k) items << c->itemText(k);
      line += QStringLiteral(" items=%1 index=%2 text=%3")
                  .arg(items.join(QLatin1Char('|')))
                  .arg(c->currentIndex())
                  .arg(c->currentText());
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) line += QStringLiteral(" title=") + g->title();
    lines << line;
  }
  return lines;
}

// Where a window stands: centred again, not where the user left it.  A
// window shown before is placed by its frame, a new one by its client area:
// they may differ by the frame's width.
void expectSamePlace(const QWidget* shown, const QRect& fresh) {
  EXPECT_LE(std::abs(shown->geometry().x() - fresh.x()), 4) << shown->objectName().toStdString();
  EXPECT_LE(std::abs(shown->geometry().y() - fresh.y()), 4) << shown->objectName().toStdString();
}

void expectSame(const QStringList& shown, const QStringList& fresh) {
  ASSERT_EQ(shown.size(), fresh.size()) << "another set of controls";
  for (int i = 0; i < shown.size(); ++i)
    EXPECT_EQ(shown[i].toStdString(), fresh[i].toStdString()) << "line " << i;
}

// A project in memory, as its load leaves it.
struct Project {
  const char* name;
  bool simple;  // projecteinterior
  bool isNew;
  int dwellings;
  int completeDwellings;
  const char* logo1;
  const char* logo2;
};

class KeptWindowsTest : public EditorTest {
 protected:
  TempProgramFolder folder;

  void SetUp() override {
    EditorTest::SetUp();
    QDir::setCurrent(folder.path());
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(folder.file("logo.png"));
    dropKeptWindows();
  }
  void TearDown() override {
    unloadGeneralData();
    EditorTest::TearDown();
    dropKeptWindows();
  }
  static void unloadGeneralData() {
    FormInstance<frmMain>::unload();
    settle();
  }
  // Destroys the windows kept, so that the next opening builds them anew.
  static void dropKeptWindows() {
    delete FormInstance<frmMain>::ifKept();
    delete FormInstance<frmVuvInicial>::ifKept();
    settle();
  }

  void load(const Project& p) {
    resetProjectState();
    runState.NuevoProyecto = p.isNew;
    runState.generalDataShown = false;
    runState.projecteinterior = p.simple;
    DatosProyecto.etiquetalga = QString::fromUtf8(p.name);
    DatosProyecto.caractedifici = QStringLiteral("Uso ") + QString::fromUtf8(p.name);
    DatosProyecto.tipuscontadors = QStringLiteral("Tipo ") + QString::fromUtf8(p.name);
    DatosProyecto.caigudatensiolga = p.simple ? 0 : 0.5;
    DatosProyecto.numplantes = static_cast<qint16>(p.dwellings / 4);
    configure(p.simple ? 0 : 1, 0, 0, 0, static_cast<qint16>(p.dwellings));
    for (int i = 0; i < p.completeDwellings; ++i)
      dwelling(i, i, QStringLiteral("%1 vivienda %2").arg(QString::fromUtf8(p.name)).arg(i + 1));
    appSettings().RutaLogo1 = QString::fromUtf8(p.logo1);
    appSettings().RutaLogo2 = QString::fromUtf8(p.logo2);
    appSettings().RutaLogo3 = QString();
    appSettings().EnlaceLogo1 = QStringLiteral("http://www.example.es");
  }

  // Opens the project's board and, from its "CARGA TOTAL", its general data.
  std::pair<frmVuvInicial*, frmMain*> open() {
    frmVuvInicial& b = openBoard();
    control<QPushButton>(&b, QStringLiteral("cmdCarregaTotal"))->click();
    frmMain* m = FormInstance<frmMain>::ifLoaded();
    EXPECT_NE(m, nullptr);
    QApplication::processEvents();
    return {&b, m};
  }

  // What the user may leave behind: typed texts, a list choice, a class
  // checked, the focus moved, the board's page turned, a logo hovered, a
  // window moved; then "Cancelar" on both windows.
  void useAndCancel(frmVuvInicial* b, frmMain* m) {
    auto* label = control<QLineEdit>(m, QStringLiteral("txtEtiqueta"));
    label->setFocus();
    label->selectAll();
    label->insert(QStringLiteral("tecleado"));
    control<QLineEdit>(m, QStringLiteral("txtNumViviendas"))->setText(QStringLiteral("40"));
    control<QComboBox>(m, QStringLiteral("cboSituaContadores"))->setCurrentIndex(2);
    control<QRadioButton>(m, QStringLiteral("Option6"))->click();
    m->move(m->pos() + QPoint(37, 23));
    control<QPushButton>(m, QStringLiteral("cmdCancelar"))->click();
    settle();
    ASSERT_FALSE(FormInstance<frmMain>::loaded());

    if (QPushButton* up = control<QPushButton>(b, QStringLiteral("cmdUp")); up->isVisibleTo(b))
      up->click();
    b->Imagen_MouseMove(0);
    control<QPushButton>(b, QStringLiteral("cmdIGM"))->setFocus();
    b->move(b->pos() + QPoint(-41, 17));
    boxes.queue(Msg::Yes);
    control<QPushButton>(b, QStringLiteral("cmdCancelar"))->click();
    settle();
    ASSERT_FALSE(FormInstance<frmVuvInicial>::loaded());
  }
};

TEST_F(KeptWindowsTest, ASecondProjectShowsAsInNewWindowsAfterTheFirstWasCancelled) {
  const Project first{"Primero", true, false, 30, 25, "logo.png", ""};
  const Project second{"Segundo", false, false, 3, 2, "", "logo.png"};
  const Project newSimple{"", true, true, 0, 0, "", ""};
  const struct {
    const char* name;
    Project a, b;
  } cases[] = {{"simple modified, then full modified", first, second},
               {"full modified, then simple modified", second, first},
               {"simple modified, then a new simple project", first, newSimple}};

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // As a program that has just started shows project B.
    dropKeptWindows();
    load(c.b);
    auto [freshBoard, freshMain] = open();
    const QStringList boardFresh = snapshot(freshBoard);
    const QStringList mainFresh = snapshot(freshMain);
    const auto boardFreshState = freshBoard->model().positions;
    const QRect boardFreshPlace = freshBoard->geometry();
    const QRect mainFreshPlace = freshMain->geometry();
    unloadGeneralData();
    FormInstance<frmVuvInicial>::unload();
    dropKeptWindows();

    // Project A opened, used and cancelled; then project B.
    load(c.a);
    auto [boardA, mainA] = open();
    useAndCancel(boardA, mainA);
    ASSERT_EQ(FormInstance<frmVuvInicial>::ifKept(), boardA) << "the board is kept";
    ASSERT_EQ(FormInstance<frmMain>::ifKept(), mainA) << "the general data window is kept";
    EXPECT_FALSE(boardA->isVisible());
    EXPECT_FALSE(mainA->isVisible());

    boxes.shown.clear();
    load(c.b);
    auto [board, general] = open();
    EXPECT_EQ(board, boardA) << "the kept board is shown again";
    EXPECT_EQ(general, mainA) << "the kept general data window is shown again";
    EXPECT_TRUE(boxes.shown.empty());
    expectSame(snapshot(board), boardFresh);
    expectSame(snapshot(general), mainFresh);
    expectSamePlace(board, boardFreshPlace);
    expectSamePlace(general, mainFreshPlace);
    EXPECT_EQ(board->model().positions.size(), boardFreshState.size());
    for (std::size_t i = 0; i < boardFreshState.size(); ++i) {
      EXPECT_EQ(board->model().positions[i].label, boardFreshState[i].label) << i;
      EXPECT_EQ(board->model().positions[i].boardState, boardFreshState[i].boardState) << i;
      EXPECT_EQ(board->model().positions[i].enabled, boardFreshState[i].enabled) << i;
    }
    // Nothing of A's texts.
    EXPECT_EQ(control<QLineEdit>(general, QStringLiteral("txtEtiqueta"))->text(),
              QString::fromUtf8(c.b.name));
    EXPECT_FALSE(snapshot(general).join('\n').contains(QStringLiteral("tecleado")));
    if (*c.a.name) {
      EXPECT_FALSE(snapshot(board).join('\n').contains(QString::fromUtf8(c.a.name)));
    }
    unloadGeneralData();
    FormInstance<frmVuvInicial>::unload();
  }
}

// The general data window accepted, then opened again for the next project:
// its lists hold their items once, and the board kept after a close by the
// total-load path ("Finalizar") is as new as well.
TEST_F(KeptWindowsTest, TheListsAreFilledOnceAtEveryOpening) {
  const Project p{"Lista", false, false, 3, 3, "", ""};
  for (int opening = 0; opening < 3; ++opening) {
    SCOPED_TRACE(opening);
    load(p);
    auto [board, general] = open();
    auto* list = control<QComboBox>(general, QStringLiteral("cboTipoAcometida"));
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), "");
    control<QPushButton>(general, QStringLiteral("cmdAceptar"))->click();
    settle();
    EXPECT_FALSE(FormInstance<frmMain>::loaded());
    EXPECT_TRUE(board->isEnabled());
    board->Cerrar();
    settle();
  }
}

}  // namespace
