#pragma once

#include "platform/AppError.h"

#include <QString>

// The message boxes of the program, with the styles and answers that the
// windows speak of: buttons, icon and default button add up into one style.
namespace Msg {
enum Style : int {
  OkOnly = 0,
  OkCancel = 1,
  AbortRetryIgnore = 2,
  YesNoCancel = 3,
  YesNo = 4,
  RetryCancel = 5,
  Critical = 16,
  Question = 32,
  Exclamation = 48,
  Information = 64,
  DefaultButton1 = 0,
  DefaultButton2 = 256,
  DefaultButton3 = 512,
};
enum Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

constexpr int buttonsOf(int style) { return style & 0x0F; }
constexpr int iconOf(int style) { return style & 0xF0; }
constexpr int defaultButtonOf(int style) { return (style & 0xF00) >> 8; }  // 0-based
}  // namespace Msg

// The title a box bears when it is shown without one of its own.
inline const QString kProgramTitle = QStringLiteral("Corvanta");

struct ShownBox {
  QString text;
  QString title;
  int style = 0;
};

// Answers the boxes instead of a person (tests install one).
class MessageBoxResponder {
 public:
  virtual ~MessageBoxResponder() = default;
  virtual int answer(const ShownBox& box) = 0;
};

// Installs a responder; nullptr goes back to real boxes.  Returns the previous one.
MessageBoxResponder* setMessageBoxResponder(MessageBoxResponder* responder);

// Shows a box and returns the answer (Msg::Answer).
int MsgBox(const QString& text, int style = Msg::OkOnly, const QString& title = QString());

// The answer a box gives when it is closed on its default button.
int defaultAnswer(int style);

// Shows the standard error box: OK button alone, no icon.
void showStandardError(const AppError& error, const QString& title);

// Lets the failures that routines under the windows report
// (platform/FailureReport.h) show in the standard error box.  The programs
// call it at start.
void installFailureBoxes();
