#pragma once

#include "frame/windows/MessageBox.h"

#include <deque>
#include <vector>

// Stands for the person who answers message boxes: records every box shown
// and answers from a queue (a box with no queued answer takes its default
// button).  Installed while it lives.
class ScriptedBoxes : public MessageBoxResponder {
 public:
  ScriptedBoxes() { previous_ = setMessageBoxResponder(this); }
  ~ScriptedBoxes() override { setMessageBoxResponder(previous_); }

  void queue(int answer) { answers_.push_back(answer); }

  int answer(const ShownBox& box) override {
    shown.push_back(box);
    if (answers_.empty()) return defaultAnswer(box.style);
    const int a = answers_.front();
    answers_.pop_front();
    return a;
  }

  std::vector<ShownBox> shown;

 private:
  std::deque<int> answers_;
  MessageBoxResponder* previous_ = nullptr;
};
