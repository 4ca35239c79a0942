#pragma once

#include <QString>
#include <functional>

class QWidget;

// Runs a window event: a failure that reaches it is shown in the standard
// error box titled `title`, and the window stays open.
void runWindowEvent(const QString& title, const std::function<void()>& handler);

// The same, titled with the window's caption as it reads when the failure
// arrives.
void runWindowEvent(const QWidget* window, const std::function<void()>& handler);
