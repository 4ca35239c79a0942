#pragma once

#include <QMainWindow>

class QMdiArea;

// The program's frame window: the road into every other window.
class MDIfrmMenu : public QMainWindow {
  Q_OBJECT

 public:
  MDIfrmMenu();
  ~MDIfrmMenu() override;

  // The design caption; the load puts the version behind it.
  static QString designCaption() { return QStringLiteral("Corvanta"); }

 private:
  void Form_Load();

  QMdiArea* area_ = nullptr;
};
