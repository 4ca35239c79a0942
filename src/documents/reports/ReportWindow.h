#pragma once

#include <QWidget>

class QPrintPreviewWidget;
class QPrinter;
class ReportTemplate;
class ReportViewerBar;

// What every report window shares: a maximised top-level window with the
// viewer's controls along its top (ReportViewerBar) and under them its
// report viewer `CRViewer1`, which the resize handling keeps filling the rest
// of the client area, and an unload handling run when the window closes.
// The document windows and the site-map tool's window derive from it.
class ReportWindow : public QWidget {
  Q_OBJECT
 public:
  ReportWindow(const QString& caption, int restoredWidthTwips, int restoredHeightTwips);
  ~ReportWindow() override;

  QPrintPreviewWidget* viewer() const { return CRViewer1; }
  // The printer the viewer lays its pages on (A4 landscape unless told otherwise).
  QPrinter* viewerPrinter() const { return viewerPrinter_; }

  // Resize handling: the controls across the top of the client area, the
  // viewer under them at left 0, as tall as what is left and as wide as the
  // client area; every step is attempted, and a failure is shown in the
  // standard error box titled with the window's caption.
  void Form_Resize();
  // Unload handling, when the window closes.
  virtual void Form_Unload() {}

  // The controls' print: every page of the report shown, once, on the
  // default printer.  Without a default printer the user is told how to
  // choose one and nothing is printed; a failure is shown in the standard
  // error box titled with the window's caption.
  void printShown();

 protected:
  // The report the viewer shows, or none.
  virtual const ReportTemplate* viewedReport() const = 0;

  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  QPrintPreviewWidget* CRViewer1 = nullptr;

 private:
  QPrinter* viewerPrinter_ = nullptr;
  ReportViewerBar* bar_ = nullptr;
};
