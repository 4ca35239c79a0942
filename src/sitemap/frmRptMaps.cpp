#include "sitemap/frmRptMaps.h"

#include "documents/SiteMapPage.h"
#include "documents/printing/DefaultPrinter.h"
#include "documents/printing/ReportOnPrinter.h"
#include "frame/RunAside.h"
#include "platform/AppError.h"
#include "platform/StepRunner.h"
#include "sitemap/mVariables.h"
#include "sitemap/rptMapas.h"

#include <QApplication>
#include <QFileInfo>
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

// The picture read for the page.  A scanned plan takes seconds: it is read
// on a thread of its own while a shown window is repainted, taking no input
// (nor a close request) meanwhile.
SitePicture readPicture(const QWidget& window, const QString& path) {
  SitePicture picture;
  runAside([&] { picture = readSitePicture(path, rptMapas::pictureAreaInPoints()); },
           [&window] {
             if (window.isVisible())
               QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
           });
  return picture;
}

// A clear failure for a picture path that does not give a picture.  A
// blank path is no picture.
void checkPicture(const QWidget& window, const QString& path) {
  if (path.trimmed().isEmpty()) return;
  if (!QFileInfo::exists(path))
    throw AppError(ErrorNumber::FileNotFound,
                   QStringLiteral("No se ha encontrado el archivo de imagen: %1").arg(path),
                   QStringLiteral("frmRptMaps"));
  // Read as the page reads it: a folder or a device is no picture, and a
  // picture whose header reads may still not decode (damaged), or be too
  // large to hold.
  const SitePicture picture = readPicture(window, path);
  if (picture.image.isNull())
    throw AppError(481, QStringLiteral("Imagen no válida: %1 %2").arg(path, picture.whyNot),
                   QStringLiteral("frmRptMaps"));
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
      renderOnPrinter(*mVariables().ReportMapa, *printer, 1);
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
  steps.run([&] { checkPicture(*this, mVariables().RutaImagen); });
}

void frmRptMaps::Cargar_Report() {
  StepRunner steps(kCaption);
  prepare(steps);
  steps.run([&] {
    opened();
    CRViewer1->updatePreview();
  });
  QApplication::restoreOverrideCursor();
  failureShown_ = steps.failed();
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
  failureShown_ = steps.failed();
  steps.finish();
}

void frmRptMaps::Seccio_format(const void* /*pFormattingInfo*/) {
  try {
    const QString& path = mVariables().RutaImagen;
    QImage picture;
    if (!path.trimmed().isEmpty()) {
      // Read at the page's print resolution: a large scan scaled as it is read.
      picture = readPicture(*this, path).image;
      if (picture.isNull()) return;  // unreadable: the picture stays as it was
    }
    opened().reportObject(2, QStringLiteral("Picture1"))->FormattedPicture = picture;
  } catch (const AppError&) {
    // Formatting goes on without the picture, and without a message.
  }
}

const ReportTemplate* frmRptMaps::viewedReport() const { return mVariables().ReportMapa.get(); }

void frmRptMaps::Form_Unload() { mVariables().ReportMapa.reset(); }
