/*
 * Hosts a print preview under a toolbar and handles the window's resizing, printing and closing.
 * The constructor makes the layout printer, then the preview that uses it, then the bar that
 * steers the preview. The bar's print signal leads to printShown(), which asks the derived class
 * for its report. Closing runs the derived class's Form_Unload() first.
 */
#include "documents/reports/ReportWindow.h"

#include "documents/ReportTemplate.h"
#include "documents/printing/DefaultPrinter.h"
#include "documents/reports/ReportViewerBar.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowLayout.h"
#include "platform/StepRunner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QResizeEvent>

#include <algorithm>

ReportWindow::ReportWindow(const QString& caption, int restoredWidthTwips, int restoredHeightTwips)
    : QWidget(nullptr, Qt::Window) {
  // An accepted close deletes the window, so it must be created on the heap and pointers to it
  // must not be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(caption);
  resize(WindowLayout::px(restoredWidthTwips), WindowLayout::px(restoredHeightTwips));
  viewerPrinter_ = new QPrinter(QPrinter::ScreenResolution);
  viewerPrinter_->setOutputFormat(
      QPrinter::PdfFormat);  // never sent anywhere: it only lays out pages
  viewerPrinter_->setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  // With full page and zero margins, the painting origin is the corner of the sheet.
  viewerPrinter_->setFullPage(true);
  CRViewer1 = new QPrintPreviewWidget(viewerPrinter_, this);
  CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
  CRViewer1->setZoomMode(QPrintPreviewWidget::FitInView);
  bar_ = new ReportViewerBar(CRViewer1, this);
  connect(bar_, &ReportViewerBar::printRequested, this, &ReportWindow::printShown);
  setWindowState(windowState() | Qt::WindowMaximized);
}

// QPrinter is not a QObject, so no parent widget frees it.
ReportWindow::~ReportWindow() { delete viewerPrinter_; }

void ReportWindow::Form_Resize() {
  StepRunner steps(windowTitle());
  const QRect inner = contentsRect();
  const int top = bar_->sizeHint().height();
  steps.run([&] { bar_->setGeometry(inner.left(), inner.top(), inner.width(), top); });
  // Each step changes one coordinate and reads the other back, so a failed step does not keep the
  // rest from being applied.
  steps.run([&] { CRViewer1->move(CRViewer1->x(), inner.top() + top); });
  steps.run([&] { CRViewer1->move(inner.left(), CRViewer1->y()); });
  // A client area lower than the bar gives height 0: 20 pixels under a bar of 34 would otherwise
  // give -14.
  steps.run([&] { CRViewer1->resize(CRViewer1->width(), std::max(0, inner.height() - top)); });
  steps.run([&] { CRViewer1->resize(inner.width(), CRViewer1->height()); });
  steps.finish();
}

void ReportWindow::printShown() {
  if (!hasDefaultPrinter()) {
    MsgBox(noDefaultPrinterText(), Msg::OkOnly | Msg::Exclamation, windowTitle());
    return;
  }
  const ReportTemplate* report = viewedReport();
  if (report == nullptr) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  StepRunner steps(windowTitle());
  steps.run([&] { printReport(*report, 1); });
  // The wait cursor goes before finish(), which may show the error box.
  QApplication::restoreOverrideCursor();
  steps.finish();
}

void ReportWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

void ReportWindow::closeEvent(QCloseEvent* event) {
  // The unload handling runs here and not in the destructor, where a virtual call would no longer
  // reach the derived class.
  Form_Unload();
  event->accept();
}
