#pragma once

#include "frame/Connections.h"
#include "frame/ProgramEnd.h"
#include "platform/Database.h"
#include "store/DatosProyecto.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>

// A program folder with fresh databases, both connections open, scripted
// boxes, and an observer in place of the program's end.
class RecordsTest : public StartedProgramTest {
 protected:
  RecordsTest() {
    ConexionLocal().openSqlite(folder.localDatabase());
    ConexionPelmor().openSqlite(folder.recordsDatabase());
    setProgramEndHandler([this] { ++programEnds; });
  }
  ~RecordsTest() override { setProgramEndHandler(nullptr); }

  // A second, independent connection to the records file: what another
  // reader would find there.
  Rows records(const QString& sql, const QVariantList& values = {}) {
    Connection reader(QStringLiteral("records-reader"));
    reader.openSqlite(folder.recordsDatabase());
    return reader.select(sql, values);
  }
  void recordsExecute(const QString& sql, const QVariantList& values = {}) {
    ConexionPelmor().execute(sql, values);
  }

  std::vector<QString> boxTexts() const {
    std::vector<QString> texts;
    for (const ShownBox& box : boxes.shown) texts.push_back(box.text);
    return texts;
  }

  static void processDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Types one character into a field as a key press.
  static void typeKey(QLineEdit* field, QChar character, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(field, &release);
  }

  int programEnds = 0;
};
