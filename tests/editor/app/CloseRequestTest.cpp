// A close request that reaches a window of the board from outside (the
// window manager's close, Alt+F4, a close() call) ends the window as its
// "Cancelar" does: the board and the main window come back in the same state.

#include "SequenceFixture.h"

#include "frame/windows/MainWindow.h"
#include "frame/windows/MessageBox.h"
#include "records/windows/frmClientes.h"
#include "records/windows/frmEmpresa.h"
#include "support/Waiting.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QTableWidget>
#include <QTimer>
#include <functional>

namespace {

// What a finished dialog leaves behind.
struct Outcome {
  bool dialogLoaded = false;
  bool boardEnabled = false;
  bool mainEnabled = false;
  QStringList colours;  // the head buttons and the first two positions
  QString stored;       // the project field the dialog edits
  QStringList boxes;    // the boxes shown as the dialog ended

  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "{loaded " << o.dialogLoaded << ", board " << o.boardEnabled << ", main " << o.mainEnabled
      << ", colours " << o.colours.join(',').toStdString() << ", stored " << o.stored.toStdString()
      << "}";
}

struct Case {
  const char* name;
  // Opens the dialog from the board (or the main window) and types into it.
  std::function<QWidget*(class CloseRequestTest&)> open;
  std::function<bool()> loaded;
  std::function<QString()> stored;
};

class CloseRequestTest : public SequenceTest {
 public:
  void SetUp() override {
    SequenceTest::SetUp();
    startOnTheProject();
  }
  void TearDown() override {
    unloadRecordsWindows();
    SequenceTest::TearDown();
  }
  static void unloadRecordsWindows() {
    FormInstance<frmClientes>::unload();
    FormInstance<frmEmpresa>::unload();
  }

  // The started program with the project the cases edit.
  void startOnTheProject() {
    startOnATwoDwellingProject();
    DatosProyecto.igmin = 250;
    DatosProyecto.terra = 25;
    DatosProyecto.cgpinbase = 160;
    DatosProyecto.DescripcioV[0] = QStringLiteral("1º 1ª");
    DatosProyecto.LongitudV[0] = 12;
    DatosProyecto.KwV[0] = 9.2;
    DatosProyecto.TablaContadores[0][0] = MeterDwelling;
    DatosProyecto.TablaContadores[0][1] = 0;
    boxes.shown.clear();
  }

  frmVuvInicial& openBoard() {
    showFrmVuvInicial();
    return FormInstance<frmVuvInicial>::get();
  }
  QPushButton* boardButton(const QString& name) {
    return control<QPushButton>(FormInstance<frmVuvInicial>::ifLoaded(), name);
  }

  Outcome outcome(const Case& c) {
    Outcome o;
    o.dialogLoaded = c.loaded();
    frmVuvInicial* board = FormInstance<frmVuvInicial>::ifLoaded();
    o.boardEnabled = board && board->isEnabled();
    o.mainEnabled = MainWindow::get() && MainWindow::get()->isEnabled();
    if (board)
      for (const char* name : {"cmdCGP", "cmdIGM", "cmdTERRA", "cmdCONTADORS(0)", "cmdCONTADORS(1)",
                               "cmdEliminaContador(0)"}) {
        QPushButton* b = boardButton(QLatin1String(name));
        o.colours << b->palette().color(QPalette::Button).name() +
                         (b->isVisibleTo(board) ? "" : "/hidden");
      }
    o.stored = c.stored();
    for (const ShownBox& box : boxes.shown) o.boxes << box.text;
    return o;
  }

  static QWidget* typeInto(QWidget* dialog, const char* field, const QString& text) {
    if (auto* combo = dialog->findChild<QComboBox*>(QLatin1String(field)))
      combo->setEditText(text);
    else
      control<QLineEdit>(dialog, QLatin1String(field))->setText(text);
    return dialog;
  }

  // One way of ending the dialog, from a fresh board.
  Outcome run(const Case& c, const std::function<void(QWidget*)>& end) {
    unloadSequenceWindows();
    start();
    openBoard();
    QWidget* dialog = c.open(*this);
    EXPECT_TRUE(c.loaded()) << "the dialog did not open";
    EXPECT_FALSE(FormInstance<frmVuvInicial>::get().isEnabled()) << "the board is not locked";
    if (!dialog) return {};
    boxes.shown.clear();  // what opening the board said
    end(dialog);
    settle();
    QApplication::processEvents();
    return outcome(c);
  }
};

template <class T>
std::function<bool()> loadedOf() {
  return [] { return FormInstance<T>::loaded(); };
}

const Case kCases[] = {
    {"CGP",
     [](CloseRequestTest& t) {
       t.boardButton("cmdCGP")->click();
       return t.typeInto(FormInstance<frmVuvCgp>::ifLoaded(), "InBase", "400");
     },
     loadedOf<frmVuvCgp>(), [] { return QString::number(DatosProyecto.cgpinbase); }},
    {"IGM",
     [](CloseRequestTest& t) {
       t.boardButton("cmdIGM")->click();
       return t.typeInto(FormInstance<frmVuvIgm>::ifLoaded(), "IGM", "320");
     },
     loadedOf<frmVuvIgm>(), [] { return QString::number(DatosProyecto.igmin); }},
    {"earthing",
     [](CloseRequestTest& t) {
       t.boardButton("cmdTERRA")->click();
       return t.typeInto(FormInstance<frmVuvTerra>::ifLoaded(), "TERRA", "70");
     },
     loadedOf<frmVuvTerra>(), [] { return QString::number(DatosProyecto.terra); }},
    {"class choice on a done position",
     [](CloseRequestTest& t) -> QWidget* {
       t.boardButton("cmdCONTADORS(0)")->click();
       return FormInstance<frmTipoContador>::ifLoaded();
     },
     loadedOf<frmTipoContador>(),
     [] {
       return QStringLiteral("%1/%2")
           .arg(DatosProyecto.TablaContadores[0][0])
           .arg(DatosProyecto.TablaContadores[0][1]);
     }},
    {"class choice on an empty position",
     [](CloseRequestTest& t) -> QWidget* {
       t.boardButton("cmdCONTADORS(1)")->click();
       if (auto* choice = FormInstance<frmTipoContador>::ifLoaded())
         control<QRadioButton>(choice, "Option5")->click();
       return FormInstance<frmTipoContador>::ifLoaded();
     },
     loadedOf<frmTipoContador>(),
     [] {
       return QStringLiteral("%1/%2")
           .arg(DatosProyecto.TablaContadores[1][0])
           .arg(DatosProyecto.TablaContadores[1][1]);
     }},
};

// The windows of the editor that the board opens and waits on: the general
// data ("CARGA TOTAL") and the total load ("Finalizar").
const Case kEditorWindowsOverTheBoard[] = {
    {"general data",
     [](CloseRequestTest& t) -> QWidget* {
       t.boardButton("cmdCarregaTotal")->click();
       return t.typeInto(FormInstance<frmMain>::ifLoaded(), "txtNumViviendas", "7");
     },
     loadedOf<frmMain>(), [] { return QString::number(DatosProyecto.maxvivendas); }},
    {"total load",
     [](CloseRequestTest& t) -> QWidget* {
       t.boardButton("cmdFinalitzar")->click();
       return t.typeInto(FormInstance<frmCarregaTotal>::ifLoaded(), "txtLongitud", "33");
     },
     loadedOf<frmCarregaTotal>(), [] { return QString::number(DatosProyecto.maxadmissible); }},
};

// The one box a close request on an edited project shows: the board's own
// question.
void expectDiscardQuestion(const std::vector<ShownBox>& shown) {
  ASSERT_EQ(shown.size(), 1u) << "the close did not ask";
  EXPECT_EQ(shown[0].text, "Se perderán todos los datos, ¿está seguro?");
  EXPECT_EQ(shown[0].title, "Atención");
  EXPECT_EQ(shown[0].style, Msg::YesNo | Msg::Critical);
}

// The class choice has no "Cancelar"; a branch editor's cancellation is what
// it stands for: the position as it was before the click.
void cancel(QWidget* dialog) {
  if (auto* button = dialog->findChild<QPushButton*>(QStringLiteral("cmdCancelar"))) {
    button->click();
    return;
  }
  ASSERT_TRUE(qobject_cast<frmTipoContador*>(dialog));
  FormInstance<frmTipoContador>::unload();
  RestaurarContador();
}

// On a real display: the window manager is asked to close the window (as its
// close button or Alt+F4 do); the request reaches the window in its own time.
void askWindowManagerToClose(QWidget* w) {
  const QString id = QStringLiteral("0x%1").arg(w->winId(), 8, 16, QLatin1Char('0'));
  // The window manager must have taken the window in first.
  ASSERT_TRUE(waitUntil(
      [&] {
        return QProcess::execute(QStringLiteral("sh"),
                                 {QStringLiteral("-c"),
                                  QStringLiteral("wmctrl -l | grep -qi '^%1 '").arg(id)}) == 0;
      },
      "the window manager to take the window in"));
  ASSERT_EQ(
      QProcess::execute(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), id}),
      0)
      << "wmctrl could not ask the window manager";
}

// The same, and the request has reached the window.
void windowManagerClose(QWidget* w) {
  askWindowManagerToClose(w);
  // The window is hidden, and may be gone, once the request has reached it.
  const QPointer<QWidget> window(w);
  EXPECT_TRUE(waitUntil([&] { return !window || !window->isVisible(); },
                        "the window manager's close to reach the window"));
}

TEST_F(CloseRequestTest, ACloseRequestEndsEachBoardWindowAsItsCancel) {
  std::vector<std::pair<const char*, std::function<void(QWidget*)>>> requests = {
      {"close()", [](QWidget* w) { EXPECT_TRUE(w->close()); }},
      {"close event",
       [](QWidget* w) {
         QCloseEvent event;
         QApplication::sendEvent(w, &event);
         EXPECT_TRUE(event.isAccepted());
       }},
  };
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    requests.emplace_back("window manager close", windowManagerClose);
  std::vector<Case> cases(std::begin(kCases), std::end(kCases));
  cases.insert(cases.end(), std::begin(kEditorWindowsOverTheBoard),
               std::end(kEditorWindowsOverTheBoard));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome cancelled = run(c, cancel);
    EXPECT_FALSE(cancelled.dialogLoaded);
    EXPECT_TRUE(cancelled.boardEnabled);
    EXPECT_TRUE(cancelled.boxes.isEmpty());
    for (const auto& [how, request] : requests) {
      SCOPED_TRACE(how);
      const Outcome closed = run(c, request);
      EXPECT_EQ(closed, cancelled);
    }
  }
}

TEST_F(CloseRequestTest, TheBoardWorksOnAfterAClosedDialog) {
  openBoard();
  boardButton("cmdIGM")->click();
  ASSERT_TRUE(FormInstance<frmVuvIgm>::loaded());
  FormInstance<frmVuvIgm>::get().close();
  settle();
  ASSERT_TRUE(FormInstance<frmVuvInicial>::get().isEnabled());
  // The same step opens again and is accepted normally.
  boardButton("cmdIGM")->click();
  frmVuvIgm* igm = FormInstance<frmVuvIgm>::ifLoaded();
  ASSERT_NE(igm, nullptr);
  typeInto(igm, "IGM", "160");
  control<QPushButton>(igm, "cmdAceptar")->click();
  settle();
  EXPECT_EQ(DatosProyecto.igmin, 160);
  EXPECT_TRUE(FormInstance<frmVuvInicial>::get().isEnabled());
  EXPECT_FALSE(MainWindow::get()->isEnabled());
}

TEST_F(CloseRequestTest, ClosingTheMainWindowHandsNothingBackFromTheGeneralData) {
  // A run started by the sibling program: the general data's close is not its
  // "Cancelar" of such a run (no hand-back), only the user's.
  runState.DesdePelmor = true;
  openBoard();
  boardButton("cmdCarregaTotal")->click();
  ASSERT_TRUE(FormInstance<frmMain>::loaded());
  FormInstance<frmMain>::get().close();
  settle();
  EXPECT_FALSE(FormInstance<frmMain>::loaded());
  EXPECT_TRUE(FormInstance<frmVuvInicial>::get().isEnabled());
  EXPECT_EQ(handBack(300), "");
}

// The board itself has no close box; a close request that reaches it all the
// same is its "Cancelar": the same question, No keeps the board as it was,
// Yes leaves as "Cancelar" does, with the hand-back in a run of the sibling
// program.
TEST_F(CloseRequestTest, ACloseRequestOnTheBoardAsksAsItsCancel) {
  std::vector<std::pair<const char*, std::function<void(CloseRequestTest&, QWidget*)>>> requests = {
      {"close()", [](CloseRequestTest&, QWidget* w) { w->close(); }},
  };
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    requests.emplace_back("window manager close", [](CloseRequestTest& t, QWidget* w) {
      askWindowManagerToClose(w);
      EXPECT_TRUE(waitUntil([&] { return !t.boxes.shown.empty(); }, "the close's question"));
    });
  const Case board{"board", nullptr, loadedOf<frmVuvInicial>(),
                   [] { return DatosProyecto.DescripcioV[0]; }};
  struct Answer {
    const char* name;
    int answer;
    bool fromSibling;
    bool boardLoaded, mainLoaded, mainEnabled;
    const char* handedBack;
  };
  const Answer answers[] = {
      {"No", Msg::No, false, true, true, false, ""},
      {"No, run of the sibling", Msg::No, true, true, true, false, ""},
      {"Yes", Msg::Yes, false, false, true, true, ""},
      {"Yes, run of the sibling", Msg::Yes, true, false, false, false, "1|Modif,12,345,Completo|"},
  };
  for (const auto& [how, request] : requests) {
    SCOPED_TRACE(how);
    for (const Answer& a : answers) {
      SCOPED_TRACE(a.name);
      QFile::remove(folder.file("sibling dir/args.txt"));
      unloadSequenceWindows();
      start();
      runState.DesdePelmor = a.fromSibling;
      runState.IdProyectoPelmor = 12;
      runState.IdVUV = 345;
      frmVuvInicial& shown = openBoard();
      const QPointer<frmVuvInicial> window(&shown);
      for (int i = 0; i < 50 && !shown.isVisible(); ++i) QApplication::processEvents();
      const Outcome before = outcome(board);
      boxes.shown.clear();
      boxes.queue(a.answer);
      request(*this, window);
      settle();
      QApplication::processEvents();

      expectDiscardQuestion(boxes.shown);
      if (HasFatalFailure()) return;
      EXPECT_EQ(FormInstance<frmVuvInicial>::loaded(), a.boardLoaded);
      EXPECT_EQ(FormInstance<MDIfrmMenu>::loaded(), a.mainLoaded);
      if (a.mainLoaded) {
        EXPECT_EQ(MainWindow::get()->isEnabled(), a.mainEnabled);
      }
      if (a.boardLoaded) {
        EXPECT_EQ(FormInstance<frmVuvInicial>::ifLoaded(), window.data()) << "the same board";
        EXPECT_TRUE(window->isVisible());
        Outcome after = outcome(board);
        after.boxes = before.boxes;
        EXPECT_EQ(after, before);
      } else {
        EXPECT_TRUE(!window || !window->isVisible());
      }
      EXPECT_EQ(*a.handedBack ? handBack() : handBack(300), QString::fromUtf8(a.handedBack));
    }
  }
}

// While one of its dialogs is open the board's "Cancelar" cannot be pressed,
// and a close request asks nothing and changes nothing; closing the main
// window, once confirmed, takes the board with it without a second question.
TEST_F(CloseRequestTest, TheBoardRefusesACloseWhileLockedAndGoesWithTheMainWindow) {
  openBoard();
  boardButton("cmdIGM")->click();
  ASSERT_TRUE(FormInstance<frmVuvIgm>::loaded());
  boxes.shown.clear();
  EXPECT_FALSE(FormInstance<frmVuvInicial>::get().close());
  settle();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(FormInstance<frmVuvInicial>::loaded());
  EXPECT_TRUE(FormInstance<frmVuvIgm>::loaded());
  click(FormInstance<frmVuvIgm>::ifLoaded(), "cmdCancelar");

  ASSERT_TRUE(FormInstance<frmVuvInicial>::get().isEnabled());
  boxes.queue(Msg::Yes);
  MainWindow::get()->close();
  settle();
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_FALSE(FormInstance<frmVuvInicial>::loaded());
  EXPECT_EQ(handBack(300), "");
}

// What a close request of the main window must keep: the window of the
// editor, its fields and the project in memory.
QStringList kept(QWidget* window) {
  QStringList state;
  if (!window) return {QStringLiteral("no window")};
  state
      << QStringLiteral("visible %1 enabled %2").arg(window->isVisible()).arg(window->isEnabled());
  for (auto* field : window->findChildren<QLineEdit*>())
    state << field->objectName() + QLatin1Char('=') + field->text();
  for (auto* list : window->findChildren<QComboBox*>())
    state << list->objectName() + QLatin1Char('=') + list->currentText();
  for (auto* button : window->findChildren<QPushButton*>())
    state << button->objectName() + QLatin1Char(' ') +
                 button->palette().color(QPalette::Button).name() +
                 (button->isEnabled() ? "" : "/locked");
  state << DatosProyecto.DescripcioV[0] << QString::number(DatosProyecto.igmin)
        << QString::number(DatosProyecto.cgpinbase) << QString::number(DatosProyecto.maxvivendas);
  return state;
}

// Counts the close requests that reach a window.
class CloseRequests : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) ++count;
    return false;
  }
};

// The ways a close request reaches the main window: a close() call (what
// "Salir" does) and, on a real display, the window manager's close (its
// close button, Alt+F4).  Each returns once the request has been handled.
std::vector<std::pair<const char*, std::function<void(QWidget*)>>> mainWindowRequests() {
  std::vector<std::pair<const char*, std::function<void(QWidget*)>>> requests = {
      {"close()", [](QWidget* w) { w->close(); }},
  };
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    requests.emplace_back("window manager close", [](QWidget* w) {
      CloseRequests seen;
      w->installEventFilter(&seen);
      const QPointer<QWidget> window(w);
      askWindowManagerToClose(w);
      EXPECT_TRUE(waitUntil([&] { return !window || seen.count > 0; },
                            "the request to reach the main window"));
      if (window) w->removeEventFilter(&seen);
    });
  return requests;
}

// The records windows, opened from the main window as the user does.
frmClientes* openClients() {
  static_cast<MDIfrmMenu*>(MainWindow::get())->Toolbar1_ButtonClick(QStringLiteral("Clients"));
  return FormInstance<frmClientes>::ifLoaded();
}
frmEmpresa* openCompany() {
  static_cast<MDIfrmMenu*>(MainWindow::get())->Empresa_Click();
  return FormInstance<frmEmpresa>::ifLoaded();
}

// A project open in any window of the editor, or a client or the company
// with changes not saved, is not dropped without a word: the main window's
// close asks the board's question; No keeps every window and value as they
// were, Yes ends the program as a close always did (no hand-back, nothing
// saved).
TEST_F(CloseRequestTest, ClosingTheMainWindowWhileAProjectIsEditedAsksFirst) {
  struct Editing {
    const char* name;
    std::function<QWidget*(CloseRequestTest&)> open;  // opens the window and types into it
    std::function<bool()> loaded;
  };
  const auto create = [] {
    static_cast<MDIfrmMenu*>(MainWindow::get())->Toolbar1_ButtonClick("CrearProjecte");
  };
  const Editing editors[] = {
      {"technicians",
       [&](CloseRequestTest&) -> QWidget* {
         create();
         frmTecnicos* w = FormInstance<frmTecnicos>::ifLoaded();
         if (w) in<QComboBox>(w, "cboTecnico")->setCurrentIndex(2);
         return w;
       },
       loadedOf<frmTecnicos>()},
      {"owner and site",
       [&](CloseRequestTest&) -> QWidget* {
         create();
         if (frmTecnicos* w = FormInstance<frmTecnicos>::ifLoaded()) click(w, "cmdAceptar");
         frmTitular* w = FormInstance<frmTitular>::ifLoaded();
         return w ? typeInto(w, "txtNumEmp", "27") : nullptr;
       },
       loadedOf<frmTitular>()},
      {"general data",
       [](CloseRequestTest&) -> QWidget* {
         runState.NuevoProyecto = true;
         showFrmMain();
         return typeInto(FormInstance<frmMain>::ifLoaded(), "txtNumViviendas", "7");
       },
       loadedOf<frmMain>()},
      {"board",
       [](CloseRequestTest& t) -> QWidget* {
         DatosProyecto.DescripcioV[0] = QStringLiteral("ático B");
         return &t.openBoard();
       },
       loadedOf<frmVuvInicial>()},
      {"general data over the board",
       [](CloseRequestTest& t) {
         t.openBoard();
         return kEditorWindowsOverTheBoard[0].open(t);
       },
       loadedOf<frmMain>()},
      {"total load over the board",
       [](CloseRequestTest& t) {
         t.openBoard();
         return kEditorWindowsOverTheBoard[1].open(t);
       },
       loadedOf<frmCarregaTotal>()},
      {"a client being added",
       [](CloseRequestTest&) -> QWidget* {
         frmClientes* w = openClients();
         if (!w) return nullptr;
         click(w, "cmdAñadir");
         return typeInto(w, "txtTitular", QStringLiteral("Pere Martí"));
       },
       loadedOf<frmClientes>()},
      {"a client being modified",
       [](CloseRequestTest&) -> QWidget* {
         frmClientes* w = openClients();
         if (!w) return nullptr;
         // A click on the first client (under the grid's row of titles).
         auto* grid = in<QTableWidget>(w, "MSHFlexGrid1");
         const QPoint at = grid->visualItemRect(grid->item(1, 0)).center();
         for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
           QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                             type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                             Qt::NoModifier);
           QCoreApplication::sendEvent(grid->viewport(), &event);
         }
         click(w, "cmdModificar");
         if (!in<QLineEdit>(w, "txtTelefono")->isVisible()) return nullptr;
         return typeInto(w, "txtTelefono", QStringLiteral("977 99 88 77"));
       },
       loadedOf<frmClientes>()},
      {"the company",
       [](CloseRequestTest&) -> QWidget* {
         frmEmpresa* w = openCompany();
         return w ? typeInto(w, "txtApellidos(0)", QStringLiteral("Puig i Soler")) : nullptr;
       },
       loadedOf<frmEmpresa>()},
  };
  for (const auto& [how, request] : mainWindowRequests()) {
    SCOPED_TRACE(how);
    for (const Editing& e : editors) {
      SCOPED_TRACE(e.name);
      for (const int answer : {int(Msg::No), int(Msg::Yes)}) {
        SCOPED_TRACE(answer == Msg::Yes ? "Yes" : "No");
        QFile::remove(folder.file("sibling dir/args.txt"));
        unloadRecordsWindows();
        unloadSequenceWindows();
        startOnTheProject();
        QWidget* window = e.open(*this);
        ASSERT_TRUE(e.loaded());
        ASSERT_NE(window, nullptr) << "the window was not opened as the case needs";
        for (int i = 0; i < 50 && !window->isVisible(); ++i) QApplication::processEvents();
        QWidget* main = MainWindow::get();
        ASSERT_NE(main, nullptr);
        EXPECT_FALSE(main->isEnabled());
        const QStringList before = kept(window);
        boxes.shown.clear();
        boxes.queue(answer);
        request(main);
        settle();
        QApplication::processEvents();

        expectDiscardQuestion(boxes.shown);
        if (HasFatalFailure()) return;
        if (answer == Msg::No) {
          EXPECT_TRUE(FormInstance<MDIfrmMenu>::loaded());
          EXPECT_EQ(MainWindow::get(), main);
          EXPECT_FALSE(main->isEnabled());
          ASSERT_TRUE(e.loaded());
          EXPECT_EQ(kept(window), before);
        } else {
          EXPECT_FALSE(FormInstance<MDIfrmMenu>::loaded());
          EXPECT_FALSE(e.loaded());
        }
        EXPECT_EQ(handBack(300), "");
      }
    }
  }
}

// A records window that holds nothing unsaved does not hold the close back:
// the program ends without a question, as before.
TEST_F(CloseRequestTest, ClosingTheMainWindowOverRecordsWindowsWithNothingUnsavedAsksNothing) {
  struct Open {
    const char* name;
    std::function<QWidget*()> open;
  };
  const Open windows[] = {
      {"clients, browsing",
       [] {
         frmClientes* w = openClients();
         if (w) typeInto(w, "txtBusqueda", QStringLiteral("ROV"));
         return w;
       }},
      {"clients, the panel opened",
       []() -> QWidget* {
         frmClientes* w = openClients();
         if (w) click(w, "cmdAñadir");
         return w;
       }},
      {"clients, the panel typed in and discarded",
       []() -> QWidget* {
         frmClientes* w = openClients();
         if (!w) return nullptr;
         click(w, "cmdAñadir");
         typeInto(w, "txtTitular", QStringLiteral("Pere Martí"));
         click(w, "cmdDescartar");
         return w;
       }},
      {"the company as loaded", [] { return openCompany(); }},
      {"the company typed in and typed back",
       []() -> QWidget* {
         frmEmpresa* w = openCompany();
         if (!w) return nullptr;
         const QString stored = in<QLineEdit>(w, "txtTelefono")->text();
         typeInto(w, "txtTelefono", QStringLiteral("600"));
         return typeInto(w, "txtTelefono", stored);
       }},
  };
  for (const auto& [how, request] : mainWindowRequests()) {
    SCOPED_TRACE(how);
    for (const Open& o : windows) {
      SCOPED_TRACE(o.name);
      unloadRecordsWindows();
      unloadSequenceWindows();
      startOnTheProject();
      QWidget* window = o.open();
      ASSERT_NE(window, nullptr);
      for (int i = 0; i < 50 && !window->isVisible(); ++i) QApplication::processEvents();
      QWidget* main = MainWindow::get();
      EXPECT_FALSE(main->isEnabled());
      boxes.shown.clear();
      request(main);
      settle();
      QApplication::processEvents();
      EXPECT_TRUE(boxes.shown.empty());
      EXPECT_FALSE(FormInstance<MDIfrmMenu>::loaded());
    }
  }
}

// While a dialog of the board is open (the board waits on it, as it does
// while its own close is refused), the main window's close is refused too:
// no question, every window and value as it was; once the dialog is done
// the close asks again.
TEST_F(CloseRequestTest, ClosingTheMainWindowIsRefusedWhileADialogOfTheBoardIsOpen) {
  for (const auto& [how, request] : mainWindowRequests()) {
    SCOPED_TRACE(how);
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.name);
      unloadSequenceWindows();
      startOnTheProject();
      openBoard();
      QWidget* dialog = c.open(*this);
      ASSERT_TRUE(c.loaded());
      for (int i = 0; i < 50 && !dialog->isVisible(); ++i) QApplication::processEvents();
      QWidget* main = MainWindow::get();
      frmVuvInicial* board = FormInstance<frmVuvInicial>::ifLoaded();
      const QStringList dialogBefore = kept(dialog);
      const QStringList boardBefore = kept(board);
      boxes.shown.clear();
      request(main);
      settle();
      QApplication::processEvents();

      EXPECT_TRUE(boxes.shown.empty());
      ASSERT_TRUE(FormInstance<MDIfrmMenu>::loaded());
      EXPECT_FALSE(main->isEnabled());
      ASSERT_TRUE(c.loaded());
      EXPECT_EQ(FormInstance<frmVuvInicial>::ifLoaded(), board);
      EXPECT_EQ(kept(dialog), dialogBefore);
      EXPECT_EQ(kept(board), boardBefore);

      // The dialog ends as it would have; then the close asks (No here).
      cancel(dialog);
      settle();
      ASSERT_TRUE(board->isEnabled());
      boxes.queue(Msg::No);
      main->close();
      settle();
      EXPECT_EQ(boxes.shown.size(), 1u);
      EXPECT_TRUE(FormInstance<MDIfrmMenu>::loaded());
      EXPECT_TRUE(FormInstance<frmVuvInicial>::loaded());
    }
  }
}

// While a box of the client register or the company window waits for its
// answer, the main window's close is refused: no question, the box, the
// window and its fields as they were, whether the window holds changes not
// saved or not.  (The window manager's close does not reach a window under a
// box: Qt holds it back.)
TEST_F(CloseRequestTest, ClosingTheMainWindowIsRefusedWhileABoxOfARecordsWindowIsUp) {
  struct Case {
    const char* name;
    std::function<QWidget*()> open;  // opens the window as the case needs
    const char* button;              // whose click shows a box
  };
  const Case cases[] = {
      {"clients, the panel opened, without a holder",
       []() -> QWidget* {
         frmClientes* w = openClients();
         if (w) click(w, "cmdAñadir");
         return w;
       },
       "cmdAceptar"},
      {"clients, a client added without a holder",
       []() -> QWidget* {
         frmClientes* w = openClients();
         if (!w) return nullptr;
         click(w, "cmdAñadir");
         return typeInto(w, "txtTelefono", QStringLiteral("977 99 88 77"));
       },
       "cmdAceptar"},
      {"the company as loaded, without its identity number", [] { return openCompany(); },
       "cmdAceptar"},
      {"the company typed in, without its identity number",
       []() -> QWidget* {
         frmEmpresa* w = openCompany();
         return w ? typeInto(w, "txtApellidos(0)", QStringLiteral("Puig i Soler")) : nullptr;
       },
       "cmdAceptar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unloadRecordsWindows();
    unloadSequenceWindows();
    startOnTheProject();
    QWidget* window = c.open();
    ASSERT_NE(window, nullptr) << "the window was not opened as the case needs";
    const QPointer<QWidget> alive(window);
    QWidget* main = MainWindow::get();
    ASSERT_NE(main, nullptr);
    boxes.shown.clear();

    // A real box, held up while the main window is asked to close.
    MessageBoxResponder* scripted = setMessageBoxResponder(nullptr);
    bool requested = false;
    QTimer::singleShot(0, [&] {
      setMessageBoxResponder(scripted);
      const auto box = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
      EXPECT_TRUE(waitUntil([&] { return box() && box()->isVisible(); }, "the window's box"));
      const QPointer<QMessageBox> shown(box());
      if (!shown) return;
      [&] {
        const QString text = shown->text();
        const QStringList before = kept(window);
        EXPECT_FALSE(main->close()) << "the close was not refused";
        settle();
        QApplication::processEvents();
        requested = true;

        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(FormInstance<MDIfrmMenu>::loaded());
        EXPECT_EQ(MainWindow::get(), main);
        ASSERT_TRUE(alive) << "the window is gone";
        EXPECT_EQ(kept(window), before);
        ASSERT_TRUE(shown && shown->isVisible()) << "the box is gone";
        EXPECT_EQ(shown->text(), text);
      }();
      // The box is answered whatever the checks found.
      if (shown) shown->done(0);
    });
    click(window, c.button);
    setMessageBoxResponder(scripted);
    ASSERT_TRUE(requested) << "no box was shown";
    settle();
    EXPECT_TRUE(alive && alive->isVisible()) << "the window did not stay";
    EXPECT_TRUE(FormInstance<MDIfrmMenu>::loaded());
  }
}

}  // namespace
