#pragma once

#include <QWidget>

class QPrintPreviewWidget;
class QPrinter;

// What every report window shares: a maximised top-level window filled by
// its report viewer `CRViewer1`, which the resize handling keeps filling the
// client area, and an unload handling run when the window closes.  The
// document windows and the site-map tool's window derive from it.
class ReportWindow : public QWidget {
  Q_OBJECT
 public:
  ReportWindow(const QString& caption, int restoredWidthTwips, int restoredHeightTwips);
  ~ReportWindow() override;

  QPrintPreviewWidget* viewer() const { return CRViewer1; }
  // The printer the viewer lays its pages on (A4 landscape unless told otherwise).
  QPrinter* viewerPrinter() const { return viewerPrinter_; }

  // Resize handling: viewer at top 0, left 0, as tall and wide as the
  // client area; every step is attempted, and a failure is shown in the
  // standard error box titled with the window's caption.
  void Form_Resize();
  // Unload handling, when the window closes.
  virtual void Form_Unload() {}

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  QPrintPreviewWidget* CRViewer1 = nullptr;

 private:
  QPrinter* viewerPrinter_ = nullptr;
};
