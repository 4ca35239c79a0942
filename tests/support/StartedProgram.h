#pragma once

#include "online/RemoteNotice.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QString>

class MDIfrmMenu;

// A program as a test starts it: a temporary program folder with fresh
// databases, every message box scripted, an empty project, no command line
// and the program's own remote notice.  The main window comes from the
// program's start-up (start, or IniciarAplicacion itself) or, without it, as
// a started program has it (openMainWindow).  The main window and the
// program's state go with it.
class StartedProgram {
 public:
  StartedProgram();
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  // Runs the start-up as the program does, with the notice the maker's web
  // host gives and a command line, and lets the main window's first
  // activation run.
  MDIfrmMenu& start(const RemoteNotice& notice = {}, const QString& line = {});
  // The same with a read of the host's notice of the test's own (one that fails).
  MDIfrmMenu& startWithRead(const RemoteNoticeRead& read, const QString& line = {});
  // The same with a command line and no notice.
  MDIfrmMenu& start(const QString& line) { return start(RemoteNotice{}, line); }

  // The main window as a started program has it, without the start-up: its
  // settings file names the records database, both databases are open and
  // the maker's web host does not answer.  The boxes shown so far are
  // forgotten.
  MDIfrmMenu& openMainWindow();

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  ScriptedBoxes boxes;
};

// A started program for each test of a fixture.
class StartedProgramTest : public ::testing::Test, public StartedProgram {};
