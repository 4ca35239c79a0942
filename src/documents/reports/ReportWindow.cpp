#include "documents/reports/ReportWindow.h"

#include "frame/windows/WindowLayout.h"
#include "platform/StepRunner.h"

#include <QCloseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QResizeEvent>

ReportWindow::ReportWindow(const QString& caption, int restoredWidthTwips, int restoredHeightTwips)
    : QWidget(nullptr, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(caption);
  resize(WindowLayout::px(restoredWidthTwips), WindowLayout::px(restoredHeightTwips));
  viewerPrinter_ = new QPrinter(QPrinter::ScreenResolution);
  viewerPrinter_->setOutputFormat(
      QPrinter::PdfFormat);  // never sent anywhere: it only lays out pages
  viewerPrinter_->setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  viewerPrinter_->setFullPage(true);
  CRViewer1 = new QPrintPreviewWidget(viewerPrinter_, this);
  CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
  CRViewer1->setZoomMode(QPrintPreviewWidget::FitInView);
  setWindowState(windowState() | Qt::WindowMaximized);
}

ReportWindow::~ReportWindow() { delete viewerPrinter_; }

void ReportWindow::Form_Resize() {
  StepRunner steps(windowTitle());
  const QRect inner = contentsRect();
  steps.run([&] { CRViewer1->move(CRViewer1->x(), 0); });
  steps.run([&] { CRViewer1->move(0, CRViewer1->y()); });
  steps.run([&] { CRViewer1->resize(CRViewer1->width(), inner.height()); });
  steps.run([&] { CRViewer1->resize(inner.width(), CRViewer1->height()); });
  steps.finish();
}

void ReportWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

void ReportWindow::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}
