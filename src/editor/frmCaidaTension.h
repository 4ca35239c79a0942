#pragma once

#include <QWidget>

// "Info": the warning that a voltage drop exceeds its limit, with the
// regulatory limits of the voltage drop.  Static text only.
class frmCaidaTension : public QWidget {
  Q_OBJECT

 public:
  frmCaidaTension();
};
