// A control filled with its background colour by setFilledBackground looks
// exactly as with autoFillBackground, while the container beneath it keeps
// painting inside a plain rectangle.

#include "frame/windows/ColouredButton.h"
#include "frame/windows/FilledBackground.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QRegion>
#include <memory>

namespace {

enum class Fill { None, Auto, Filled };

// Remembers the regions a widget was asked to paint.
class PaintRegions : public QObject {
 public:
  QList<QRegion> regions;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) regions << static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// A window with a group box (its frame drawn from a picture) holding a
// coloured button and a coloured line edit, the two filled as asked.
struct Window {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QGroupBox* box = new QGroupBox(QStringLiteral("Contadores"), window.get());
  ColouredButton* button = new ColouredButton(QStringLiteral("kWh"), box);
  QLineEdit* edit = new QLineEdit(QStringLiteral("54"), box);
  PaintRegions boxPaints;

  explicit Window(Fill fill) {
    window->setFixedSize(400, 300);
    box->setGeometry(10, 10, 380, 280);
    button->setGeometry(40, 40, 39, 60);
    edit->setGeometry(200, 200, 48, 23);
    QPalette green = button->palette();
    green.setColor(QPalette::Button, QColor(0, 255, 0));
    button->setPalette(green);
    QPalette yellow = edit->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 192));
    edit->setPalette(yellow);
    for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(edit)}) {
      if (fill == Fill::Auto) w->setAutoFillBackground(true);
      if (fill == Fill::Filled) setFilledBackground(w, true);
    }
    box->installEventFilter(&boxPaints);
    window->show();
    QApplication::processEvents();
  }
  QImage picture() const { return window->grab().toImage(); }
};

TEST(FilledBackground, PaintsAsAutoFillWhileTheContainerPaintsInARectangle) {
  Window automatic(Fill::Auto);
  Window filled(Fill::Filled);
  Window plain(Fill::None);
  EXPECT_EQ(filled.picture(), automatic.picture());
  EXPECT_NE(filled.picture(), plain.picture()) << "the fill shows";
  EXPECT_TRUE(hasFilledBackground(filled.button));
  EXPECT_FALSE(hasFilledBackground(automatic.button));

  ASSERT_FALSE(filled.boxPaints.regions.isEmpty());
  for (const QRegion& region : filled.boxPaints.regions) EXPECT_EQ(region.rectCount(), 1);
  // With autoFillBackground the controls are opaque and cut holes.
  ASSERT_FALSE(automatic.boxPaints.regions.isEmpty());
  EXPECT_GT(automatic.boxPaints.regions.front().rectCount(), 1);
}

TEST(FilledBackground, TurnedOffPaintsAsAControlNeverFilled) {
  Window filled(Fill::Filled);
  Window plain(Fill::None);
  setFilledBackground(filled.button, false);
  setFilledBackground(filled.edit, false);
  setFilledBackground(plain.button, false);  // never filled: nothing changes
  QApplication::processEvents();
  EXPECT_FALSE(hasFilledBackground(filled.button));
  EXPECT_FALSE(hasFilledBackground(plain.button));
  EXPECT_EQ(filled.picture(), plain.picture());
  // Filled again after a change of colour: the new colour fills it.
  QPalette red = filled.button->palette();
  red.setColor(QPalette::Button, QColor(255, 0, 0));
  filled.button->setPalette(red);
  setFilledBackground(filled.button, true);
  QApplication::processEvents();
  EXPECT_EQ(filled.button->grab().toImage().pixelColor(0, 0), QColor(255, 0, 0));
}

}  // namespace
