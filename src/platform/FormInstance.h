#pragma once

#include <QPointer>

// A window is loaded once and stays the same object until it is unloaded:
// get() creates it on first use (its constructor is its load), unload()
// destroys it, loaded() tells whether it exists now.
template <class T>
class FormInstance {
 public:
  static T& get() {
    if (slot().isNull()) slot() = new T();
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
      delete form;
    }
  }
  // Unloads from inside one of the window's own events: the window is hidden
  // and no longer loaded at once, and is destroyed when the event has ended.
  static void unloadLater() {
    if (T* form = slot().data()) {
      slot().clear();
      form->hide();
      form->deleteLater();
    }
  }

 private:
  static QPointer<T>& slot() {
    static QPointer<T> instance;
    return instance;
  }
};
