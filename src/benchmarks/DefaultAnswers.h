#pragma once

#include "frame/windows/MessageBox.h"

// Answers every box with its default button, as a user reading it would.
class DefaultAnswers : public MessageBoxResponder {
 public:
  DefaultAnswers() : previous_(setMessageBoxResponder(this)) {}
  ~DefaultAnswers() override { setMessageBoxResponder(previous_); }
  DefaultAnswers(const DefaultAnswers&) = delete;
  DefaultAnswers& operator=(const DefaultAnswers&) = delete;
  int answer(const ShownBox& box) override { return defaultAnswer(box.style); }

 private:
  MessageBoxResponder* previous_;
};
