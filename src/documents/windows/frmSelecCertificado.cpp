/*
 * Shows a modal dialog in which the user picks a signing certificate and edits the company and
 * town that go with it. The constructor builds the controls and loads the data at once, so a
 * failed load is known before the dialog opens and showCertificateChoice then skips it. Each row
 * carries its certificate's identifier in a hidden column, which links the selected row back to
 * certificates_ for the validity check. The result travels through the shared signatureChoice(),
 * not through a return value.
 */
#include "documents/windows/frmSelecCertificado.h"

#include "documents/CertificateStore.h"
#include "documents/PdfToolsModule.h"
#include "documents/SignatureChoice.h"
#include "frame/AppState.h"
#include "frame/windows/Icons.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowEvent.h"
#include "frame/windows/WindowLayout.h"
#include "platform/AppError.h"
#include "records/CompanyRecords.h"
#include "store/CargarProyecto.h"
#include "store/DatosProyecto.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
const QString kCaption = QStringLiteral("Seleccione Certificado ...");

// The list's columns, in twips: subject, issuer, the hidden identifier and
// the two dates of validity.
constexpr int kSubjectWidth = 4000;
constexpr int kIssuerWidth = 3950;
constexpr int kDateWidth = 1200;
// The list takes its columns side by side with room for its frame and a
// vertical scroll bar; the window grows by what the list grows, and the
// controls under the list's right end move with it.
constexpr int kListWidth = kSubjectWidth + kIssuerWidth + 2 * kDateWidth + 330;
// The list takes 4000 + 3950 + 2 * 1200 + 330 = 10680 twips, so kWider is 2625. The window then
// measures 8550 + 2625 = 11175, and the town field and "Cancelar" both end at 10920, level with
// the list's right edge.
constexpr int kWider = kListWidth - 8055;

}  // namespace

frmSelecCertificado::frmSelecCertificado(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmSelecCertificado"));
  setWindowTitle(kCaption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setModal(true);
  setFixedSize(WindowLayout::px(8550 + kWider), WindowLayout::px(5355));
  // showCertificateChoice keeps the dialog on the stack, so Qt must not delete it at closing.
  setAttribute(Qt::WA_DeleteOnClose, false);

  Label4 = new QLabel(QStringLiteral("Certificados Digitales Disponibles"), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setFont(WindowLayout::font(9.75, true));
  Label4->move(WindowLayout::px(360), WindowLayout::px(240));
  Label4->adjustSize();

  ListView1 = new QTreeWidget(this);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setGeometry(WindowLayout::rect(240, 600, kListWidth, 1815));
  ListView1->setRootIsDecorated(false);
  // With at most one row selected, the count made in cmdEnviar_Click is 0 or 1.
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);

  Label1 = new QLabel(QStringLiteral("Empresa"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(WindowLayout::font(9.75, true));
  Label1->move(WindowLayout::px(360), WindowLayout::px(2640));
  Label1->adjustSize();

  txtAsunto = new QLineEdit(this);
  txtAsunto->setObjectName(QStringLiteral("txtAsunto"));
  txtAsunto->setGeometry(WindowLayout::rect(240, 3000, 4935 + kWider, 285));

  Label2 = new QLabel(QStringLiteral("Población"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setFont(WindowLayout::font(9.75, true));
  Label2->move(WindowLayout::px(5520 + kWider), WindowLayout::px(2640));
  Label2->adjustSize();

  txtLugar = new QLineEdit(this);
  txtLugar->setObjectName(QStringLiteral("txtLugar"));
  txtLugar->setGeometry(WindowLayout::rect(5400 + kWider, 3000, 2895, 285));

  cmdEnviar = new QPushButton(buttonIcon(ButtonPicture::Sign), QStringLiteral("Firmar"), this);
  cmdEnviar->setObjectName(QStringLiteral("cmdEnviar"));
  cmdEnviar->setFont(WindowLayout::font(12, true));
  cmdEnviar->setGeometry(WindowLayout::rect(240, 3700, 2000, 1000));
  // Push buttons in a QDialog are auto-default, so Enter in a text field would otherwise press
  // one; both buttons turn that off.
  cmdEnviar->setAutoDefault(false);

  cmdCancelar =
      new QPushButton(buttonIcon(ButtonPicture::Cancel), QStringLiteral("Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  cmdCancelar->setFont(WindowLayout::font(12, true));
  cmdCancelar->setGeometry(WindowLayout::rect(6295 + kWider, 3700, 2000, 1000));
  cmdCancelar->setAutoDefault(false);

  connect(cmdEnviar, &QPushButton::clicked, this,
          [this] { runWindowEvent(kCaption, [this] { cmdEnviar_Click(); }); });
  connect(cmdCancelar, &QPushButton::clicked, this,
          [this] { runWindowEvent(kCaption, [this] { cmdCancelar_Click(); }); });

  Form_Load();
}

void frmSelecCertificado::Form_Load() {
  try {
    ListView1->clear();
    // The validity of each certificate is shown: one out of its dates is
    // listed but cannot be chosen.
    ListView1->setColumnCount(5);
    ListView1->setHeaderLabels({QStringLiteral("Subjecte"), QStringLiteral("Emès per"),
                                QStringLiteral("Identificador"), QStringLiteral("Válido desde"),
                                QStringLiteral("Válido hasta")});
    ListView1->setColumnWidth(0, WindowLayout::px(kSubjectWidth));
    ListView1->setColumnWidth(1, WindowLayout::px(kIssuerWidth));
    ListView1->setColumnWidth(2, 0);
    // Hidden but kept, because cmdEnviar_Click reads the identifier from it.
    ListView1->setColumnHidden(2, true);
    ListView1->setColumnWidth(3, WindowLayout::px(kDateWidth));
    ListView1->setColumnWidth(4, WindowLayout::px(kDateWidth));

    // A new opening asks for the store's password again.
    resetStorePasswordQuestion();
    // Kept as a member so that the validity can be checked again when "Firmar" is pressed.
    certificates_ = listStoreCertificates();
    for (const SigningCertificate& c : certificates_) {
      auto* row = new QTreeWidgetItem(ListView1);
      row->setText(0, c.subject);
      row->setText(1, c.issuerCommonName);
      row->setText(2, c.identifier);
      // Shown in local time, so an instant of 23:30 UTC appears under the next day where the clock
      // is an hour ahead.
      row->setText(3, c.validFrom.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")));
      row->setText(4, c.validUntil.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")));
      // Greyed in every column but still selectable: the refusal itself is made in
      // cmdEnviar_Click.
      if (!certificateValidityProblem(c).isEmpty())
        for (int column = 0; column < ListView1->columnCount(); ++column)
          row->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
    }
    // No row starts selected, so "Firmar" pressed straight away reports a missing choice instead
    // of taking the first certificate. NoUpdate changes the current item without touching the
    // selection.
    ListView1->clearSelection();
    ListView1->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
      ListView1->topLevelItem(i)->setSelected(false);

    CargarEmpresa();

    // These are starting values that the user may edit; cmdEnviar_Click passes the edited text to
    // the signature choice. Without a stored company both fields start blank.
    const std::optional<Company> company = loadCompany();
    if (company) {
      txtAsunto->setText(company->name);
      txtLugar->setText(company->town);
    } else {
      txtAsunto->clear();
      txtLugar->clear();
    }
  } catch (const AppError& failure) {
    // Set for an AppError from any step above, the company's included. The done() below does not
    // keep a later exec() from opening the dialog, so callers have to test loadFailed() first.
    loadFailed_ = true;
    // Without the program's own PDF module the user is told which file and
    // what to do, not that the components failed.
    MsgBox(dynamic_cast<const PdfToolsUnavailable*>(&failure)
               ? failure.description()
               : QStringLiteral("Atención, error en componentes Certificado Digital"),
           Msg::Critical, QStringLiteral("Error"));
    done(QDialog::Rejected);
  }
}

// The shared choice is written only after every check has passed; a refusal returns early and
// leaves the dialog open for another selection.
void frmSelecCertificado::cmdEnviar_Click() {
  QTreeWidgetItem* chosen = nullptr;
  int selected = 0;
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    if (ListView1->topLevelItem(i)->isSelected()) {
      ++selected;
      if (!chosen) chosen = ListView1->topLevelItem(i);
    }
  }
  if (selected == 0) {
    MsgBox(QStringLiteral("No se ha seleccionado ningún certificado"), Msg::Critical);
    return;
  }
  // A certificate out of its validity is not taken: the choice stays as it was.
  for (const SigningCertificate& c : certificates_) {
    if (c.identifier != chosen->text(2)) continue;
    const QString problem = certificateValidityProblem(c);
    if (!problem.isEmpty()) {
      MsgBox(problem, Msg::Critical, kCaption);
      return;
    }
  }
  SignatureChoice& choice = signatureChoice();
  choice.FirmanteFirma = chosen->text(0);
  choice.CertificadoFirma = chosen->text(2);
  choice.EmpresaFirma = txtAsunto->text();
  choice.PoblacionFirma = txtLugar->text();
  accept();
}

// Escape and the close box reach reject() without passing through here, which is why the blanking
// belongs to this handler and the earlier choice survives those two ways out.
void frmSelecCertificado::cmdCancelar_Click() {
  SignatureChoice& choice = signatureChoice();
  choice.CertificadoFirma.clear();
  choice.FirmanteFirma.clear();
  choice.EmpresaFirma.clear();
  choice.PoblacionFirma.clear();
  reject();
}

// Callers read the outcome from signatureChoice(), which Form_Load does not write to.
void frmSelecCertificado::showCertificateChoice(QWidget* owner) {
  frmSelecCertificado dialog(owner);
  if (dialog.loadFailed()) return;
  dialog.exec();
}
