/*
 * Shows the program's message boxes and turns the button pressed into a Msg answer. MsgBox()
 * unpacks the style into buttons, icon and default button, unless a responder is installed, which
 * then answers without any window. Standard errors, and the failures reported through
 * FailureReport once installFailureBoxes() has run, end in MsgBox() too.
 */
#include "frame/windows/MessageBox.h"

#include "frame/windows/WindowLayout.h"
#include "frame/windows/WindowOwner.h"

#include "platform/FailureReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace {
MessageBoxResponder* gResponder = nullptr;

// The order here is the order of the buttons and the meaning of the default index, and it is never
// empty. Style 292 (4 + 32 + 256) gives Yes and No, the question icon and default index 1, which
// is No.
std::vector<int> answersOf(int style) {
  switch (Msg::buttonsOf(style)) {
    case Msg::OkCancel: return {Msg::Ok, Msg::Cancel};
    case Msg::AbortRetryIgnore: return {Msg::Abort, Msg::Retry, Msg::Ignore};
    case Msg::YesNoCancel: return {Msg::Yes, Msg::No, Msg::Cancel};
    case Msg::YesNo: return {Msg::Yes, Msg::No};
    case Msg::RetryCancel: return {Msg::Retry, Msg::Cancel};
    default: return {Msg::Ok};
  }
}

QString buttonText(int answer) {
  switch (answer) {
    case Msg::Ok: return QStringLiteral("Aceptar");
    case Msg::Cancel: return QStringLiteral("Cancelar");
    case Msg::Abort: return QStringLiteral("Anular");
    case Msg::Retry: return QStringLiteral("Reintentar");
    case Msg::Ignore: return QStringLiteral("Omitir");
    case Msg::Yes: return QStringLiteral("Sí");
    case Msg::No: return QStringLiteral("No");
  }
  return QString();
}

QMessageBox::Icon iconFor(int style) {
  switch (Msg::iconOf(style)) {
    case Msg::Critical: return QMessageBox::Critical;
    case Msg::Question: return QMessageBox::Question;
    case Msg::Exclamation: return QMessageBox::Warning;
    case Msg::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}
}  // namespace

MessageBoxResponder* setMessageBoxResponder(MessageBoxResponder* responder) {
  MessageBoxResponder* previous = gResponder;
  gResponder = responder;
  return previous;
}

int defaultAnswer(int style) {
  const std::vector<int> answers = answersOf(style);
  const auto index = static_cast<size_t>(Msg::defaultButtonOf(style));
  // An index past the last button falls back to the first: OkCancel with DefaultButton3 gives
  // index 2 of two answers, so Ok.
  return index < answers.size() ? answers[index] : answers.front();
}

int MsgBox(const QString& text, int style, const QString& title) {
  const ShownBox box{text, title.isEmpty() ? kProgramTitle : title, style};
  // The responder sees the title already filled in, and gets its answer back unchecked.
  if (gResponder) return gResponder->answer(box);

  // The box belongs to the window that opened it.  A disabled opener (a
  // window waiting for another) would disable a box of its own: the box is
  // then only kept above it.
  QWidget* opener = WindowOwner::opener();
  QMessageBox dialog(iconFor(style), box.title, box.text, QMessageBox::NoButton,
                     opener && opener->isEnabled() ? opener : nullptr);
  // The box keeps the size it takes for its text: no minimise or maximise.
  WindowLayout::fixedFrame(&dialog, true);
  // Without a parent the box is tied to the opener's window handle only, so it stays enabled while
  // the opener is disabled.
  if (!dialog.parentWidget()) WindowOwner::setTransientFor(&dialog, opener);
  const std::vector<int> answers = answersOf(style);
  std::vector<QPushButton*> buttons;
  for (int answer : answers) {
    // Qt lets Escape press a lone reject button, so a yes/no box answers No to it.
    const auto role = (answer == Msg::Cancel || answer == Msg::No) ? QMessageBox::RejectRole
                                                                   : QMessageBox::AcceptRole;
    buttons.push_back(dialog.addButton(buttonText(answer), role));
  }
  const auto defaultIndex = static_cast<size_t>(Msg::defaultButtonOf(style));
  // Same fallback to the first button as in defaultAnswer(); the two must agree.
  dialog.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0]);
  if (answers.size() == 1) dialog.setEscapeButton(buttons.front());
  dialog.exec();
  // buttons and answers were filled in step, so one index serves both.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (dialog.clickedButton() == buttons[i]) return answers[i];
  // Reached when the box ended with no button of ours pressed: Cancel if offered, since it comes
  // last in each list that has it, else the default answer.
  return answers.back() == Msg::Cancel ? Msg::Cancel : defaultAnswer(style);
}

void showStandardError(const AppError& error, const QString& title) {
  MsgBox(standardErrorText(error), Msg::OkOnly, title);
}

namespace {
class FailureBoxes : public FailureReport {
 public:
  void report(const AppError& error, const QString& title) override {
    showStandardError(error, title);
  }
};
}  // namespace

void installFailureBoxes() {
  // Static because setFailureReport() is handed its address; calling again installs the same
  // object.
  static FailureBoxes boxes;
  setFailureReport(&boxes);
}
