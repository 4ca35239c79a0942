/*
 * Drives the three dialogs opened from the head of the meter board, for the CGP, the IGM and the
 * earthing, and checks what they show, accept and store. Each test sets the project and run state
 * first, because the dialogs read them on opening. It then opens the board, clicks a head button,
 * edits the controls and accepts or cancels. Results are read from DatosProyecto, from the button
 * colours and from the recorded boxes.
 */
#include "EditorFixture.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Sends one key stroke straight to the field, so its effect can be checked on return. A combo box
// must be editable, because its line edit receives the events and is null otherwise.
void type(QWidget* field, Qt::Key key, const QString& text) {
  QWidget* target = field;
  if (auto* combo = qobject_cast<QComboBox*>(field)) target = combo->lineEdit();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &up);
}

class HeadDialogsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // This has to follow the base SetUp, which resets the project and would wipe the count of one
    // dwelling.
    configure(0, 0, 0, 0, 1);
  }
  template <class Dialog>
  Dialog& open(const char* button) {
    // The board must be open already, and Dialog must be the window that this button opens.
    head(button)->click();
    return FormInstance<Dialog>::get();
  }
  template <class T>
  static T* in(QWidget* dialog, const char* name) {
    return control<T>(dialog, QLatin1String(name));
  }
  static void accept(QWidget* dialog) {
    in<QPushButton>(dialog, "cmdAceptar")->click();
    // An accepted dialog may be destroyed here, so a reference to it must not be used afterwards
    // unless it is known to have stayed open.
    settle();
  }
};

TEST_F(HeadDialogsTest, NewCgpOpensEmptyAndStoresTheDefaults) {
  runState.NuevoProyecto = true;
  openBoard();
  frmVuvCgp& cgp = open<frmVuvCgp>("cmdCGP");
  EXPECT_EQ(cgp.windowTitle(), "Datos CGP");
  EXPECT_FALSE(board().isEnabled());
  EXPECT_EQ(in<QComboBox>(&cgp, "InBase")->currentText(), "");
  EXPECT_EQ(in<QComboBox>(&cgp, "InBase")->count(), 5);
  EXPECT_EQ(in<QComboBox>(&cgp, "Esquema")->currentText(), "");
  auto* cos = in<QComboBox>(&cgp, "cboCosinusFiVuv");
  // The power factor is already filled in while hidden; it appears once a main voltage is chosen.
  EXPECT_EQ(cos->currentText(), "0,85");
  EXPECT_FALSE(cos->isVisibleTo(&cgp));
  EXPECT_FALSE(in<QLabel>(&cgp, "Label1")->isVisibleTo(&cgp));
  for (const char* name : {"Option1", "Option2", "Option3"})
    EXPECT_FALSE(in<QRadioButton>(&cgp, name)->isChecked());
  in<QRadioButton>(&cgp, "Option1")->click();
  EXPECT_TRUE(cos->isVisibleTo(&cgp));
  EXPECT_EQ(in<QLabel>(&cgp, "Label1")->text(), "Cosinus");
  accept(&cgp);
  EXPECT_FALSE(FormInstance<frmVuvCgp>::loaded());
  EXPECT_EQ(DatosProyecto.tensiolga, 400);
  EXPECT_EQ(DatosProyecto.tensioprincipal, "400/230");
  EXPECT_EQ(DatosProyecto.cosinusfilga, 0.85);
  EXPECT_EQ(DatosProyecto.cgpinbase, 0);
  EXPECT_EQ(DatosProyecto.cgpesquema, 0);
  // No cgpincartiux was set, so the admissible power comes out as 0.
  EXPECT_EQ(DatosProyecto.maxadmissible, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HeadDialogsTest, CgpAcceptanceWritesVoltagePowerFactorRatingsAndAdmissiblePower) {
  struct Case {
    const char* option;
    int cosIndex;
    const char* base;
    const char* scheme;
    qint16 fuse;
    const char* principal;
    double tension, cos;
    qint16 baseValue, schemeValue;
    double admissible;
    const char* reopenedCos;
  };
  // The power follows from fuse and voltage, not from InBase or the power factor: √3 × 400 × 250 /
  // 1000 gives 173.21, √3 × 230 × 63 / 1000 gives 25.1, and the last case, without √3, 230 × 40 /
  // 1000 = 9.2. That case also picks index 3, which means 0,8 in the case before it, yet 1 is
  // stored.
  const Case cases[] = {
      {"Option1", 1, "250", "9", 250, "400/230", 400, 0.9, 250, 9, 173.21, "0,9"},
      {"Option2", 3, "", "", 63, "230 Trifàsic", 230, 0.8, 0, 0, 25.1, "0,8"},
      {"Option3", 3, "160", "7", 40, "230", 230, 1, 160, 7, 9.2, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    // SetUp runs once for the whole test, so each case clears the windows and the project itself
    // and sets the dwelling count again.
    unloadEditorWindows();
    resetProjectState();
    configure(0, 0, 0, 0, 1);
    runState.NuevoProyecto = true;
    DatosProyecto.cgpincartiux = c.fuse;
    openBoard();
    frmVuvCgp& cgp = open<frmVuvCgp>("cmdCGP");
    in<QRadioButton>(&cgp, c.option)->click();
    in<QComboBox>(&cgp, "cboCosinusFiVuv")->setCurrentIndex(c.cosIndex);
    in<QComboBox>(&cgp, "InBase")->setEditText(QLatin1String(c.base));
    in<QComboBox>(&cgp, "Esquema")->setEditText(QLatin1String(c.scheme));
    accept(&cgp);
    EXPECT_EQ(DatosProyecto.tensioprincipal, QString::fromUtf8(c.principal));
    EXPECT_EQ(DatosProyecto.tensiolga, c.tension);
    EXPECT_DOUBLE_EQ(DatosProyecto.cosinusfilga, c.cos);
    EXPECT_EQ(DatosProyecto.cgpinbase, c.baseValue);
    EXPECT_EQ(DatosProyecto.cgpesquema, c.schemeValue);
    EXPECT_DOUBLE_EQ(DatosProyecto.maxadmissible, c.admissible);
    EXPECT_EQ(colour(head("cmdCGP")), kGreen);

    // Re-opened as a done step, it shows what was stored.
    frmVuvCgp& again = open<frmVuvCgp>("cmdCGP");
    EXPECT_TRUE(CGPConDatos);
    EXPECT_TRUE(in<QRadioButton>(&again, c.option)->isChecked());
    EXPECT_EQ(in<QComboBox>(&again, "cboCosinusFiVuv")->currentText(), c.reopenedCos);
    // The third voltage fixes the power factor at 1, so its list stays hidden.
    EXPECT_EQ(in<QComboBox>(&again, "cboCosinusFiVuv")->isVisibleTo(&again),
              QLatin1String(c.option) != QLatin1String("Option3"));
    // A stored zero is shown as "0" here, while the same field of a new project opens empty.
    EXPECT_EQ(in<QComboBox>(&again, "InBase")->currentText(), QString::number(c.baseValue));
  }
}

// The voltage is checked before anything is written: the 400 typed as rating is not stored, and
// the board stays locked behind the open dialog.
TEST_F(HeadDialogsTest, CgpWithoutMainVoltageStaysOpen) {
  runState.NuevoProyecto = true;
  openBoard();
  frmVuvCgp& cgp = open<frmVuvCgp>("cmdCGP");
  in<QComboBox>(&cgp, "InBase")->setEditText(QStringLiteral("400"));
  accept(&cgp);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Falta la tensión principal");
  EXPECT_EQ(boxes.shown[0].title, "VUV");
  EXPECT_EQ(boxes.shown[0].style, Msg::Information);
  EXPECT_TRUE(FormInstance<frmVuvCgp>::loaded());
  EXPECT_FALSE(board().isEnabled());
  EXPECT_EQ(DatosProyecto.cgpinbase, 0);
  EXPECT_EQ(DatosProyecto.tensioprincipal, "");
}

// 99999 exceeds the qint16 limit of 32767. Only that field keeps its old value: the power is still
// worked out, the dialog closes and the step counts as done.
TEST_F(HeadDialogsTest, CgpRatingBeyondSixteenBitsIsReportedOnceAndTheOldValueKept) {
  runState.NuevoProyecto = false;
  DatosProyecto.cgpinbase = 250;
  // No option is clicked in this test, so the stored voltage has to select one on opening;
  // otherwise the missing voltage message would appear instead.
  DatosProyecto.tensioprincipal = QStringLiteral("400/230");
  DatosProyecto.cgpincartiux = 250;
  openBoard();
  frmVuvCgp& cgp = open<frmVuvCgp>("cmdCGP");
  in<QComboBox>(&cgp, "InBase")->setEditText(QStringLiteral("99999"));
  accept(&cgp);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Funciones - CalculoPotencia");
  EXPECT_TRUE(boxes.shown[0].text.startsWith("Se ha producido el siguiente error:\n6, "));
  EXPECT_EQ(DatosProyecto.cgpinbase, 250);
  EXPECT_DOUBLE_EQ(DatosProyecto.maxadmissible, 173.21);
  EXPECT_FALSE(FormInstance<frmVuvCgp>::loaded());
  EXPECT_EQ(colour(head("cmdCGP")), kGreen);
}

TEST_F(HeadDialogsTest, NumericFieldsTakeDigitsOnlyAndThePowerFactorNoKey) {
  runState.NuevoProyecto = true;
  openBoard();
  frmVuvCgp& cgp = open<frmVuvCgp>("cmdCGP");
  auto* base = in<QComboBox>(&cgp, "InBase");
  type(base, Qt::Key_1, "1");
  type(base, Qt::Key_A, "a");
  type(base, Qt::Key_Comma, ",");
  type(base, Qt::Key_6, "6");
  // The letter and the comma were dropped, leaving 1 and 6.
  EXPECT_EQ(base->currentText(), "16");
  type(base, Qt::Key_Backspace, "");
  EXPECT_EQ(base->currentText(), "1");
  auto* cos = in<QComboBox>(&cgp, "cboCosinusFiVuv");
  // Even Backspace is refused, so the value can change only by choosing from the list.
  type(cos, Qt::Key_Backspace, "");
  type(cos, Qt::Key_9, "9");
  EXPECT_EQ(cos->currentText(), "0,85");
}

TEST_F(HeadDialogsTest, SimpleProjectLocksCgpRatingsAndEarthingConductorData) {
  runState.NuevoProyecto = true;
  runState.projecteinterior = true;
  openBoard();
  frmVuvCgp& cgp = open<frmVuvCgp>("cmdCGP");
  EXPECT_FALSE(in<QComboBox>(&cgp, "InBase")->isEnabled());
  EXPECT_FALSE(in<QComboBox>(&cgp, "Esquema")->isEnabled());
  // The main voltage is still required when the ratings are locked.
  in<QRadioButton>(&cgp, "Option3")->click();
  accept(&cgp);

  frmVuvTerra& terra = open<frmVuvTerra>("cmdTERRA");
  for (const char* name : {"TERRA", "cboTipoTierra"})
    EXPECT_FALSE(in<QWidget>(&terra, name)->isEnabled()) << name;
  for (const char* name : {"txtCantidad", "txtElectrodos"})
    EXPECT_FALSE(in<QWidget>(&terra, name)->isEnabled()) << name;
  auto* measured = in<QLineEdit>(&terra, "txtValorMedicion(0)");
  EXPECT_TRUE(measured->isEnabled());
  EXPECT_EQ(in<QComboBox>(&terra, "cboTipoTierra")->currentText(), "Placas");
  measured->setText(QStringLiteral("35"));
  accept(&terra);
  EXPECT_EQ(DatosProyecto.tipusterra, "Placas");
  // The locked type is stored with its preset text, while the quantity, which nobody could enter,
  // stays empty.
  EXPECT_EQ(DatosProyecto.canttipus, "");
  EXPECT_EQ(DatosProyecto.terra, 0);
  EXPECT_EQ(DatosProyecto.valormedicion, 35);
  // The meter can be used although the IGM dialog was not opened in this test.
  EXPECT_TRUE(meter(0)->isEnabled());
}

// Zero and empty stand for each other in both directions: igmin 0 opens as an empty field, and
// clearing the 25 of cboCorte stores 0.
TEST_F(HeadDialogsTest, IgmShowsZeroAsEmptyAndStoresEmptyAsZero) {
  runState.NuevoProyecto = false;
  DatosProyecto.igmin = 0;
  DatosProyecto.podertall = 25;
  openBoard();
  frmVuvIgm& igm = open<frmVuvIgm>("cmdIGM");
  EXPECT_EQ(igm.windowTitle(), "Datos IGM");
  EXPECT_EQ(in<QComboBox>(&igm, "IGM")->currentText(), "");
  EXPECT_EQ(in<QComboBox>(&igm, "IGM")->count(), 3);
  EXPECT_EQ(in<QComboBox>(&igm, "cboCorte")->currentText(), "25");
  in<QComboBox>(&igm, "IGM")->setEditText(QStringLiteral("320"));
  in<QComboBox>(&igm, "cboCorte")->setEditText(QString());
  accept(&igm);
  EXPECT_EQ(DatosProyecto.igmin, 320);
  EXPECT_EQ(DatosProyecto.podertall, 0);
  EXPECT_EQ(colour(head("cmdIGM")), kGreen);
  EXPECT_TRUE(board().isEnabled());
}

TEST_F(HeadDialogsTest, EarthingStoresTypeAndQuantityTogether) {
  struct Case {
    const char* type;
    const char* quantity;
    const char* storedType;
    const char* storedQuantity;
  };
  // The type decides whether the quantity counts: without a type the 3 is discarded, while a type
  // without quantity is kept. The old "Picas" and "2" must be overwritten in each case.
  const Case cases[] = {
      {"Picas", "4", "Picas", "4"}, {"", "3", "", ""}, {"Mallas", "", "Mallas", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    unloadEditorWindows();
    resetProjectState();
    configure(0, 0, 0, 0, 1);
    runState.NuevoProyecto = false;
    DatosProyecto.terra = 0;
    DatosProyecto.tipusterra = QStringLiteral("Picas");
    DatosProyecto.canttipus = QStringLiteral("2");
    DatosProyecto.electrodes = QStringLiteral("E1");
    openBoard();
    frmVuvTerra& terra = open<frmVuvTerra>("cmdTERRA");
    EXPECT_EQ(terra.windowTitle(), "Datos Puesta a Tierra");
    // Unlike the IGM fields, a zero is shown here as "0".
    EXPECT_EQ(in<QComboBox>(&terra, "TERRA")->currentText(), "0");
    EXPECT_EQ(in<QLineEdit>(&terra, "txtCantidad")->text(), "2");
    EXPECT_EQ(in<QLineEdit>(&terra, "txtElectrodos")->maxLength(), 4);
    in<QComboBox>(&terra, "TERRA")->setEditText(QStringLiteral("50"));
    in<QComboBox>(&terra, "cboTipoTierra")->setEditText(QLatin1String(c.type));
    in<QLineEdit>(&terra, "txtCantidad")->setText(QLatin1String(c.quantity));
    in<QLineEdit>(&terra, "txtElectrodos")->setText(QStringLiteral("E2"));
    accept(&terra);
    EXPECT_EQ(DatosProyecto.terra, 50);
    EXPECT_EQ(DatosProyecto.tipusterra, c.storedType);
    EXPECT_EQ(DatosProyecto.canttipus, c.storedQuantity);
    // The electrodes are stored whatever the type, even when that is empty.
    EXPECT_EQ(DatosProyecto.electrodes, "E2");
  }
}

TEST_F(HeadDialogsTest, CancelledDialogLeavesTheProjectUntouched) {
  runState.NuevoProyecto = false;
  DatosProyecto.igmin = 250;
  openBoard();
  frmVuvIgm& igm = open<frmVuvIgm>("cmdIGM");
  in<QComboBox>(&igm, "IGM")->setEditText(QStringLiteral("160"));
  in<QPushButton>(&igm, "cmdCancelar")->click();
  settle();
  EXPECT_FALSE(FormInstance<frmVuvIgm>::loaded());
  // The typed 160 is dropped, and the step keeps the colour of one already done.
  EXPECT_EQ(DatosProyecto.igmin, 250);
  EXPECT_EQ(colour(head("cmdIGM")), kGreen);
  EXPECT_TRUE(board().isEnabled());
}

}  // namespace
