/*
 * Builds a toolbar that steers a print preview and mirrors its state. A click on a page or zoom
 * button changes the viewer and then refreshes the bar through follow(), which the viewer's
 * previewChanged signal also runs. The bar keeps no page number or zoom mode of its own: both are
 * read back from the viewer at each refresh.
 */
#include "documents/reports/ReportViewerBar.h"

#include "frame/windows/Icons.h"

#include <QLabel>
#include <QPrintPreviewWidget>
#include <QToolButton>

ReportViewerBar::ReportViewerBar(QPrintPreviewWidget* viewer, QWidget* parent)
    : QToolBar(parent), viewer_(viewer) {
  setObjectName(QStringLiteral("viewerBar"));
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(22, 22));

  // Each control is appended as it is made, so the order of these calls is the order on the bar.
  previous_ = addButton("previousPage", buttonIcon(ButtonPicture::Previous),
                        QStringLiteral("Página anterior"));
  page_ = new QLabel(this);
  page_->setObjectName(QStringLiteral("pageNumber"));
  page_->setAlignment(Qt::AlignCenter);
  page_->setContentsMargins(6, 0, 6, 0);
  addWidget(page_);
  next_ =
      addButton("nextPage", buttonIcon(ButtonPicture::Next), QStringLiteral("Página siguiente"));
  addSeparator();
  QToolButton* zoomIn =
      addButton("zoomIn", buttonIcon(ButtonPicture::ZoomIn), QStringLiteral("Ampliar"));
  QToolButton* zoomOut =
      addButton("zoomOut", buttonIcon(ButtonPicture::ZoomOut), QStringLiteral("Reducir"));
  fitPage_ =
      addButton("fitPage", buttonIcon(ButtonPicture::FitPage), QStringLiteral("Página completa"));
  fitWidth_ =
      addButton("fitWidth", buttonIcon(ButtonPicture::FitWidth), QStringLiteral("Ancho de página"));
  // A checkable button flips itself when clicked; the follow() after the click sets it back from
  // the viewer's zoom mode, so a second click on the active mode leaves it checked.
  fitPage_->setCheckable(true);
  fitWidth_->setCheckable(true);
  addSeparator();
  QToolButton* print =
      addButton("print", buttonIcon(ButtonPicture::Printer), QStringLiteral("Imprimir"));

  // The viewer tells of the pages scrolled to and of a new preview; what a
  // control changes itself is followed at once.
  auto on = [this](QToolButton* button, void (*change)(QPrintPreviewWidget*)) {
    // The inner lambda copies the function pointer, so the connection does not depend on this
    // constructor's locals.
    connect(button, &QToolButton::clicked, this, [this, change] {
      change(viewer_);
      follow();
    });
  };
  // The page is not range-checked here: follow() disables the button at the first page, and the
  // next button at the last.
  on(previous_, [](QPrintPreviewWidget* v) { v->setCurrentPage(v->currentPage() - 1); });
  on(next_, [](QPrintPreviewWidget* v) { v->setCurrentPage(v->currentPage() + 1); });
  on(zoomIn, [](QPrintPreviewWidget* v) { v->zoomIn(); });
  on(zoomOut, [](QPrintPreviewWidget* v) { v->zoomOut(); });
  on(fitPage_, [](QPrintPreviewWidget* v) { v->fitInView(); });
  on(fitWidth_, [](QPrintPreviewWidget* v) { v->fitToWidth(); });
  connect(print, &QToolButton::clicked, this, &ReportViewerBar::printRequested);
  connect(viewer_, &QPrintPreviewWidget::previewChanged, this, &ReportViewerBar::follow);
  follow();
}

QToolButton* ReportViewerBar::addButton(const char* name, const QIcon& icon, const QString& tip) {
  auto* button = new QToolButton(this);
  button->setObjectName(QLatin1String(name));
  button->setIcon(icon);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  // A click leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  addWidget(button);
  return button;
}

void ReportViewerBar::follow() {
  const int pages = viewer_->pageCount();
  // An empty preview gives "0 / 0" with both page buttons disabled; page 1 of 3 gives "1 / 3" with
  // only the next button enabled.
  const int current = pages > 0 ? viewer_->currentPage() : 0;
  page_->setText(QStringLiteral("%1 / %2").arg(current).arg(pages));
  previous_->setEnabled(current > 1);
  next_->setEnabled(current < pages);
  // In a custom zoom neither button is checked.
  fitPage_->setChecked(viewer_->zoomMode() == QPrintPreviewWidget::FitInView);
  fitWidth_->setChecked(viewer_->zoomMode() == QPrintPreviewWidget::FitToWidth);
}
