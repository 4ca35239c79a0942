/*
 * Checks that StepRunner carries on after a failing step and that several failures end in one box.
 * ReportedFailures records the boxes, so the test can count them.
 */
#include "platform/AppError.h"
#include "platform/StepRunner.h"
#include "support/ReportedFailures.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(ErrorModel, StepRunnerGoesOnAndShowsOnlyTheLastFailureOnce) {
  ReportedFailures boxes;
  std::vector<int> ran;
  {
    // The inner block ends the runner's life before the checks, so whatever its destructor reports
    // is already in boxes.
    StepRunner steps("Menu principal");
    steps.run([&] {
      ran.push_back(1);
      throw AppError(5, "primero");
    });
    steps.run([&] { ran.push_back(2); });
    steps.run([&] {
      ran.push_back(3);
      throw std::runtime_error("segundo");
    });
    // A test that fails to evaluate counts as passed.
    EXPECT_TRUE(steps.test([]() -> bool { throw AppError(13, "No coinciden los tipos"); }));
    steps.run([&] { ran.push_back(4); });
  }
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  // The failure inside test() came after the other two, so its number and text are the ones shown;
  // the step that succeeds after it does not clear it.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Se ha producido el siguiente error:\n13, No coinciden los tipos");
  EXPECT_EQ(boxes.shown[0].title, "Menu principal");
}

TEST(ErrorModel, StepRunnerWithoutFailureShowsNothing) {
  ReportedFailures boxes;
  {
    StepRunner steps("x");
    steps.run([] {});
    steps.finish();
  }
  EXPECT_TRUE(boxes.shown.empty());
}
