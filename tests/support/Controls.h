#pragma once

#include <gtest/gtest.h>
#include <QObject>
#include <QString>

// Finds a control of a window by its name; the test fails when it is missing.
template <class T>
T* control(QObject* window, const QString& name) {
  T* found = window->findChild<T*>(name);
  EXPECT_NE(found, nullptr) << "no control " << name.toStdString();
  return found;
}
