#pragma once

#include <QToolBar>

class QLabel;
class QPrintPreviewWidget;
class QToolButton;

// The controls of a report viewer, as a document viewer has them: previous
// and next page with the page shown of the total ("1 / 3"), zoom in and out,
// the whole page, the page's width, and print.  Print is only announced
// (printRequested): the window decides where the report goes.
class ReportViewerBar : public QToolBar {
  Q_OBJECT
 public:
  ReportViewerBar(QPrintPreviewWidget* viewer, QWidget* parent);

 signals:
  void printRequested();

 private:
  QToolButton* addButton(const char* name, const QIcon& icon, const QString& tip);
  // Brings the page number, the ends of the page buttons and the zoom mode
  // buttons up to what the viewer shows.
  void follow();

  QPrintPreviewWidget* viewer_;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
  QLabel* page_ = nullptr;
  QToolButton* fitPage_ = nullptr;
  QToolButton* fitWidth_ = nullptr;
};
