#pragma once

#include "documents/ReportTemplate.h"

// The single-line diagram of the link installation, one sheet of up to 18
// meter positions.  Sheet 1 draws the head of the installation (CGP with its
// fuses, general supply line, IGM, earthing) before the meter
// centralisation; sheets 2 and 3 go on with the busbar.  Each position
// shows its meter and individual branch: supply, cable designation, power,
// protection, residual-current device and comment.
class SingleLineDiagram : public ReportTemplate {
 public:
  int pageCount() const override { return 1; }
  int sheet() const { return sheet_; }

 protected:
  SingleLineDiagram(int sheet, QString view) : sheet_(sheet), view_(std::move(view)) {}
  QString recordSource() const override;
  void drawPage(QPainter& painter, int index) const override;

 private:
  void drawHead(QPainter& p, double busY) const;
  void drawPosition(QPainter& p, int position, double x, double busY) const;
  void drawTitleBlock(QPainter& p) const;
  QString cell(const QString& column) const;

  int sheet_;
  QString view_;
};

// Sheet 1: meter positions 1 to 18.
class rptEsquema : public SingleLineDiagram {
 public:
  rptEsquema() : SingleLineDiagram(1, QStringLiteral("DadesVUV_C")) {}
};

// Sheet 2: meter positions 19 to 36.
class rptEsquema2 : public SingleLineDiagram {
 public:
  rptEsquema2() : SingleLineDiagram(2, QStringLiteral("DadesVUV2_C")) {}
};

// Sheet 3: meter positions 37 to 54.
class rptEsquema3 : public SingleLineDiagram {
 public:
  rptEsquema3() : SingleLineDiagram(3, QStringLiteral("DadesVUV3_C")) {}
};
