// Every window's captions fit their controls in the windows' font: no label,
// button, option or list header text is wider than the room its control
// gives it, so no caption is cut.

#include "app/MDIfrmMenu.h"
#include "app/frmConfigura.h"
#include "app/frmVersio.h"
#include "branches/dwellings/frmVuvServiciosComunes.h"
#include "branches/dwellings/frmVuvViviendas.h"
#include "branches/premises/frmVuvLocalComercial.h"
#include "branches/premises/frmVuvLocalIndustrial.h"
#include "branches/premises/frmVuvParkings.h"
#include "documents/windows/frmImprimir.h"
#include "documents/windows/frmSelecCertificado.h"
#include "editor/frmCarregaTotal.h"
#include "editor/frmMain.h"
#include "editor/frmTecnicos.h"
#include "editor/frmTipoContador.h"
#include "editor/frmTitular.h"
#include "editor/frmVuvCgp.h"
#include "editor/frmVuvIgm.h"
#include "editor/frmVuvInicial.h"
#include "editor/frmVuvTerra.h"
#include "editorkit/frmCaidaTension.h"
#include "frame/Connections.h"
#include "frame/windows/CutTextTips.h"
#include "frame/windows/WindowLayout.h"
#include "frame/windows/frmPorcent.h"
#include "online/windows/frmActualizar.h"
#include "platform/Database.h"
#include "platform/FormInstance.h"
#include "records/windows/frmClientes.h"
#include "records/windows/frmEmpresa.h"
#include "records/windows/frmModEli.h"
#include "store/DatosProyecto.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTableWidget>
#include <QToolTip>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

// The text a control shows: mnemonic marks taken out, one line per entry.
QStringList shownLines(QString text, bool mnemonics) {
  if (mnemonics) {
    // A doubled mark stands for a real ampersand, so it is parked as \x01 before the single marks
    // are removed. "&Save && Exit" becomes "Save & Exit"; removing first would lose the ampersand
    // and measure the text too narrow.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  }
  return text.split(QLatin1Char('\n'));
}

int widest(const QFontMetrics& metrics, const QStringList& lines) {
  // A text of several lines needs the width of its longest line, not the sum. An empty line adds
  // nothing, so the result is 0 when there is no text at all.
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  return width;
}

QString describe(const QString& what, const QString& text, int needed, int room) {
  // The control's name comes first and a space follows it, as in: Tipus "ABC": 52 px of text in 40
  // px. EveryCableTypeShowsWhole picks out its list by that beginning, so a change of this form
  // must be made there too.
  return QStringLiteral("%1 \"%2\": %3 px of text in %4 px").arg(what, text).arg(needed).arg(room);
}

// The captions of a window that are wider than their controls.
QStringList overflowsOf(QWidget* window) {
  // Each kind of control has its own pass, because each reserves different room around its text.
  // findChildren goes through all levels, so controls inside frames and tabs are measured as well.
  // An empty result means that no measured text was too wide or, for wrapped labels, too high.
  QStringList found;
  const auto named = [](const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
  };
  // A widget normally gets its final font and style when it is first shown. Some callers measure
  // windows that they never show, so this has to come before any font is read.
  for (QWidget* w : window->findChildren<QWidget*>()) w->ensurePolished();
  for (QLabel* label : window->findChildren<QLabel*>()) {
    const QString text = label->text();
    // Rich text is left out because font metrics would count its tags as visible characters.
    if (text.isEmpty() || label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
      continue;
    const QFontMetrics metrics(label->font());
    // contentsRect leaves out the frame but not the label's own margin, which is taken off here on
    // all four sides: 100 px with a margin of 2 leaves 96.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    // Wrapped text always adapts to the width, so its height is what can overflow. The rectangle
    // is 100000 px high only so that it sets no limit of its own, and the height needed is then
    // compared with the real room.
    if (label->wordWrap()) {
      const QRect needed =
          metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
      if (needed.height() > room.height())
        found << describe(named(label) + QStringLiteral(" (height)"), text, needed.height(),
                          room.height());
      continue;
    }
    // A label treats the ampersand as a mnemonic mark only when it has a buddy; without one the
    // character is drawn and has to be measured.
    const int needed = widest(metrics, shownLines(text, label->buddy() != nullptr));
    // A text exactly as wide as its room still fits, here and in the passes below.
    if (needed > room.width()) found << describe(named(label), text, needed, room.width());
  }
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    if (button->text().isEmpty()) continue;
    const QFontMetrics metrics(button->font());
    QStyleOptionButton option;
    option.initFrom(button);
    QStyle* style = button->style();
    // The style's margin and frame on both sides, as the button's size hint
    // counts them, and the picture with its gap before the text.
    int needed = widest(metrics, shownLines(button->text(), true)) +
                 style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
                 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    // The picture widens the need by its own width and a gap of 4 px, so a 16 px icon adds 20.
    if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
    if (needed > button->width())
      found << describe(named(button), button->text(), needed, button->width());
  }
  // Radio buttons and check boxes differ only in the style element that gives their text area. The
  // style already leaves out the indicator and its spacing, so nothing is added to the text width
  // here.
  const auto option = [&](QAbstractButton* button, QStyle::SubElement contents) {
    if (button->text().isEmpty()) return;
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const int room = button->style()->subElementRect(contents, &opt, button).width();
    const int needed = widest(QFontMetrics(button->font()), shownLines(button->text(), true));
    if (needed > room) found << describe(named(button), button->text(), needed, room);
  };
  for (QRadioButton* radio : window->findChildren<QRadioButton*>())
    option(radio, QStyle::SE_RadioButtonContents);
  for (QCheckBox* check : window->findChildren<QCheckBox*>())
    option(check, QStyle::SE_CheckBoxContents);
  for (QHeaderView* header : window->findChildren<QHeaderView*>()) {
    // Only column titles are measured. isHidden is true for a header that was hidden on purpose,
    // not for one whose window has simply not been shown yet, so windows that stay closed are
    // still checked.
    if (header->orientation() != Qt::Horizontal || header->isHidden() || !header->model()) continue;
    QStyleOptionHeader opt;
    opt.initFrom(header);
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, header);
    for (int i = 0; i < header->count(); ++i) {
      // count() includes hidden sections, and a column of width 0 shows no title that could be
      // cut.
      if (header->isSectionHidden(i) || header->sectionSize(i) == 0) continue;
      const QString text =
          header->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      QFont font = header->font();
      // The model may give a title its own font. A bold title is wider than the header's normal
      // font suggests, so the model's font wins when there is one.
      const QVariant own = header->model()->headerData(i, Qt::Horizontal, Qt::FontRole);
      if (own.isValid()) font = own.value<QFont>();
      const int needed = QFontMetrics(font).horizontalAdvance(text) + margins;
      if (needed > header->sectionSize(i))
        found << describe(named(header->parentWidget()) + QStringLiteral(" header"), text, needed,
                          header->sectionSize(i));
    }
  }
  // A grid's header row drawn as its first row of fixed cells.
  for (QTableWidget* grid : window->findChildren<QTableWidget*>()) {
    if (grid->rowCount() < 1) continue;
    // An item's text is drawn inside the focus frame margin plus one pixel on each side, so a
    // style margin of 2 gives 2 * (2 + 1) = 6 px.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int c = 0; c < grid->columnCount(); ++c) {
      const QTableWidgetItem* cell = grid->item(0, c);
      // A cell of row 0 counts as a header only if it has text and cannot be selected. Ordinary
      // data in the first row may be longer than its column and is not reported.
      if (!cell || cell->text().isEmpty() || cell->flags().testFlag(Qt::ItemIsSelectable)) continue;
      const int needed = QFontMetrics(cell->font()).horizontalAdvance(cell->text()) + margins;
      // When the grid is drawn, its line takes one pixel of the column's width.
      const int room = grid->columnWidth(c) - (grid->showGrid() ? 1 : 0);
      if (needed > room)
        found << describe(named(grid) + QStringLiteral(" header cell"), cell->text(), needed, room);
    }
  }
  // The text a list field shows, in the room its edit field gives it.
  for (QComboBox* combo : window->findChildren<QComboBox*>()) {
    // Only the current entry is measured, not the whole list. A caller that wants another entry
    // checked has to select it first, as the two tests on the Tipus list do.
    const QString text = combo->currentText();
    if (text.isEmpty() || combo->isHidden()) continue;
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    int room = combo->style()
                   ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo)
                   .width();
    // With an edit field, the field's own rectangle replaces the style's estimate. Its text
    // margins come off, and then 2 px on each side: 100 px without margins leaves 96.
    if (combo->lineEdit()) {
      const QMargins margins = combo->lineEdit()->textMargins();
      room = combo->lineEdit()->contentsRect().width() - margins.left() - margins.right() - 2 * 2;
    }
    const int needed = QFontMetrics(combo->font()).horizontalAdvance(text);
    if (needed > room) found << describe(named(combo), text, needed, room);
  }
  return found;
}

// A window opened for the check, and how it goes again.
struct Opened {
  // This pointer does not own the window. What close holds or calls decides its lifetime, so the
  // pointer must not be used after close has run.
  QWidget* window;
  std::function<void()> close;
};

// For windows kept by FormInstance. A deletion put off with deleteLater waits for the event loop,
// which the test does not run, so close sends the pending deletions itself before the next window
// opens.
template <class T>
Opened form() {
  return {&FormInstance<T>::get(), [] {
            FormInstance<T>::unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          }};
}

// For windows that FormInstance does not keep. The closure holds the window through a shared_ptr,
// because std::function needs a copyable target and a unique_ptr is not; it is destroyed when
// close resets that pointer.
template <class T>
Opened owned() {
  auto window = std::make_shared<T>();
  return {window.get(), [window]() mutable { window.reset(); }};
}

class TextFitTest : public StartedProgramTest {
 protected:
  void SetUp() override {
    menu_ = &openMainWindow();
    // A project with one supply of each class, so that the board and every
    // branch editor have a row to show.
    DatosProyecto.maxserveiscomuns = 1;
    DatosProyecto.maxparkings = 1;
    DatosProyecto.maxlocalscomercials = 1;
    DatosProyecto.maxlocalsindustrials = 1;
    DatosProyecto.maxvivendas = 1;
    // The total matches the five classes set above, one supply each: 1 + 1 + 1 + 1 + 1 = 5.
    runState.TotalContadores = 5;
  }
  MDIfrmMenu* menu_ = nullptr;
};

TEST_F(TextFitTest, WindowsWindowFontIsTheTahomaMetricFont) {
  EXPECT_EQ(WindowLayout::fontFamily(), QStringLiteral("Tahoma"));
  for (const bool bold : {false, true}) {
    // QFontInfo tells which font is really used, while QFont would only repeat the request. With a
    // substitute font the widths measured in the other tests would say nothing about Tahoma.
    const QFontInfo shown(WindowLayout::font(8.25, bold));
    EXPECT_EQ(shown.family(), QStringLiteral("Tahoma")) << "bold " << bold;
    EXPECT_EQ(shown.bold(), bold);
  }
}

TEST_F(TextFitTest, EveryCaptionFitsItsControl) {
  const struct {
    const char* window;
    // Each window is opened only when its turn comes and closed before the next. The main window's
    // close does nothing, because the fixture opened it and it has to outlast the loop.
    std::function<Opened()> open;
  } windows[] = {
      {"MDIfrmMenu",
       [this] {
         return Opened{menu_, [] {}};
       }},
      {"frmVersio", form<frmVersio>},
      {"frmConfigura", owned<frmConfigura>},
      {"frmPorcent", owned<frmPorcent>},
      {"frmMain", form<frmMain>},
      {"frmTecnicos", form<frmTecnicos>},
      {"frmTitular", form<frmTitular>},
      {"frmCarregaTotal", form<frmCarregaTotal>},
      {"frmVuvInicial", form<frmVuvInicial>},
      {"frmTipoContador", form<frmTipoContador>},
      {"frmVuvCgp", form<frmVuvCgp>},
      {"frmVuvIgm", form<frmVuvIgm>},
      {"frmVuvTerra", form<frmVuvTerra>},
      {"frmCaidaTension", form<frmCaidaTension>},
      {"frmVuvViviendas", form<frmVuvViviendas>},
      {"frmVuvServiciosComunes", form<frmVuvServiciosComunes>},
      {"frmVuvLocalComercial", form<frmVuvLocalComercial>},
      {"frmVuvLocalIndustrial", form<frmVuvLocalIndustrial>},
      {"frmVuvParkings", form<frmVuvParkings>},
      {"frmEmpresa", form<frmEmpresa>},
      {"frmClientes", form<frmClientes>},
      {"frmModEli", form<frmModEli>},
      {"frmImprimir", form<frmImprimir>},
      {"frmSelecCertificado", owned<frmSelecCertificado>},
      {"frmActualizar", form<frmActualizar>},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window);
    const Opened opened = w.open();
    ASSERT_NE(opened.window, nullptr);
    // The car park's cable type shows its longest entry.
    if (auto* parking = dynamic_cast<frmVuvParkings*>(opened.window)) {
      auto* cable = parking->findChild<QComboBox*>(QStringLiteral("Tipus"));
      ASSERT_NE(cable, nullptr);
      const int longest = cable->findText(QStringLiteral("TOXFREE ZH H07Z1-K AS"));
      ASSERT_GE(longest, 0);
      cable->setCurrentIndex(longest);
    }
    QStringList overflows = overflowsOf(opened.window);
    EXPECT_TRUE(overflows.isEmpty()) << overflows.join(QLatin1Char('\n')).toStdString();
    opened.close();
  }
}

// Every branch editor's cable type list shows each of its entries whole, in
// its smaller font: the longest one included.  The editors are shown, so that
// the list has the width their grid gives it.
TEST_F(TextFitTest, EveryCableTypeShowsWhole) {
  const struct {
    const char* window;
    std::function<Opened()> open;
  } editors[] = {
      {"frmVuvParkings", form<frmVuvParkings>},
      {"frmVuvLocalComercial", form<frmVuvLocalComercial>},
      {"frmVuvLocalIndustrial", form<frmVuvLocalIndustrial>},
      {"frmVuvViviendas", form<frmVuvViviendas>},
      {"frmVuvServiciosComunes", form<frmVuvServiciosComunes>},
  };
  for (const auto& w : editors) {
    SCOPED_TRACE(w.window);
    const Opened opened = w.open();
    ASSERT_NE(opened.window, nullptr);
    auto* cable = opened.window->findChild<QComboBox*>(QStringLiteral("Tipus"));
    ASSERT_NE(cable, nullptr);
    // The count is fixed so that an emptied list cannot pass the loop below without measuring
    // anything. Adding or removing a cable type means changing this number.
    ASSERT_EQ(cable->count(), 4);
    opened.window->show();
    for (int i = 0; i < cable->count(); ++i) {
      cable->setCurrentIndex(i);
      QStringList cut;
      // Keeps only the reports about the Tipus list itself. The space after the name shuts out
      // controls whose names merely begin with Tipus; the other captions are the concern of
      // EveryCaptionFitsItsControl.
      for (const QString& overflow : overflowsOf(opened.window))
        if (overflow.startsWith(QStringLiteral("Tipus "))) cut << overflow;
      EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    }
    opened.close();
  }
}

// The two project lists at their size: the nine columns fit the list's
// width (no horizontal scroll bar), every control lies inside the window,
// every header shows whole, and a text longer than its column is cut with
// an ellipsis and shown whole in a tip.
TEST_F(TextFitTest, TheProjectListsFitTheirWindowsAtTheirSize) {
  const QString owner =
      QStringLiteral("COMUNIDAD DE PROPIETARIOS AV PRAT DE LA RIBA 123 DE BARCELONA");
  const QString town = QStringLiteral("L'HOSPITALET DE LLOBREGAT I SANT JUST DESVERN");
  // Both rows carry idlga 12, so they describe one project, and each list must show exactly one
  // row for it.
  ConexionLocal().execute(QStringLiteral("INSERT INTO DadesVUV (idlga, nomtitular) VALUES (?, ?)"),
                          {12, owner});
  ConexionLocal().execute(
      QStringLiteral("INSERT INTO DadesVUV2 (idlga, etiquetalga, direccioemp, numemp, pisemp, "
                     "portaemp, poblacioemp, projecteinterior) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
      {12, QStringLiteral("OBRA NUEVA"), QStringLiteral("AVINGUDA DEL PRAT DE LA RIBA"),
       QStringLiteral("123"), QStringLiteral("4"), QStringLiteral("2"), town, 0});
  const struct {
    const char* window;
    std::function<QWidget*()> open;
    std::function<void()> close;
    // Twips are 1/1440 inch. At 96 dpi 15 of them make a pixel, so 7410 is 494 px, 7080 is 472 px
    // and the common width 11535 is 769 px.
    int heightTwips;
  } windows[] = {
      {"frmModEli",
       [this]() -> QWidget* {
         menu_->CopiarVUV_Click();
         return &FormInstance<frmModEli>::get();
       },
       [] { FormInstance<frmModEli>::unload(); }, 7410},
      {"frmImprimir",
       [this]() -> QWidget* {
         menu_->ImprimirVUV_Click();
         return &FormInstance<frmImprimir>::get();
       },
       [] { FormInstance<frmImprimir>::unload(); }, 7080},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window);
    QWidget* window = w.open();
    ASSERT_NE(window, nullptr);
    // Lets the pending show and layout events run, since sizes and column widths read before that
    // may not be the final ones.
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(WindowLayout::px(11535), WindowLayout::px(w.heightTwips)));

    auto* list = window->findChild<QTreeView*>(QStringLiteral("ListView1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    int columns = 0;
    for (int c = 0; c < list->model()->columnCount(); ++c) columns += list->columnWidth(c);
    EXPECT_LE(columns, list->viewport()->width());

    const QRect inside = window->rect();
    // geometry() is relative to the parent, so it can be compared with the window's rectangle for
    // direct children only. Children that are windows themselves have screen positions and are
    // skipped.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isVisible() || child->isWindow()) continue;
      EXPECT_TRUE(inside.contains(child->geometry()))
          << child->objectName().toStdString() << " lies under the window's border";
    }

    const QStringList overflows = overflowsOf(window);
    EXPECT_TRUE(overflows.isEmpty()) << overflows.join(QLatin1Char('\n')).toStdString();

    // The owner and the town are cut, and shown whole in a tip.
    for (const auto& [column, text] : {std::pair{3, owner}, std::pair{8, town}}) {
      EXPECT_TRUE(cellTextIsCut(list, 0, column)) << column;
      QToolTip::hideText();
      const QRect place = list->visualRect(list->model()->index(0, column));
      // The event carries the cell's centre twice, in the viewport's coordinates to find the cell
      // and in screen coordinates to place the tip. sendEvent returns after the event is handled,
      // so the tip can be checked at once.
      QHelpEvent help(QEvent::ToolTip, place.center(),
                      list->viewport()->mapToGlobal(place.center()));
      QCoreApplication::sendEvent(list->viewport(), &help);
      EXPECT_TRUE(QToolTip::isVisible()) << column;
      // Visibility alone would not do: a tip left from column 3 would hold the owner, not the town
      // expected for column 8.
      EXPECT_EQ(QToolTip::text(), text) << column;
    }
    // The number shows whole, without a tip.
    EXPECT_FALSE(cellTextIsCut(list, 0, 0));
    QToolTip::hideText();
    w.close();
    // Finishes deletions put off by the closing, so that nothing of this window is left when the
    // next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
