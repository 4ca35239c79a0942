/*
 * Gives editor tests a clean start and short ways to drive the meter board. The project, the run
 * state and the open windows are global, so they are reset before a test and again after it. A
 * test fills the project through configure and the record helpers, opens the board with openBoard,
 * then finds its buttons and labels by object name to click them or read their colour.
 */
#pragma once

#include "editor/EditorWindows.h"
#include "editor/frmTipoContador.h"
#include "editor/frmVuvCgp.h"
#include "editor/frmVuvIgm.h"
#include "editor/frmVuvInicial.h"
#include "editor/frmVuvTerra.h"
#include "editorkit/MeterBoard.h"
#include "editorkit/frmCaidaTension.h"
#include "frame/AppState.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"
#include "support/Controls.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

inline void unloadEditorWindows() {
  FormInstance<frmTipoContador>::unload();
  FormInstance<frmVuvCgp>::unload();
  FormInstance<frmVuvIgm>::unload();
  FormInstance<frmVuvTerra>::unload();
  FormInstance<frmVuvInicial>::unload();
  FormInstance<frmCaidaTension>::unload();
  // Deletions posted with deleteLater are carried out here at once, so no old window lives on into
  // the next step.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A fresh project, no editor window open, every box answered by the script.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProjectState();
    resetAppState();
    CGPConDatos = IGMConDatos = TierraConDatos = false;
    unloadEditorWindows();
  }
  void TearDown() override {
    unloadEditorWindows();
    resetProjectState();
  }

  // Lets windows closed from their own events go.
  static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // Supply counts of the five classes, as the general data window leaves them.
  static void configure(qint16 sc, qint16 p, qint16 lc, qint16 li, qint16 v) {
    DatosProyecto.maxserveiscomuns = sc;
    DatosProyecto.maxparkings = p;
    DatosProyecto.maxlocalscomercials = lc;
    DatosProyecto.maxlocalsindustrials = li;
    DatosProyecto.maxvivendas = v;
    // The sum of qint16 values is an int, hence the cast; one common service and three dwellings
    // give 4.
    runState.TotalContadores = static_cast<qint16>(sc + p + lc + li + v);
  }

  // A complete dwelling record in a row, placed at a board position.
  static void dwelling(int position, int row, const QString& description, qint16 length = 12) {
    DatosProyecto.DescripcioV[row] = description;
    DatosProyecto.LongitudV[row] = length;
    // The power differs by row, 5.75 in row 0 and 7.75 in row 2, so records that get mixed up can
    // be told apart.
    DatosProyecto.KwV[row] = 5.75 + row;
    // A board position holds a pair: the supply class, then the row within that class's own
    // arrays. Position and row need not be equal.
    DatosProyecto.TablaContadores[position][0] = MeterDwelling;
    DatosProyecto.TablaContadores[position][1] = static_cast<qint16>(row);
  }
  static void commonServices(int position, int row, const QString& description) {
    DatosProyecto.DescripcioSC[row] = description;
    DatosProyecto.LongitudSC[row] = 20;
    DatosProyecto.WattsSC[row] = 1000.0 * (row + 1);
    DatosProyecto.TablaContadores[position][0] = MeterCommonServices;
    DatosProyecto.TablaContadores[position][1] = static_cast<qint16>(row);
  }

  frmVuvInicial& openBoard() {
    // The board is kept between openings, so the reference may be to the same object as at an
    // earlier opening.
    showFrmVuvInicial();
    return FormInstance<frmVuvInicial>::get();
  }
  frmVuvInicial& board() { return FormInstance<frmVuvInicial>::get(); }

  QPushButton* meter(int i) {
    // The index is part of the object name: meter(3) looks for "cmdCONTADORS(3)".
    return control<QPushButton>(&board(), QStringLiteral("cmdCONTADORS(%1)").arg(i));
  }
  QPushButton* trash(int i) {
    return control<QPushButton>(&board(), QStringLiteral("cmdEliminaContador(%1)").arg(i));
  }
  QString label(int i) {
    return control<QLabel>(&board(), QStringLiteral("lbContador(%1)").arg(i))->text();
  }
  QPushButton* head(const char* name) {
    return control<QPushButton>(&board(), QLatin1String(name));
  }
  static QColor colour(QPushButton* button) { return button->palette().color(QPalette::Button); }
  static QColor buttonFace() {
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
  }

  // Answers must be queued before the click that raises the question; what was shown stays in
  // boxes.shown for checking.
  ScriptedBoxes boxes;
};

inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 255, 0);
inline const QColor kYellow(255, 255, 0);
