/*
 * Builds the window parts, event wiring and calculations that the branch editors have in common,
 * leaving each derived editor to supply its power field and its acceptance. An edit of the
 * section, length or cable type leads to dropCalculation, which reads the fields, writes the
 * moment and partial drop back into them and then checks the drop against the project's limit.
 * Every failing step of that run is held by a StepRunner, so one failure does not stop the later
 * steps. The editor shares runState and the row counters of SupplyClasses with the rest of the
 * program, and closing is possible only through closeWindow. Fields have to exist before they are
 * connected, filled or calculated with, because the methods use the pointers without testing them.
 */
#include "branches/common/BranchEditor.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "editorkit/Logos.h"
#include "editorkit/MeterBoard.h"
#include "editorkit/SupplyClasses.h"
#include "editorkit/frmCaidaTension.h"
#include "frame/AppState.h"
#include "frame/windows/AcceptCancelKeys.h"
#include "frame/windows/Combos.h"
#include "frame/windows/Funciones.h"
#include "frame/windows/Icons.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowEvent.h"
#include "frame/windows/WindowLayout.h"
#include "platform/NumberText.h"
#include "sizing/BranchCalculations.h"
#include "sizing/CableDesignations.h"
#include "sizing/SizingFormulas.h"
#include "store/DatosProyecto.h"
#include "store/ProtectionTable.h"

// The mode and the row are read once, at construction. row_ is a copy, so later changes to the
// class's counter, such as the one in markBoardAndClose, do not move the record this window
// writes.
BranchEditor::BranchEditor(BranchEditorKind kind) : kind_(std::move(kind)) {
  modifyMode_ = runState.ModoModificacion;
  row_ = modifyMode_ ? SupplyClasses::rowUnderEdit(kind_.supplyClass)
                     : SupplyClasses::rowCounter(kind_.supplyClass);
  // No close box: the two buttons are the only way out.  A fixed dialog has
  // no minimise or maximise box either.
  if (kind_.resizable)
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);
  else
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kind_.caption);
  setFont(WindowLayout::font(8.25));

  // buildBottomRow casts layout() back to QVBoxLayout, so the outer layout has to stay of this
  // type. The grid is added here and the buttons later, which puts them below it.
  auto* outer = new QVBoxLayout(this);
  grid_ = new QGridLayout;
  grid_->setHorizontalSpacing(WindowLayout::px(120));
  grid_->setVerticalSpacing(WindowLayout::px(45));
  outer->addLayout(grid_);
  // SetFixedSize ties the window to its layout's size hint: it follows the fields when they grow
  // or hide, and the user cannot drag it.
  if (!kind_.resizable) outer->setSizeConstraint(QLayout::SetFixedSize);
}

BranchEditor::~BranchEditor() = default;

QColor BranchEditor::readOnlyColour() { return QColor(255, 255, 192); }

QLineEdit* BranchEditor::makeText(const QString& name, int maxLength) {
  auto* field = new QLineEdit(this);
  field->setObjectName(name);
  field->setFont(WindowLayout::font(9.75));
  field->setMinimumWidth(WindowLayout::px(1500));
  // With maxLength 0 the field keeps Qt's own default limit.
  if (maxLength > 0) field->setMaxLength(maxLength);
  return field;
}

// A disabled field takes no focus or typing, yet setText still works on it, which is how the
// calculations show their results. The colours are set for all three palette groups because the
// disabled group would otherwise show grey text.
QLineEdit* BranchEditor::makeReadOnly(const QString& name) {
  QLineEdit* field = makeText(name);
  field->setEnabled(false);
  QPalette pal = field->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Base, readOnlyColour());
    pal.setColor(group, QPalette::Text, Qt::black);
  }
  field->setPalette(pal);
  return field;
}

QComboBox* BranchEditor::makeList(const QString& name) {
  auto* list = new QComboBox(this);
  list->setObjectName(name);
  // Has to come before the disconnect below: the inner line edit does not exist until the list is
  // editable. NoInsert then keeps Enter from adding a typed text to the entries.
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  // Only a picked entry (a click in the list, the arrow keys) is a choice.
  // Leaving the list would otherwise take a typed or shown text that matches
  // an entry as picked, and its handler would refill the lists behind it: a
  // field the user only passes through would change another.
  QObject::disconnect(list->lineEdit(), &QLineEdit::editingFinished, list, nullptr);
  list->setFont(WindowLayout::font(9.75));
  list->setMinimumWidth(WindowLayout::px(1500));
  return list;
}

QLabel* BranchEditor::makeLabel(const QString& name, const QString& caption) {
  auto* label = new QLabel(caption, this);
  if (!name.isEmpty()) label->setObjectName(name);
  // The font is set before the width is measured; the other way round, the minimum would fit the
  // default font instead of this one.
  label->setFont(WindowLayout::font(9.75));
  // The grid never gives a caption less than its text needs.
  label->setMinimumWidth(label->sizeHint().width());
  return label;
}

QComboBox* BranchEditor::makeCableTypeList() {
  QComboBox* list = makeList(QStringLiteral("Tipus"));
  list->setFont(WindowLayout::font(6.75));
  // Wide enough that its edit field shows each cable type whole: the widest
  // text, the edit field's margin of 2 px on each side, and the frame and
  // arrow that the style draws around the field.
  const QFontMetrics metrics(list->font());
  int text = 0;
  for (const QString& type : cableTypes()) text = std::max(text, metrics.horizontalAdvance(type));
  QStyleOptionComboBox option;
  option.initFrom(list);
  option.editable = true;
  // A trial rectangle: the style is asked how much of it is left for text, and the rest is frame
  // and arrow. The height plays no part in the result.
  option.rect = QRect(0, 0, WindowLayout::px(1500), list->sizeHint().height());
  const int field =
      list->style()
          ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
          .width();
  // For example, if the trial is 100 px wide and the edit field gets 78, the surroundings take 22.
  // A widest text of 150 px then needs 150 + 4 + 22 = 176 px, which wins over the usual 100.
  const int around = option.rect.width() - field;
  list->setMinimumWidth(std::max(WindowLayout::px(1500), text + 2 * 2 + around));
  return list;
}

// TensionLinea, Monofasica, Proteccion and CParcialCaption are not made here or by any other
// method of this class. The derived editor has to assign them, the first two before
// fillFixedLists, and those two and the caption before a drop calculation.
void BranchEditor::makeProtectionAndCableFields() {
  cboTall = makeList(QStringLiteral("cboTall"));
  cboCaixa = makeList(QStringLiteral("cboCaixa"));
  cboSeccion = makeList(QStringLiteral("cboSeccion"));
  Disjuntor = makeText(QStringLiteral("Disjuntor"), 20);
  Longitud = makeText(QStringLiteral("Longitud"));
  MomentKW = makeReadOnly(QStringLiteral("MomentKW"));
  CParcial = makeReadOnly(QStringLiteral("CParcial"));
  Tipus = makeCableTypeList();
  TensioNominal = makeList(QStringLiteral("TensioNominal"));
  SenseTub = makeList(QStringLiteral("SenseTub"));
}

void BranchEditor::makeConduitFields() {
  Fusible = makeList(QStringLiteral("Fusible"));
  AillamentInstal = makeList(QStringLiteral("AillamentInstal"));
  Encastat = makeText(QStringLiteral("Encastat"));
  SenseEncastat = makeText(QStringLiteral("SenseEncastat"));
  Enterrat = makeText(QStringLiteral("Enterrat"));
  ConNeutre = makeReadOnly(QStringLiteral("ConNeutre"));
  // Editable, unlike ConNeutre, but a value typed here lasts only until the next section event,
  // when conductorRefresh overwrites it.
  ConProtec = makeText(QStringLiteral("ConProtec"));
  Piso = makeText(QStringLiteral("Piso"), 30);
}

void BranchEditor::place(int row, int column, QLabel* label, QWidget* field, QWidget* beside) {
  // Each column of the form takes two grid columns, label then field: form column 2 uses grid
  // columns 4 and 5.
  grid_->addWidget(label, row, column * 2);
  if (beside == nullptr) {
    grid_->addWidget(field, row, column * 2 + 1);
    return;
  }
  auto* pair = new QHBoxLayout;
  pair->setContentsMargins(0, 0, 0, 0);
  // The stretch of 1 gives spare width to the field; the widget beside it keeps its own size.
  pair->addWidget(field, 1);
  pair->addWidget(beside);
  grid_->addLayout(pair, row, column * 2 + 1);
}

void BranchEditor::placeColumns(const std::vector<std::vector<GridCell>>& columns) {
  for (int c = 0; c < static_cast<int>(columns.size()); ++c)
    for (int r = 0; r < static_cast<int>(columns[c].size()); ++r) {
      const GridCell& cell = columns[c][r];
      // When the cell brings its own label, its caption is not used.
      QLabel* label =
          cell.label ? cell.label : makeLabel(QString(), QString::fromUtf8(cell.caption));
      place(r, c, label, cell.field, cell.beside);
    }
}

void BranchEditor::buildBottomRow() {
  auto* row = new QHBoxLayout;
  // cmdDatosAnterior stays null for kinds without previous data, so test it before use. Its click
  // is not connected here; that is left to the derived editor.
  if (kind_.hasPreviousData) {
    cmdDatosAnterior = new QPushButton(QStringLiteral("Datos Anteriores"), this);
    cmdDatosAnterior->setObjectName(QStringLiteral("cmdDatosAnterior"));
    row->addWidget(cmdDatosAnterior);
  }
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  // The picture is stretched to the fixed frame below, whatever its proportions.
  Image1->setScaledContents(true);
  Image1->setFixedSize(WindowLayout::px(2730), WindowLayout::px(615));
  // Without tracking, Qt sends move events only while a button is held, and Image1_MouseMove would
  // not run on a plain hover.
  Image1->setMouseTracking(true);
  Image1->installEventFilter(this);
  row->addWidget(Image1);
  row->addStretch(1);
  auto bigButton = [this](const QString& name, const QString& caption, ButtonPicture icon) {
    auto* b = new QPushButton(buttonIcon(icon), caption, this);
    b->setObjectName(name);
    b->setFont(WindowLayout::font(12, true));
    b->setMinimumSize(WindowLayout::px(1700), WindowLayout::px(700));
    // Keeps QDialog from making whichever of these buttons has the focus its default; Enter and
    // Esc are assigned by setAcceptCancelKeys below.
    b->setAutoDefault(false);
    return b;
  };
  cmdAceptar =
      bigButton(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"), ButtonPicture::Accept);
  cmdCancelar =
      bigButton(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"), ButtonPicture::Cancel);
  row->addWidget(cmdAceptar);
  row->addWidget(cmdCancelar);
  setAcceptCancelKeys(this, cmdAceptar, cmdCancelar);
  connect(cmdAceptar, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [this] { cmdAceptar_Click(); }); });
  connect(cmdCancelar, &QPushButton::clicked, this,
          [this] { runWindowEvent(this, [this] { cmdCancelar_Click(); }); });
  static_cast<QVBoxLayout*>(layout())->addLayout(row);

  // Stands in no layout and is never shown by this class; having the window as parent is what
  // frees it.
  Cosino = new QLineEdit(BranchCalc::kPowerFactorText, this);
  Cosino->setObjectName(QStringLiteral("Cosino"));
  Cosino->setEnabled(false);
  Cosino->hide();
}

// Filling an empty QComboBox makes Qt select its first entry, which would replace the shown text
// and fire the change handlers. Hence the blocked signals, the index put back to -1 and the text
// restored. Afterwards the index is -1 even if the text equals an entry, so read the text, not the
// index. Items are appended: a second call with the same items doubles them.
void BranchEditor::addItems(QComboBox* list, const QStringList& items) {
  const QString text = list->currentText();
  const bool blocked = list->blockSignals(true);
  list->addItems(items);
  list->setCurrentIndex(-1);
  list->setEditText(text);
  // Puts back the earlier state instead of plain false, so a caller that had already blocked the
  // list keeps it blocked.
  list->blockSignals(blocked);
}

// Signals are not blocked here, unlike in addItems, so handlers connected to the list's text can
// run.
void BranchEditor::emptyList(QComboBox* list) {
  list->clear();
  list->setEditText(QString());
}

// Qt reports a change only when the text differs, so writing the same text again runs nothing.
// Once connectSectionAndLength has run, writing a new length this way arms the warning and
// recalculates the drop. Widgets of other types are ignored.
void BranchEditor::setFieldText(QWidget* field, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->setText(text);
  } else if (auto* list = qobject_cast<QComboBox*>(field)) {
    list->setEditText(text);
  }
}

QString BranchEditor::fieldText(const QWidget* field) {
  if (auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->text();
  if (auto* list = qobject_cast<const QComboBox*>(field)) return list->currentText();
  return {};
}

void BranchEditor::guardDigits(QWidget* field) { KeyFilter::attachTo(field, KeyFilter::Numerica); }

void BranchEditor::guardDecimal(QWidget* field) { KeyFilter::attachTo(field, KeyFilter::Decimal); }

// An editable list can get its keys itself or through its inner line edit, so both are watched;
// eventFilter matches either one to the list.
void BranchEditor::guardAllKeys(QWidget* field) {
  keyless_.push_back(field);
  field->installEventFilter(this);
  if (auto* list = qobject_cast<QComboBox*>(field); list && list->lineEdit())
    list->lineEdit()->installEventFilter(this);
}

// A field may have several handlers, run in the order of registration. Qt keeps a single entry per
// filter object, so a field that is also key-guarded still passes through eventFilter once per
// event.
void BranchEditor::onFocusLost(QWidget* field, std::function<void()> handler) {
  focusHandlers_.emplace_back(field, std::move(handler));
  field->installEventFilter(this);
}

// Picking a new entry fires two events: the text change first, which disarms the warning and
// calculates, then activated, which arms it and calculates again. The flag therefore ends up set
// after a pick, but cleared after a text change alone.
void BranchEditor::connectSectionAndLength() {
  connect(cboSeccion, &QComboBox::currentTextChanged, this,
          [this] { runWindowEvent(this, [this] { sectionChanged(); }); });
  connect(cboSeccion, &QComboBox::activated, this,
          [this] { runWindowEvent(this, [this] { sectionPicked(); }); });
  onFocusLost(cboSeccion, [this] { sectionPicked(); });
  connect(Longitud, &QLineEdit::textChanged, this,
          [this] { runWindowEvent(this, [this] { lengthChanged(); }); });
  onFocusLost(Longitud, [this] { lengthLeft(); });
  connect(Tipus, &QComboBox::currentTextChanged, this,
          [this] { runWindowEvent(this, [this] { cableTypeChanged(); }); });
}

void BranchEditor::guardLengthAndConduits() {
  guardDigits(Longitud);
  guardDigits(Encastat);
  guardDigits(SenseEncastat);
  guardDecimal(Enterrat);
}

bool BranchEditor::eventFilter(QObject* watched, QEvent* event) {
  // Keys that carry no text, such as the arrows or Shift, pass, so the arrows can still move
  // through the entries. Backspace and Delete are named so that they are stopped whatever text
  // they carry.
  if (event->type() == QEvent::KeyPress) {
    for (QWidget* w : keyless_) {
      const bool mine = watched == w || (qobject_cast<QComboBox*>(w) &&
                                         watched == static_cast<QComboBox*>(w)->lineEdit());
      if (!mine) continue;
      auto* key = static_cast<QKeyEvent*>(event);
      if (isNavigationKey(*key)) break;  // moving on and answering the window pass
      if (!key->text().isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
        return true;
    }
  }
  // Opening a list's own popup also takes the focus from it. Without the reason test, the handler
  // would run before the user had chosen anything.
  if (event->type() == QEvent::FocusOut) {
    auto* focus = static_cast<QFocusEvent*>(event);
    if (focus->reason() != Qt::PopupFocusReason) {
      // The handlers run while this vector is being walked, so none of them may call onFocusLost:
      // growing the vector could invalidate the loop.
      for (auto& [w, handler] : focusHandlers_)
        if (watched == w) runWindowEvent(this, handler);
    }
  }
  if (watched == Image1) {
    if (event->type() == QEvent::MouseButtonRelease)
      runWindowEvent(this, [this] { Image1_Click(); });
    else if (event->type() == QEvent::MouseMove)
      runWindowEvent(this, [this] { Image1_MouseMove(); });
  }
  return QDialog::eventFilter(watched, event);
}

// closing_ is set by closeWindow alone, so Alt+F4, the window manager or a bare close() call
// leaves the window open.
void BranchEditor::closeEvent(QCloseEvent* event) {
  // Only the two buttons close the window.
  if (closing_)
    QDialog::closeEvent(event);
  else
    event->ignore();
}

void BranchEditor::showEvent(QShowEvent* event) {
  // Opens centred on the screen.
  if (!centred_) {
    // Sizing and centring happen on the first showing only; a window hidden and shown again keeps
    // the place and size the user gave it.
    centred_ = true;
    if (kind_.resizable && kind_.widthTwips > 0)
      resize(std::max(WindowLayout::px(kind_.widthTwips), minimumSizeHint().width()),
             std::max(WindowLayout::px(kind_.heightTwips), minimumSizeHint().height()));
    else
      adjustSize();
    // Comes after the sizing because rect() has to hold the final size. On an available area of
    // 1920 x 1040 at the origin, a 600 x 400 window goes to (959 - 299, 519 - 199) = (660, 320).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

void BranchEditor::keyPressEvent(QKeyEvent* event) {
  // Enter and Esc press Aceptar and Cancelar (setAcceptCancelKeys); the
  // dialog's own Escape, a way out past Cancelar, is not used.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter) {
    event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

// ---- Editor opening ----

void BranchEditor::loadLogo() {
  // Needs buildBottomRow to have made Image1. Without a path the logo is hidden, and the layout
  // gives its space to the rest of the row.
  const QString path = appSettings().RutaLogo1.trimmed();
  if (path.isEmpty()) {
    Image1->hide();
    return;
  }
  // A missing picture leaves its frame empty; it is reported once a run.
  Image1->setPixmap(Logos::picture(path, kind_.failureTitle));
}

// Call it once per window, since addItems does not empty the lists first.
void BranchEditor::fillFixedLists() {
  addItems(TensionLinea, {"400", "230"});
  addItems(Monofasica, {BranchCalc::kSinglePhase, BranchCalc::kThreePhase});
  addItems(TensioNominal, {"750", "1000"});
  addItems(SenseTub, {"SI", "NO"});
  addItems(Fusible, {"63", "80"});
  addItems(AillamentInstal, {"500"});
  addItems(cboCaixa, {"29", "36"});
  addItems(cboTall, {"4,5", "6", "10", "15", "18", "25", "36", "50"});
}

void BranchEditor::fillCableTypes() {
  // The list gains its items; its text stays as it was.
  const QString text = Tipus->currentText();
  // CargarComboCables fills the list itself, so addItems cannot be used and its protection is
  // repeated here. Unblocked, the filling could run cableTypeChanged with a type nobody chose.
  const bool blocked = Tipus->blockSignals(true);
  CargarComboCables(Tipus);
  Tipus->setCurrentIndex(-1);
  Tipus->setEditText(text);
  Tipus->blockSignals(blocked);
}

void BranchEditor::fillDesignations() {
  // Emptying first keeps a repeated call from doubling the entries. The signals are live during
  // clear(), so write a record's designation into the field after this call, not before.
  cboSeccion->clear();
  addItems(cboSeccion, ProtectionTable::designationsOfTable());
}

void BranchEditor::disableBoard() { enableBoard(false); }

// ---- Acceptance and cancel ----

bool BranchEditor::requiredFieldsAccepted() {
  // A length that reads as 0 ("00") is refused like "0": the board would
  // mark the position done while the record counts as never entered.
  if (!BranchCalc::isEnteredLength(Longitud->text())) {
    MsgBox(QStringLiteral("La longitud no puede estar vacía"), Msg::Critical,
           QStringLiteral("Error"));
    return false;
  }
  // Reached only when the length was accepted, so the user sees one refusal at a time.
  if (!kind_.sectionMessage.isEmpty() && cboSeccion->currentText().isEmpty()) {
    MsgBox(kind_.sectionMessage, Msg::Critical, QStringLiteral("Error"));
    return false;
  }
  return true;
}

double BranchEditor::admissiblePower(qint16 voltage, qint16 protection, const QString& designation,
                                     StepRunner& pending) {
  const auto conductors = BranchCalc::conductorCount(designation);
  // Returning here leaves whatever `pending` holds unreported; the caller still has to finish it.
  if (voltage == 0 || protection == 0 || !conductors) return 0;
  return CalculoPotencia(voltage, protection, static_cast<int16_t>(*conductors), &pending);
}

// Meant for after the record is written. With rows 0 to 2 in use the counter is 3; an added record
// goes to row 3 and the counter becomes 4. `next` is a reference, so the assignment changes the
// class's counter itself.
void BranchEditor::markBoardAndClose(const QString& description) {
  MarcarContadorCorrecto(description);
  qint16& next = SupplyClasses::rowCounter(kind_.supplyClass);
  if (modifyMode_)
    next = SupplyClasses::completeRecords(kind_.supplyClass);
  else
    ++next;
  closeWindow();
}

// The flag has to be set first, or closeEvent would refuse the close. When the unloader reports
// that it has unloaded the window, close() must not follow; otherwise close() also deletes it,
// through WA_DeleteOnClose.
void BranchEditor::closeWindow() {
  closing_ = true;
  if (unloader_ && unloader_()) return;
  close();
}

// The recount comes after RestaurarContador, so it has the last word on the class's counter. After
// a cancelled addition the counter is not touched here, and the unused row stays the next free
// one.
void BranchEditor::cancelAndRestore() {
  closeWindow();
  RestaurarContador();
  if (modifyMode_)
    SupplyClasses::rowCounter(kind_.supplyClass) =
        SupplyClasses::completeRecords(kind_.supplyClass);
}

// ---- Calculation steps ----

void BranchEditor::conductorRefresh() {
  // The protective conductor is the figure after a plus sign, when there is one; if there is none
  // or it reads as 0, it takes the neutral's value. With a neutral of 16 and no plus, both fields
  // show 16; if ObtenerProteccion gives 10, they show 16 and 10.
  const QString designation = cboSeccion->currentText();
  ConProtec->setText(QString());
  double protective = 0;
  if (designation.contains(QLatin1Char('+'))) {
    protective = ObtenerProteccion(designation);
    ConProtec->setText(NumberText::plain(protective));
  }
  ConNeutre->setText(NumberText::plain(ObtenerSeccion(designation)));
  if (protective == 0) ConProtec->setText(ConNeutre->text());
}

// The flag lives in runState, not in the window, so the last event to set or clear it decides for
// the whole program.
void BranchEditor::armWarning() { runState.AvisoCaidaTension = true; }

void BranchEditor::disarmWarning() { runState.AvisoCaidaTension = false; }

void BranchEditor::dropCheck() {
  // An empty or unreadable drop counts as 0. The value comes from the field's text, so it is the
  // rounded figure that is compared: a drop of 1.504 is checked as 1.50.
  const double drop = NumberText::parse(CParcial->text()).value_or(0);
  if (!BranchCalc::dropExceeds(drop, DatosProyecto.caigudatensiolga)) {
    CParcialCaption->setStyleSheet(QStringLiteral("color: black;"));
    return;
  }
  // Called for every excess, whether or not the warning is armed; the flag is not tested here.
  warnOfVoltageDrop(this);
  CParcialCaption->setStyleSheet(QStringLiteral("color: red;"));
}

// Each step runs on its own: what it throws is held in `steps` and the following steps still run
// until finish(). With reformatOnly nothing is computed or checked, and only the rewriting of the
// shown drop remains.
void BranchEditor::dropCalculation(bool reformatOnly) {
  StepRunner steps(kind_.failureTitle);
  if (!reformatOnly) {
    const auto power = NumberText::parse(powerText());
    // A power that is no number, or an empty length below, ends the run without a message and
    // without the reformatting; the old moment and drop stay on show. A length that is filled in
    // but unreadable is a failure instead, and the reformatting still takes place.
    if (!power) {
      steps.finishSilently();
      return;
    }
    if (Longitud->text().isEmpty()) {
      steps.finishSilently();
      return;
    }
    double length = 0;
    bool haveLength = steps.run([&] {
      const auto l = NumberText::parse(Longitud->text());
      if (!l) throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"));
      length = *l;
    });
    // The comparison is with the text "0", so an empty neutral gets through: the moment is still
    // computed, and the drop step decides what emptiness means.
    if (haveLength && ConNeutre->text() != QStringLiteral("0")) {
      steps.run([&] { MomentKW->setText(NumberText::plain(momentOf(length, *power))); });
      // Set only once the drop is known to apply, but before anything that can throw. A drop that
      // does not apply is therefore not checked and the caption keeps its colour, while a failed
      // one is checked with the old figure.
      bool dropTried = false;
      steps.run([&] {
        const QString neutralText = ConNeutre->text();
        if (neutralText.isEmpty() && !kind_.emptyNeutralFails) return;
        const QString voltage = TensionLinea->currentText();
        const QString phase = Monofasica->currentText();
        if (!BranchCalc::dropApplies(voltage, phase)) return;
        dropTried = true;
        const auto neutral = NumberText::parse(neutralText);
        if (!neutral)
          throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"));
        // The result is dereferenced untested, so dropApplies has to refuse every voltage and
        // phase for which partialDrop gives no value.
        const auto drop = BranchCalc::partialDrop(voltage, phase, wattsOf(*power), length, *neutral,
                                                  Tipus->currentText());
        // Floating-point division by zero raises no exception but yields an infinity or NaN, so it
        // is turned into an error here before it can reach the field.
        if (!std::isfinite(*drop)) throw AppError(11, QStringLiteral("División por cero"));
        CParcial->setText(NumberText::grouped(*drop, 2));
      });
      // A failed drop step leaves the drop shown, and that is what is checked.
      if (dropTried) steps.run([&] { dropCheck(); });
    }
  }
  if (!kind_.reformatsDrop) {
    steps.finish();
    return;
  }
  // Works on the text already shown, whether just computed or loaded from a record: "2,5" becomes
  // "2,50". An empty field stays empty.
  steps.run([&] {
    const QString shown = CParcial->text();
    if (shown.isEmpty()) return;
    const auto value = NumberText::parse(shown);
    if (!value) throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"));
    CParcial->setText(NumberText::grouped(*value, 2));
  });
  steps.finish();
}

// The conductors are refreshed first because dropCalculation reads the neutral section from
// ConNeutre; in the other order it would use the previous section.
void BranchEditor::sectionChanged() {
  conductorRefresh();
  disarmWarning();
  dropCalculation();
}

void BranchEditor::sectionPicked() {
  conductorRefresh();
  armWarning();
  dropCalculation();
}

void BranchEditor::lengthChanged() {
  armWarning();
  dropCalculation();
}

// Leaves the warning flag as the last event set it.
void BranchEditor::lengthLeft() { dropCalculation(); }

void BranchEditor::cableTypeChanged() {
  const double conductivity = BranchCalc::conductivityOfCable(Tipus->currentText());
  // Types with the same conductivity give the same drop, so switching between them recalculates
  // nothing. The member starts at kConductivity, so a first type with that value causes no
  // calculation either.
  if (conductivity == cableConductivity_) return;
  cableConductivity_ = conductivity;
  armWarning();
  dropCalculation();
}

// ---- Record columns ----

qint16 BranchEditor::wholeOf(const QString& text) {
  if (text.isEmpty()) return 0;
  return NumberText::toWhole16(text);
}

double BranchEditor::decimalOf(const QString& text) {
  if (text.isEmpty()) return 0;
  const auto value = NumberText::parse(text);
  // Thrown before writeDecimal assigns, which is why an unreadable text leaves the record's column
  // unchanged.
  if (!value) throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"));
  return *value;
}

QString BranchEditor::wholeText(qint16 value) { return QString::number(value); }

QString BranchEditor::decimalText(double value) { return NumberText::plain(value); }

// ---- Logo link ----

namespace {
// A setting that holds only the bare scheme prefix counts as no link. Trimming serves this test
// alone; the handlers pass the setting on as stored.
bool hasLink() { return appSettings().EnlaceLogo1.trimmed() != QStringLiteral("http://"); }
}  // namespace

void BranchEditor::Image1_Click() {
  if (hasLink()) AbrirEnlace(appSettings().EnlaceLogo1);
}

void BranchEditor::Image1_MouseMove() {
  if (hasLink()) CursorEnlace(Image1, appSettings().EnlaceLogo1);
}
