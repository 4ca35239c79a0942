// The program's error box and message boxes, as the error model shows them.
#include "frame/windows/MessageBox.h"
#include "platform/AppError.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>

TEST(ErrorModel, StandardBoxShowsNumberAndDescription) {
  ScriptedBoxes boxes;
  // The first argument supplies the number and description, joined by a comma under a fixed line,
  // and the second becomes the title.
  showStandardError(AppError(53, "No se ha encontrado el archivo"), "Modulo auxiliar");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            "Se ha producido el siguiente error:\n53, No se ha encontrado el archivo");
  EXPECT_EQ(boxes.shown[0].title, "Modulo auxiliar");
  EXPECT_EQ(boxes.shown[0].style, Msg::OkOnly);
}

TEST(ErrorModel, ABoxWithoutTitleBearsTheProgramTitle) {
  ScriptedBoxes boxes;
  // The queued answer serves the first box only. The later ones find the queue empty and return
  // their default button: No through DefaultButton2, then Ok as the first button.
  boxes.queue(Msg::No);
  EXPECT_EQ(MsgBox("¿Seguro?", Msg::YesNo | Msg::Question), Msg::No);
  EXPECT_EQ(boxes.shown[0].title, "Corvanta");
  EXPECT_EQ(MsgBox("x", Msg::YesNo | Msg::DefaultButton2), Msg::No);  // default button
  EXPECT_EQ(MsgBox("x", Msg::OkCancel), Msg::Ok);
}
