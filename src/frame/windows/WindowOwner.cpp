#include "frame/windows/WindowOwner.h"

#include "frame/windows/MainWindow.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace WindowOwner {

namespace {

// Owners disabled by the load of a window that has not been shown yet, the
// latest last.
std::vector<QPointer<QWidget>>& claims() {
  static std::vector<QPointer<QWidget>> owners;
  return owners;
}

bool transientChainHolds(const QWindow* from, const QWindow* window) {
  for (const QWindow* w = from; w; w = w->transientParent())
    if (w == window) return true;
  return false;
}

// The owner that the window shown now disabled as it loaded: the latest
// claim whose owner is still disabled and shown.
QWidget* takeClaim(const QWidget* window) {
  auto& owners = claims();
  QWidget* found = nullptr;
  for (auto it = owners.rbegin(); it != owners.rend(); ++it) {
    QWidget* owner = it->data();
    if (!owner || owner == window || owner->isEnabled() || !owner->isVisible() ||
        !owner->windowHandle() ||
        transientChainHolds(owner->windowHandle(), window->windowHandle()))
      continue;
    found = owner;
    owners.erase(std::next(it).base());
    break;
  }
  // Claims of owners enabled again or gone have no window left to take them.
  std::erase_if(
      owners, [](const QPointer<QWidget>& owner) { return owner.isNull() || owner->isEnabled(); });
  return found;
}

QWidget* widgetOf(const QWindow* handle) {
  if (!handle) return nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == handle) return top;
  return nullptr;
}

void setOwnerHandle(QWidget* window, QWidget* owner) {
  QWindow* handle = window->windowHandle();
  if (!handle) return;
  if (owner) {
    // The window manager keeps only a dialog above the window it belongs to.
    if (handle->type() == Qt::Window)
      handle->setFlags((handle->flags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    handle->setTransientParent(owner->windowHandle());
  } else {
    handle->setTransientParent(nullptr);
    handle->setFlags(window->windowFlags());
  }
}

// Gives each window as it is shown the owner that its load disabled.
class OwnerOnShow : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && !event->spontaneous() && object->isWidgetType()) {
      auto* window = static_cast<QWidget*>(object);
      if (window->isWindow()) placeOver(window);
    }
    return false;
  }

 private:
  static void placeOver(QWidget* window) {
    if (window == MainWindow::get() || window->parentWidget() ||
        window->windowModality() != Qt::NonModal)
      return;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog) return;
    QWindow* handle = window->windowHandle();
    if (!handle) return;
    if (QWidget* owner = takeClaim(window)) {
      setOwnerHandle(window, owner);
      return;
    }
    // Shown again without a load: its owner stays while that is shown.
    const QWidget* previous = widgetOf(handle->transientParent());
    if (handle->transientParent() && !(previous && previous->isVisible()))
      setOwnerHandle(window, nullptr);
  }
};

void watchShows() {
  static QPointer<OwnerOnShow> filter;
  if (filter || !qApp) return;
  filter = new OwnerOnShow(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace

void setEnabled(QWidget* owner, bool enabled) {
  if (!owner) return;
  if (!enabled) {
    watchShows();
    auto& owners = claims();
    std::erase_if(owners, [owner](const QPointer<QWidget>& o) { return o == owner; });
    owners.emplace_back(owner);
  }
  owner->setEnabled(enabled);
}

QWidget* opener() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  QWidget* main = MainWindow::get();
  return main && main->isVisible() ? main : nullptr;
}

void setTransientFor(QWidget* window, QWidget* owner) {
  if (!window || !owner || window == owner || !owner->windowHandle()) return;
  window->winId();
  setOwnerHandle(window, owner);
}

}  // namespace WindowOwner
