#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/StepRunner.h"
#include "sizing/BranchCalculations.h"

class QGridLayout;
class QHBoxLayout;

// What sets one branch editor apart from the others of its family.
struct BranchEditorKind {
  int supplyClass = 0;     // TipoContador: 1 common services ... 5 dwellings
  QString caption;         // "Viviendas"
  QString failureTitle;    // "Vivenda": title of the failure boxes
  QString sectionMessage;  // refusal of an empty section; empty: not checked
  bool hasPreviousData = false;
  // A window the user may resize, minimise and maximise (opened at the size
  // below, in twips); otherwise the window keeps the size of its fields.
  bool resizable = false;
  int widthTwips = 0;
  int heightTwips = 0;
  // After every drop calculation that gets past the power and the length,
  // the drop text is rewritten with two decimals, also when no new drop was
  // computed.  Otherwise it keeps the text it had.
  bool reformatsDrop = true;
  // An empty neutral section fails the drop step (reported at the end, the
  // check still comparing the drop already shown); otherwise it computes no
  // drop.
  bool emptyNeutralFails = false;
};

// The skeleton every branch editor shares: a fixed dialog left only through
// its two buttons, the logo with its link, the bottom row of buttons, the
// required fields, the board marking and the cancel restore, the conductor
// refresh, the drop calculation with its check and the warning flag, and
// the helpers that write a record's columns.  Each editor builds its own
// fields, names them and wires them to these behaviours.
class BranchEditor : public QDialog {
  Q_OBJECT

 public:
  ~BranchEditor() override;

  const BranchEditorKind& kind() const { return kind_; }
  // Modify mode (the stored record shown) or add mode, fixed at the opening.
  bool modifyMode() const { return modifyMode_; }
  // The record row the editor shows and writes: the row under modification,
  // or the class's next free row.
  int editorRow() const { return row_; }

  // The two large buttons: each member's acceptance, and the cancel, which
  // closes the window and restores the board position.
  virtual void cmdAceptar_Click() = 0;
  void cmdCancelar_Click() { cancelAndRestore(); }

 protected:
  explicit BranchEditor(BranchEditorKind kind);

  // ---- Window construction ----
  // The light yellow of the computed fields.
  static QColor readOnlyColour();
  QLineEdit* makeText(const QString& name, int maxLength = 0);
  QLineEdit* makeReadOnly(const QString& name);
  QComboBox* makeList(const QString& name);
  QLabel* makeLabel(const QString& name, const QString& caption);
  // The cable-type list "Tipus", in the small type of its long names.
  QComboBox* makeCableTypeList();
  // The fields of the windows whose controls carry no index, made in their
  // tab order: from "Poder de Corte" to "Sin Tubo", and from "Fusible
  // Seguridad" to "Comentario".
  void makeProtectionAndCableFields();
  void makeConduitFields();
  // Puts a labelled field at (row, column) of the three-column grid.
  void place(int row, int column, QLabel* label, QWidget* field, QWidget* beside = nullptr);
  // One labelled field of the grid: its caption, the field, what stands beside
  // it, and the label when the window names it (otherwise a nameless label
  // with the caption is made).
  struct GridCell {
    const char* caption;
    QWidget* field;
    QWidget* beside = nullptr;
    QLabel* label = nullptr;
  };
  // Places the columns of the grid, each from its top row down.
  void placeColumns(const std::vector<std::vector<GridCell>>& columns);
  // The bottom row: "Datos Anteriores" (when the kind has it), the logo and
  // the two large buttons, connected to their handlers; also the hidden
  // fields the calculations read.
  void buildBottomRow();
  // A list field's items are added without changing its text.
  static void addItems(QComboBox* list, const QStringList& items);
  // Empties a list, its text included.
  static void emptyList(QComboBox* list);
  // Writes a field's text as the user would: its change handling runs.
  static void setFieldText(QWidget* field, const QString& text);
  static QString fieldText(const QWidget* field);

  // Key guards: digits and backspace; digits, comma and backspace; no key
  // at all (a list whose value is only chosen).
  void guardDigits(QWidget* field);
  void guardDecimal(QWidget* field);
  void guardAllKeys(QWidget* field);
  // Runs `handler` whenever `field` loses the focus (not to its own popup).
  void onFocusLost(QWidget* field, std::function<void()> handler);
  // The designation's three events, the length's two and the cable type's
  // change, connected to the calculation steps below.
  void connectSectionAndLength();
  // Digits only in the length and the two conduit sizes; digits and the comma
  // in the buried length.
  void guardLengthAndConduits();

  // ---- Editor opening steps shared by the family ----
  void loadLogo();
  // The lists every member offers as they stand: line voltage, phase type,
  // rated voltage, without conduit, fuse, insulation, box and breaking
  // capacity.  Their texts stay as they were.
  void fillFixedLists();
  void fillCableTypes();
  void fillDesignations();
  void disableBoard();

  // ---- Acceptance and cancel ----
  // The checks that open the acceptance; false when one refused (its
  // message shown).
  bool requiredFieldsAccepted();
  // Admissible power of a record: CalculoPotencia with the voltage, the
  // protection and the first figure of the designation; 0 when the voltage
  // or the protection is 0 or the designation does not begin with a digit.
  // A failure that `pending` holds is shown by CalculoPotencia and cleared.
  static double admissiblePower(qint16 voltage, qint16 protection, const QString& designation,
                                StepRunner& pending);
  // The board marking and the closing of an accepted editor; the next free
  // row grows by one after an addition and, after a modification, is
  // recounted as the class's number of complete records (the rows of a
  // class in use are numbered from 0, so the count is the next free row).
  void markBoardAndClose(const QString& description);
  // The cancel: the window closes and the board position is restored; after
  // a modification the next free row is recounted.
  void cancelAndRestore();

  // ---- Calculation steps ----
  // The neutral and protective conductors from the designation.
  void conductorRefresh();
  // The moment and the partial drop, with the drop check.  The power comes
  // from the editor (powerText, wattsOf, momentOf).
  void dropCalculation(bool reformatOnly = false);
  void armWarning();
  void disarmWarning();
  // The three designation events and the two length events.
  void sectionChanged();
  void sectionPicked();
  void lengthChanged();
  void lengthLeft();
  // A change of the cable type that changes the conductors' material: the
  // drop is computed again, and the limits window may show.
  void cableTypeChanged();

  // The editor's power field and how its value turns into watts and moment.
  virtual QString powerText() const = 0;
  virtual double wattsOf(double power) const = 0;
  virtual double momentOf(double length, double power) const = 0;

  // ---- Field handlers shared with the record columns ----
  // Each write is a step of `steps`: a text that does not convert leaves the
  // column as it was.
  template <class List>
  static void writeText(StepRunner& steps, List& column, int row, const QString& text,
                        const QString& whenEmpty = QString()) {
    steps.run([&] { column[row] = text.isEmpty() ? whenEmpty : text; });
  }
  template <class List>
  static void writeWhole(StepRunner& steps, List& column, int row, const QString& text) {
    steps.run([&] { column[row] = wholeOf(text); });
  }
  template <class List>
  static void writeDecimal(StepRunner& steps, List& column, int row, const QString& text) {
    steps.run([&] { column[row] = decimalOf(text); });
  }
  static qint16 wholeOf(const QString& text);
  static double decimalOf(const QString& text);
  // How a record's numbers show in the fields.
  static QString wholeText(qint16 value);
  static QString decimalText(double value);

  // The logo link.
  void Image1_Click();
  void Image1_MouseMove();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

  // Unloads the window when it is its member's loaded instance, so that it
  // is no longer loaded once its acceptance or cancel has closed it; false
  // when it is not (the window then just closes).
  std::function<bool()> unloader_;

  BranchEditorKind kind_;
  bool modifyMode_ = false;
  // The conductivity of the cable type shown, as the last drop took it.
  double cableConductivity_ = BranchCalc::kConductivity;
  int row_ = 0;
  QGridLayout* grid_ = nullptr;

  // The controls every member has.
  QComboBox* cboSeccion = nullptr;
  QComboBox* Tipus = nullptr;
  QComboBox* TensionLinea = nullptr;  // the line voltage (named by each member)
  QComboBox* Monofasica = nullptr;
  QComboBox* Proteccion = nullptr;  // the protection list (named by each member)
  QLineEdit* Longitud = nullptr;
  QLineEdit* MomentKW = nullptr;
  QLineEdit* CParcial = nullptr;
  QLineEdit* ConNeutre = nullptr;
  QLineEdit* ConProtec = nullptr;
  QLineEdit* Cosino = nullptr;
  QComboBox* TensioNominal = nullptr;
  QComboBox* SenseTub = nullptr;
  QComboBox* Fusible = nullptr;
  QComboBox* AillamentInstal = nullptr;
  QComboBox* cboTall = nullptr;
  QComboBox* cboCaixa = nullptr;
  QLineEdit* Encastat = nullptr;
  QLineEdit* SenseEncastat = nullptr;
  QLineEdit* Enterrat = nullptr;
  QLineEdit* Disjuntor = nullptr;
  QLineEdit* Piso = nullptr;
  QLabel* CParcialCaption = nullptr;
  QLabel* Image1 = nullptr;
  QPushButton* cmdDatosAnterior = nullptr;
  QPushButton* cmdAceptar = nullptr;
  QPushButton* cmdCancelar = nullptr;

 private:
  void dropCheck();
  void closeWindow();
  bool closing_ = false;
  bool centred_ = false;
  std::vector<std::pair<QWidget*, std::function<void()>>> focusHandlers_;
  std::vector<QWidget*> keyless_;
};
