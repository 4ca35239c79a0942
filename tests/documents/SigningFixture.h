#pragma once

#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// A throw-away certificate store for the whole test run (the signing library
// takes its folder once per run), protected by a password, holding:
//  - "puig": a self-signed certificate of Joan Puig Ferrer, with its key;
//  - "serra": Maria Serra Vidal's certificate, issued by a test authority,
//    with its key;
//  - the test authority's certificate, without a key (not for signing).
struct TestStore {
  QString folder;
  QString password;
  // The subjects as certificate viewers print them, the common name first
  // (as the certificate choice lists them and the stamp names the signer).
  QString puigSubject, serraSubject;
  // Joan Puig's subject as the store's library gives it, country first.
  QString puigStoreSubject;
};
const TestStore& testStore();

// pdfsig's report of a file, checked against the test store.
QString pdfsigReport(const QString& pdf);
// The text of every page, one entry per page.
QStringList pdfPageTexts(const QString& pdf);
int pdfPageCount(const QString& pdf);

// One font of a PDF file as pdffonts lists it.
struct PdfFont {
  QString name, type, encoding;
  bool embedded = false;
};
std::vector<PdfFont> pdfFonts(const QString& pdf);

// A plain PDF file of `pages` A4 landscape pages, page i reading "Pagina i".
void writePlainPdf(const QString& path, int pages);

// A program folder with fresh databases, the connections open, the store's
// setting and the stamp font in place, the password answered and every box
// recorded.
class SigningTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<TempProgramFolder> folder;
  ScriptedBoxes boxes;
};
