#pragma once

#include <QPointer>

// A window that is kept between its loads instead of being destroyed and
// built again: unloadKept() carries out the window's own unload steps (what
// its destruction would do) and hides it; reloadKept() puts every control
// back as a newly built window has it and runs the window's load again.
template <class T>
concept KeptWindow = requires(T& form) {
  form.unloadKept();
  form.reloadKept();
};

// A window is loaded once and stays the same object until it is unloaded:
// get() creates it on first use (its constructor is its load), unload()
// destroys it, loaded() tells whether it exists now.  A KeptWindow is not
// destroyed by its unload: it is hidden and kept, no longer loaded, and the
// next get() loads it again as a new one.
template <class T>
class FormInstance {
 public:
  static T& get() {
    if (slot().isNull()) {
      T* form = nullptr;
      if constexpr (KeptWindow<T>) {
        if ((form = kept().data())) {
          kept().clear();
          // Loaded as the constructor loads it: not yet the loaded instance.
          form->reloadKept();
        }
      }
      slot() = form ? form : new T();
    }
    return *slot();
  }
  // Loads the window when it is not loaded yet, shows it and raises it above
  // the others.
  static T& showInFront() {
    T& form = get();
    form.show();
    form.raise();
    return form;
  }
  static bool loaded() { return !slot().isNull(); }
  static T* ifLoaded() { return slot().data(); }
  static void unload() {
    if (T* form = slot().data()) {
      slot().clear();
      if constexpr (KeptWindow<T>) {
        keep(form);
      } else {
        delete form;
      }
    }
  }
  // Unloads from inside one of the window's own events: the window is hidden
  // and no longer loaded at once, and is destroyed when the event has ended.
  static void unloadLater() {
    if (T* form = slot().data()) {
      slot().clear();
      if constexpr (KeptWindow<T>) {
        keep(form);
      } else {
        form->hide();
        form->deleteLater();
      }
    }
  }
  // The window kept after its unload, if any (for the window itself and
  // tests).
  static T* ifKept() { return kept().data(); }

 private:
  static void keep(T* form) {
    form->unloadKept();
    form->hide();
    kept() = form;
  }
  static QPointer<T>& slot() {
    static QPointer<T> instance;
    return instance;
  }
  static QPointer<T>& kept() {
    static QPointer<T> instance;
    return instance;
  }
};
