#include "platform/AppError.h"
#include "frame/windows/MessageBox.h"
#include "platform/StepRunner.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(ErrorModel, StandardBoxShowsNumberAndDescription) {
  ScriptedBoxes boxes;
  showStandardError(AppError(53, "No se ha encontrado el archivo"), "Modulo auxiliar");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "Se ha producido el siguiente error:\n53, No se ha encontrado el archivo");
  EXPECT_EQ(boxes.shown[0].title, "Modulo auxiliar");
  EXPECT_EQ(boxes.shown[0].style, Msg::OkOnly);
}

TEST(ErrorModel, ABoxWithoutTitleBearsTheProgramTitle) {
  ScriptedBoxes boxes;
  boxes.queue(Msg::No);
  EXPECT_EQ(MsgBox("¿Seguro?", Msg::YesNo | Msg::Question), Msg::No);
  EXPECT_EQ(boxes.shown[0].title, "Corvanta");
  EXPECT_EQ(MsgBox("x", Msg::YesNo | Msg::DefaultButton2), Msg::No);  // default button
  EXPECT_EQ(MsgBox("x", Msg::OkCancel), Msg::Ok);
}

TEST(ErrorModel, StepRunnerGoesOnAndShowsOnlyTheLastFailureOnce) {
  ScriptedBoxes boxes;
  std::vector<int> ran;
  {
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
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Se ha producido el siguiente error:\n13, No coinciden los tipos");
  EXPECT_EQ(boxes.shown[0].title, "Menu principal");
}

TEST(ErrorModel, StepRunnerWithoutFailureShowsNothing) {
  ScriptedBoxes boxes;
  {
    StepRunner steps("x");
    steps.run([] {});
    steps.finish();
  }
  EXPECT_TRUE(boxes.shown.empty());
}
