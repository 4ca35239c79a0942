#pragma once

#include "documents/ReportTemplate.h"

#include <utility>
#include <vector>

// The technical report: its fixed pages (project, owner and site, technician
// and company; the building and its load per supply class; the head of the
// installation; the general supply line's sizing; remarks), then the branch
// table from TempMemoria, 22 lines a page.  Its pages are numbered on from
// "Pagina" up to "TotalPaginas": the fixed pages take what the set's total
// leaves after the documents before it and the branch table (5 in a set
// counted as printed, which the screen shows too; 1 in a set counted "SHOW").
class rptMemoria : public ReportTemplate {
 public:
  QString recordSource() const override;
  int pageCount() const override { return fixedPages() + branchPages(); }

  int fixedPages() const;
  int branchPages() const;

  struct Section {
    QString title;
    std::vector<std::pair<QString, QString>> lines;
  };
  std::vector<Section> sections() const;

 protected:
  void drawPage(QPainter& painter, int index) const override;

 private:
  std::vector<const Row*> lines() const;  // the TempMemoria lines, in order
  void drawSections(QPainter& p, const std::vector<Section>& list) const;
  // The height each line of a section needs in a box `width` wide at type
  // `size`: its label and its value wrapped in their columns, a gap below.
  static std::vector<double> lineHeights(const Section& s, double width, double size);
  void drawBranchTable(QPainter& p, int page) const;
};
