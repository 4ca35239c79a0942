#include "sitemap/frmRptMaps.h"

#include "documents/DefaultPrinter.h"
#include "platform/AppError.h"
#include "platform/StepRunner.h"
#include "sitemap/mVariables.h"
#include "sitemap/rptMapas.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace {
const QString kCaption = QStringLiteral("Imprimir Emplazamiento Instalación");

rptMapas& opened() {
  if (!mVariables().ReportMapa)
    throw AppError(ErrorNumber::InvalidCall, QStringLiteral("No hay ningún informe abierto"),
                   QStringLiteral("frmRptMaps"));
  return *mVariables().ReportMapa;
}

// A clear failure for a picture path that does not give a picture.
void checkPicture(const QString& path) {
  if (path.isEmpty()) return;
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile())
    throw AppError(ErrorNumber::FileNotFound,
                   QStringLiteral("No se ha encontrado el archivo de imagen: %1").arg(path),
                   QStringLiteral("frmRptMaps"));
  QImageReader reader(path);
  const AppError unreadable(
      481,
      QStringLiteral("Imagen no válida: %1 no es un archivo de imagen que se pueda leer").arg(path),
      QStringLiteral("frmRptMaps"));
  if (!reader.canRead()) throw unreadable;
  // A picture whose header reads may still not decode: too large for the
  // memory an image may take, or damaged.  Either way the page would go out
  // without it.
  const QSize size = reader.size();
  if (!reader.read().isNull()) return;
  const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  if (size.isValid() && limit > 0 && qint64(size.width()) * size.height() * 4 > limit)
    throw AppError(481,
                   QStringLiteral("Imagen no válida: %1 es demasiado grande para usarla "
                                  "(%2 × %3 píxeles)")
                       .arg(path)
                       .arg(size.width())
                       .arg(size.height()),
                   QStringLiteral("frmRptMaps"));
  throw unreadable;
}
}  // namespace

frmRptMaps::frmRptMaps() : ReportWindow(kCaption, 11625, 8730) {
  setObjectName(QStringLiteral("frmRptMaps"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowState(windowState() | Qt::WindowMaximized);
  connect(CRViewer1, &QPrintPreviewWidget::paintRequested, this, [](QPrinter* printer) {
    if (!mVariables().ReportMapa) return;
    try {
      mVariables().ReportMapa->render(*printer, 1);
    } catch (const AppError&) {
      // The report window shows no failure: the viewer stays empty.
    }
  });
}

void frmRptMaps::prepare(StepRunner& steps) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  steps.run([&] { mVariables().ReportMapa = std::make_shared<rptMapas>(); });
  steps.run([&] { opened().clearParameter(QStringLiteral("Emplazamiento")); });
  steps.run([&] {
    opened().setParameter(QStringLiteral("Emplazamiento"), mVariables().TextoEmplazamiento);
  });
  steps.run([&] { opened().bindSectionFormat(2, [this] { Seccio_format(nullptr); }); });
  steps.run([&] { checkPicture(mVariables().RutaImagen); });
}

void frmRptMaps::Cargar_Report() {
  StepRunner steps(kCaption);
  prepare(steps);
  steps.run([&] {
    opened();
    CRViewer1->updatePreview();
  });
  QApplication::restoreOverrideCursor();
  steps.finish();
}

void frmRptMaps::ImprimirReport(int16_t& copias) {
  StepRunner steps(kCaption);
  prepare(steps);
  steps.run([&] {
    opened();
    CRViewer1->updatePreview();
  });
  steps.run([&] { printReport(opened(), copias); });
  QApplication::restoreOverrideCursor();
  steps.finish();
}

void frmRptMaps::Seccio_format(const void* /*pFormattingInfo*/) {
  try {
    const QString& path = mVariables().RutaImagen;
    QImage picture;
    if (!path.isEmpty()) {
      QImageReader reader(path);
      reader.setAutoTransform(true);
      picture = reader.read();
      if (picture.isNull()) return;  // unreadable: the picture stays as it was
    }
    opened().reportObject(2, QStringLiteral("Picture1"))->FormattedPicture = picture;
  } catch (const AppError&) {
    // Formatting goes on without the picture, and without a message.
  }
}

const ReportTemplate* frmRptMaps::viewedReport() const { return mVariables().ReportMapa.get(); }

void frmRptMaps::Form_Unload() { mVariables().ReportMapa.reset(); }
