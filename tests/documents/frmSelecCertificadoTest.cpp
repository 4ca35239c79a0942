/*
 * Drives the certificate selection dialog through its named controls and checks what it loads,
 * what it hands back and how a failed load is reported. The dialog loads while it is constructed,
 * so each test prepares the company row, the ini file and the earlier choice before creating it.
 * The result goes out through signatureChoice(), which outlives the dialog; the tests fill it
 * beforehand to see whether it was written, blanked or left alone. Loading also refreshes the
 * company fields of DatosProyecto. Messages are collected in boxes.shown, where their number, text
 * and icon can be checked.
 */
#include "documents/windows/frmSelecCertificado.h"

#include "SigningFixture.h"
#include "documents/CertificateStore.h"
#include "documents/SignatureChoice.h"
#include "frame/Connections.h"
#include "platform/IniFile.h"
#include "store/DatosProyecto.h"
#include "support/Controls.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace {
class CertificateChoiceTest : public SigningTest {
 protected:
  // The base set-up runs first, and the company row is then changed before any dialog reads it.
  // The name starts with a space on purpose: it tells a text shown as stored from one that was
  // trimmed.
  void SetUp() override {
    SigningTest::SetUp();
    // The shipped company row holds empty texts; the test fills a few.
    ConexionPelmor().execute(
        QStringLiteral("UPDATE Empresa SET Nombre = ?, Dni = ?, Poblacion = ?, Telefono = ? "
                       "WHERE IdEmpresa = 1"),
        {QStringLiteral(" Electra Serra, S.L."), QStringLiteral("B17000000"),
         QStringLiteral("Reus"), QStringLiteral("977000000")});
  }

  // Looks a row up by the hidden identifier column, so the tests do not depend on the order of the
  // list. The result is null when no row matches.
  QTreeWidgetItem* rowOf(QTreeWidget* list, const QString& identifier) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      if (list->topLevelItem(i)->text(2) == identifier) return list->topLevelItem(i);
    return nullptr;
  }
};
}  // namespace

TEST_F(CertificateChoiceTest, LoadListsTheSigningCertificatesWithNothingSelected) {
  // The count is taken before the dialog exists, so the difference below covers only the questions
  // asked by this load.
  const int questionsBefore = storePasswordQuestions();
  frmSelecCertificado dialog;
  ASSERT_FALSE(dialog.loadFailed());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Seleccione Certificado ..."));
  EXPECT_EQ(dialog.size(), QSize(745, 357));
  EXPECT_LE(storePasswordQuestions() - questionsBefore, 1) << "the password is asked at most once";

  // Controls, their texts and places (twips / 15).
  const struct {
    const char* name;
    // Null for the two text fields and the list, which are checked for their place only; the loop
    // then skips the text and the font.
    const char* text;
    int x, y;
    double points;  // bold, the windows' Tahoma-metric font; 0: not a caption
  } controls[] = {
      {"Label4", "Certificados Digitales Disponibles", 24, 16, 9.75},
      {"Label1", "Empresa", 24, 176, 9.75},
      {"Label2", "Población", 543, 176, 9.75},
      {"cmdEnviar", "Firmar", 16, 247, 12},
      {"cmdCancelar", "Cancelar", 595, 247, 12},
      {"txtAsunto", nullptr, 16, 200, 0},
      {"txtLugar", nullptr, 535, 200, 0},
      {"ListView1", nullptr, 16, 40, 0},
  };
  for (const auto& c : controls) {
    // Labels, buttons, fields and the list are all fetched as plain widgets, since only their
    // common properties are compared.
    auto* widget = control<QWidget>(&dialog, QString::fromLatin1(c.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->pos(), QPoint(c.x, c.y)) << c.name;
    if (c.text) {
      // Reading the text as a property works for labels and buttons alike, without a cast to
      // either class.
      const QVariant text = widget->property("text");
      EXPECT_EQ(text.toString(), QString::fromUtf8(c.text)) << c.name;
      EXPECT_EQ(widget->font().family(), QStringLiteral("Tahoma")) << c.name;
      EXPECT_TRUE(widget->font().bold()) << c.name;
      EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), c.points) << c.name;
    }
  }

  auto* list = control<QTreeWidget>(&dialog, QStringLiteral("ListView1"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->size(), QSize(712, 121));
  ASSERT_EQ(list->columnCount(), 5);
  const struct {
    int column;
    const char* header;
    int width;
    bool hidden;
  } columns[] = {{0, "Subjecte", 267, false},
                 {1, "Emès per", 263, false},
                 {2, "Identificador", 0, true},
                 {3, "Válido desde", 80, false},
                 {4, "Válido hasta", 80, false}};
  for (const auto& c : columns) {
    EXPECT_EQ(list->headerItem()->text(c.column), QString::fromUtf8(c.header));
    EXPECT_EQ(list->isColumnHidden(c.column), c.hidden) << c.header;
    // The hidden column's 0 in the table is only a filler and is not compared.
    if (!c.hidden) {
      EXPECT_EQ(list->columnWidth(c.column), c.width) << c.header;
    }
  }

  // Only certificates with their keys: the authority's is not for signing.
  ASSERT_EQ(list->topLevelItemCount(), 2);
  const struct {
    const char* identifier;
    QString subject;
    const char* issuer;
  } rows[] = {{"puig", testStore().puigSubject, "Joan Puig Ferrer"},
              {"serra", testStore().serraSubject, "Autoritat de Proves"}};
  // Together with the count of two above, finding both identifiers proves that the list holds
  // these certificates and no other.
  for (const auto& r : rows) {
    QTreeWidgetItem* row = rowOf(list, QString::fromUtf8(r.identifier));
    ASSERT_NE(row, nullptr) << r.identifier;
    EXPECT_EQ(row->text(0), r.subject);
    EXPECT_EQ(row->text(1), QString::fromUtf8(r.issuer));
    EXPECT_FALSE(row->isSelected());
  }
  EXPECT_TRUE(list->selectedItems().isEmpty());

  // The field shows the name as stored, with its leading space, while DatosProyecto receives it
  // without.
  EXPECT_EQ(control<QLineEdit>(&dialog, QStringLiteral("txtAsunto"))->text(),
            QStringLiteral(" Electra Serra, S.L."));
  EXPECT_EQ(control<QLineEdit>(&dialog, QStringLiteral("txtLugar"))->text(),
            QStringLiteral("Reus"));
  // The company record is reloaded into the project in memory, trimmed.
  EXPECT_EQ(DatosProyecto.nomempre, QStringLiteral("Electra Serra, S.L."));
  EXPECT_EQ(DatosProyecto.nifempre, QStringLiteral("B17000000"));
  EXPECT_TRUE(boxes.shown.empty());
}

// The subject and issuer columns keep their widths beside the two dates: a
// store that fills the list shows every column without scrolling across, the
// company field reaches the town's, and the right-hand controls end where the
// list ends.
TEST_F(CertificateChoiceTest, TheColumnsFitTheListBesideTheDates) {
  frmSelecCertificado dialog;
  ASSERT_FALSE(dialog.loadFailed());
  auto* list = control<QTreeWidget>(&dialog, QStringLiteral("ListView1"));
  ASSERT_NE(list, nullptr);
  // Column 2 is hidden and takes no room, so it is left out. The others add up to 690 px in a list
  // 712 px wide, which leaves 22 px for the frame and the vertical scroll bar.
  const int columnsWidth =
      list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(3) + list->columnWidth(4);
  EXPECT_EQ(columnsWidth, 267 + 263 + 80 + 80);
  // Twelve more rows make the list higher than its 121 px, so the vertical scroll bar appears and
  // takes its width from the columns. The list owns the rows created here.
  for (int i = 0; i < 12; ++i) {
    auto* row = new QTreeWidgetItem(list);
    row->setText(0, QStringLiteral("Certificado %1").arg(i));
    row->setText(3, QStringLiteral("28/02/2026"));
    row->setText(4, QStringLiteral("31/12/2030"));
  }
  // Scroll bar visibility and ranges are only settled once the dialog is shown and its events have
  // run; checked earlier, they would say nothing about the layout.
  dialog.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(list->verticalScrollBar()->isVisible());
  // A maximum of 0 means there is nothing to scroll across to.
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0)
      << columnsWidth << " px of columns in a list of " << list->viewport()->width() << " px";
  // The cast is needed because QTreeView makes sizeHintForColumn protected, while its base class
  // has it public. A hint of at most 80 px means the full dates are not cut short.
  for (int column : {3, 4})
    EXPECT_LE(static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column), 80) << column;

  const auto right = [&](const char* name) {
    return control<QWidget>(&dialog, QString::fromLatin1(name))->geometry().right();
  };
  EXPECT_NEAR(right("txtLugar"), right("ListView1"), 1);
  EXPECT_NEAR(right("cmdCancelar"), right("ListView1"), 1);
  // QRect::right() is the last pixel inside the control, x + width - 1, hence the further 1. With
  // the town at x = 535 the company field must end at pixel 519: 535 - 519 - 1 = 15.
  EXPECT_EQ(control<QWidget>(&dialog, QStringLiteral("txtLugar"))->x() - right("txtAsunto") - 1,
            15);
  dialog.close();
}

TEST_F(CertificateChoiceTest, FirmarHandsBackTheSelectedRowAndTheTypedTexts) {
  // Every field starts with a marker, so a value that changes can only have been written by the
  // dialog.
  signatureChoice() = {QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"),
                       QStringLiteral("old")};
  frmSelecCertificado dialog;
  auto* list = control<QTreeWidget>(&dialog, QStringLiteral("ListView1"));
  auto* firmar = control<QPushButton>(&dialog, QStringLiteral("cmdEnviar"));

  // Nothing selected: the message under the program's title; nothing handed back.
  firmar->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("No se ha seleccionado ningún certificado"));
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Corvanta"));
  EXPECT_EQ(Msg::iconOf(boxes.shown[0].style), Msg::Critical);
  EXPECT_EQ(signatureChoice().CertificadoFirma, QStringLiteral("old"));
  // Rejected is also the result of a dialog that has not been finished, so this shows only that
  // the click did not accept it.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  // The same dialog is used again: the refused click must leave it ready for a second try.
  rowOf(list, QStringLiteral("serra"))->setSelected(true);
  control<QLineEdit>(&dialog, QStringLiteral("txtAsunto"))->setText(QStringLiteral("  Otra  "));
  control<QLineEdit>(&dialog, QStringLiteral("txtLugar"))->setText(QString());
  firmar->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const SignatureChoice& choice = signatureChoice();
  EXPECT_EQ(choice.CertificadoFirma, QStringLiteral("serra"));
  EXPECT_EQ(choice.FirmanteFirma, testStore().serraSubject);
  // The typed text is handed back with its spaces; no trimming takes place here.
  EXPECT_EQ(choice.EmpresaFirma, QStringLiteral("  Otra  "));
  // An emptied town is handed back empty and does not fall back to the company's own.
  EXPECT_EQ(choice.PoblacionFirma, QString());
}

// Both ways out leave the dialog unaccepted, but only the Cancel button clears the four texts.
// Code that reads signatureChoice() after the close box still finds the earlier choice.
TEST_F(CertificateChoiceTest, CancelarBlanksTheChoiceAndTheCloseBoxKeepsIt) {
  const SignatureChoice earlier{QStringLiteral("puig"), QStringLiteral("Joan"),
                                QStringLiteral("Empresa"), QStringLiteral("Girona")};
  signatureChoice() = earlier;
  {
    // The inner block destroys this dialog before the choice is checked, so nothing done on
    // destruction goes unnoticed.
    frmSelecCertificado dialog;
    dialog.show();
    dialog.close();
  }
  EXPECT_EQ(signatureChoice().CertificadoFirma, earlier.CertificadoFirma);
  EXPECT_EQ(signatureChoice().PoblacionFirma, earlier.PoblacionFirma);

  frmSelecCertificado dialog;
  control<QPushButton>(&dialog, QStringLiteral("cmdCancelar"))->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  const SignatureChoice& choice = signatureChoice();
  EXPECT_TRUE(choice.CertificadoFirma.isEmpty() && choice.FirmanteFirma.isEmpty() &&
              choice.EmpresaFirma.isEmpty() && choice.PoblacionFirma.isEmpty());
}

TEST_F(CertificateChoiceTest, NoCompanyRowOpensBlankFields) {
  ConexionPelmor().execute(QStringLiteral("DELETE FROM Empresa"));
  // The old name must be gone after the load: a missing company row blanks the project's field
  // instead of leaving it as it was.
  DatosProyecto.nomempre = QStringLiteral("stale");
  frmSelecCertificado dialog;
  EXPECT_FALSE(dialog.loadFailed());
  EXPECT_TRUE(control<QLineEdit>(&dialog, QStringLiteral("txtAsunto"))->text().isEmpty());
  EXPECT_TRUE(control<QLineEdit>(&dialog, QStringLiteral("txtLugar"))->text().isEmpty());
  EXPECT_TRUE(DatosProyecto.nomempre.isEmpty());
}

TEST_F(CertificateChoiceTest, AStoreThatCannotBeOpenedShowsTheComponentMessage) {
  const SignatureChoice earlier{QStringLiteral("puig"), QStringLiteral("Joan"), QString(),
                                QString()};
  signatureChoice() = earlier;
  // The ini entry has to name the missing folder before the dialog is constructed, because the
  // store is opened during the load.
  EscribirIni(folder->file(QStringLiteral("vuv.ini")), QStringLiteral("FIRMA"),
              QStringLiteral("CarpetaCertificados"), folder->file(QStringLiteral("no-store")));
  frmSelecCertificado dialog;
  // The constructor returns normally even then, so the caller has to ask loadFailed() before using
  // the dialog.
  EXPECT_TRUE(dialog.loadFailed());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            QStringLiteral("Atención, error en componentes Certificado Digital"));
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Error"));
  EXPECT_EQ(Msg::iconOf(boxes.shown[0].style), Msg::Critical);
  // A failed load is not a cancel: the earlier choice stays.
  EXPECT_EQ(signatureChoice().CertificadoFirma, earlier.CertificadoFirma);
}

TEST_F(CertificateChoiceTest, ACompanyRecordThatCannotBeReadTakesTheLoadsFailurePath) {
  // A column without a value reads as an empty text; a record without its
  // columns cannot be read.
  ConexionPelmor().execute(QStringLiteral("ALTER TABLE Empresa RENAME TO EmpresaAntigua"));
  frmSelecCertificado dialog;
  // An empty Empresa table still loads with blank fields, but without the table the query itself
  // fails. The user sees the same message as for a store that cannot be opened.
  EXPECT_TRUE(dialog.loadFailed());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            QStringLiteral("Atención, error en componentes Certificado Digital"));
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Error"));
}
