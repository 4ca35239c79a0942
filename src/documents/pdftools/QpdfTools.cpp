#include "documents/pdftools/ToolParts.h"

#include <QFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <array>
#include <exception>
#include <vector>

namespace {
// The entry's name: the signing library takes a default-resources font only
// under a name of its own kind.
constexpr const char* kFontKey = "/popplerfontHelvetica";

// The base font the signing library asks for: the family and an empty style
// joined by a space.  Readers match the standard fonts by name without its
// spaces; the description below serves those that do not.
constexpr const char* kBaseFont = "/Helvetica ";

// Helvetica's advance widths, in thousandths of the type size, for the
// WinAnsi codes 32 to 255 (the codes WinAnsi leaves free show a bullet).
constexpr int kFirstCode = 32;
constexpr std::array<int, 224> kWidths = {
    278,  278,  355, 556, 556,  889,  667,  191,   // 32
    333,  333,  389, 584, 278,  333,  278,  278,   // 40
    556,  556,  556, 556, 556,  556,  556,  556,   // 48
    556,  556,  278, 278, 584,  584,  584,  556,   // 56
    1015, 667,  667, 722, 722,  667,  611,  778,   // 64
    722,  278,  500, 667, 556,  833,  722,  778,   // 72
    667,  778,  722, 667, 611,  722,  667,  944,   // 80
    667,  667,  611, 278, 278,  278,  469,  556,   // 88
    333,  556,  556, 500, 556,  556,  278,  556,   // 96
    556,  222,  222, 500, 222,  833,  556,  556,   // 104
    556,  556,  333, 500, 278,  556,  500,  722,   // 112
    500,  500,  500, 334, 260,  334,  584,  350,   // 120
    556,  350,  222, 556, 333,  1000, 556,  556,   // 128
    333,  1000, 667, 333, 1000, 350,  611,  350,   // 136
    350,  222,  222, 333, 333,  350,  556,  1000,  // 144
    333,  1000, 500, 333, 944,  350,  500,  667,   // 152
    278,  333,  556, 556, 556,  556,  260,  556,   // 160
    333,  737,  370, 556, 584,  333,  737,  333,   // 168
    400,  584,  333, 333, 333,  556,  537,  278,   // 176
    333,  333,  365, 556, 834,  834,  834,  611,   // 184
    667,  667,  667, 667, 667,  667,  1000, 722,   // 192
    667,  667,  667, 667, 278,  278,  278,  278,   // 200
    722,  722,  778, 778, 778,  778,  778,  584,   // 208
    778,  722,  722, 722, 722,  667,  667,  611,   // 216
    556,  556,  556, 556, 556,  556,  889,  500,   // 224
    556,  556,  556, 556, 278,  278,  278,  278,   // 232
    556,  556,  556, 556, 556,  556,  556,  584,   // 240
    611,  556,  556, 556, 556,  500,  556,  500,   // 248
};

// The dictionary `key` of `parent`, made (direct) when missing or not a
// dictionary.
QPDFObjectHandle dictionaryIn(QPDFObjectHandle parent, const std::string& key) {
  QPDFObjectHandle value = parent.getKey(key);
  if (!value.isDictionary()) {
    value = QPDFObjectHandle::newDictionary();
    parent.replaceKey(key, value);
  }
  return value;
}

QPDFObjectHandle name(const char* text) { return QPDFObjectHandle::newName(text); }
QPDFObjectHandle number(int value) { return QPDFObjectHandle::newInteger(value); }

// A Type 1 Helvetica in WinAnsi encoding, not embedded, described fully
// (widths and font descriptor) for readers that do not know it by its name.
QPDFObjectHandle helvetica(QPDF& pdf) {
  QPDFObjectHandle descriptor = QPDFObjectHandle::newDictionary();
  descriptor.replaceKey("/Type", name("/FontDescriptor"));
  descriptor.replaceKey("/FontName", name(kBaseFont));
  descriptor.replaceKey("/Flags", number(32));  // not symbolic
  descriptor.replaceKey("/FontBBox", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                         number(-166), number(-225), number(1000), number(931)}));
  descriptor.replaceKey("/ItalicAngle", number(0));
  descriptor.replaceKey("/Ascent", number(718));
  descriptor.replaceKey("/Descent", number(-207));
  descriptor.replaceKey("/CapHeight", number(718));
  descriptor.replaceKey("/XHeight", number(523));
  descriptor.replaceKey("/StemV", number(88));

  std::vector<QPDFObjectHandle> widths;
  for (const int width : kWidths) widths.push_back(number(width));

  QPDFObjectHandle font = QPDFObjectHandle::newDictionary();
  font.replaceKey("/Type", name("/Font"));
  font.replaceKey("/Subtype", name("/Type1"));
  font.replaceKey("/BaseFont", name(kBaseFont));
  font.replaceKey("/Encoding", name("/WinAnsiEncoding"));
  font.replaceKey("/FirstChar", number(kFirstCode));
  font.replaceKey("/LastChar", number(kFirstCode + static_cast<int>(kWidths.size()) - 1));
  font.replaceKey("/Widths", QPDFObjectHandle::newArray(widths));
  font.replaceKey("/FontDescriptor", pdf.makeIndirectObject(descriptor));
  return pdf.makeIndirectObject(font);
}

pdftools::Outcome failed(const std::exception& e) {
  return {false, QString::fromLocal8Bit(e.what())};
}
}  // namespace

namespace pdftools {

Outcome pageSizes(const QString& path, QList<QSizeF>* sizes) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    // qpdf keeps the file names it is given until it is done with the file:
    // each name lives in a variable of its own as long as its document.
    const QByteArray name = QFile::encodeName(path);
    pdf.processFile(name.constData());
    sizes->clear();
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
      const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
      sizes->push_back(QSizeF(box.urx - box.llx, box.ury - box.lly));
    }
    return {};
  } catch (const std::exception& e) {
    return failed(e);
  }
}

Outcome placeStamps(const QString& input, const QString& stampsPath, const QString& output,
                    const StampPlace& placeOnPage) {
  try {
    QPDF stamps;
    stamps.setSuppressWarnings(true);
    const QByteArray stampsName = QFile::encodeName(stampsPath);
    stamps.processFile(stampsName.constData());
    const std::vector<QPDFPageObjectHelper> stampPages =
        QPDFPageDocumentHelper(stamps).getAllPages();

    QPDF pdf;
    pdf.setSuppressWarnings(true);
    const QByteArray inputName = QFile::encodeName(input);
    pdf.processFile(inputName.constData());
    std::vector<QPDFPageObjectHelper> targets = QPDFPageDocumentHelper(pdf).getAllPages();
    for (size_t i = 0; i < targets.size() && i < stampPages.size(); ++i) {
      QPDFPageObjectHelper& page = targets[i];
      QPDFObjectHandle form = pdf.copyForeignObject(
          const_cast<QPDFPageObjectHelper&>(stampPages[i]).getFormXObjectForPage());
      QPDFObjectHandle resources = page.getAttribute("/Resources", true);
      if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
      }
      if (!resources.hasKey("/XObject") || !resources.getKey("/XObject").isDictionary())
        resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
      int suffix = 1;
      const std::string name = resources.getUniqueResourceName("/Stamp", suffix);
      resources.getKey("/XObject").replaceKey(name, form);

      // The place is given from the page's lower-left corner, whatever its
      // media box's origin.
      const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
      const QRectF at = placeOnPage(QSizeF(box.urx - box.llx, box.ury - box.lly));
      const double left = box.llx + at.left();
      const double bottom = box.lly + at.top();
      const QPDFObjectHandle::Rectangle place(left, bottom, left + at.width(),
                                              bottom + at.height());
      const std::string drawing = page.placeFormXObject(form, name, place, true, true, true);
      page.addPageContents(QPDFObjectHandle::newStream(&pdf, "q\n"), true);
      page.addPageContents(QPDFObjectHandle::newStream(&pdf, "\nQ\nq\n" + drawing + "\nQ\n"),
                           false);
    }
    const QByteArray outputName = QFile::encodeName(output);
    QPDFWriter writer(pdf, outputName.constData());
    writer.write();
    return {};
  } catch (const std::exception& e) {
    return failed(e);
  }
}

Outcome addSignatureFont(const QString& input, const QString& output) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    // qpdf keeps the file name it is given until it is done with the file.
    const QByteArray inputName = QFile::encodeName(input);
    pdf.processFile(inputName.constData());
    QPDFObjectHandle root = pdf.getRoot();
    QPDFObjectHandle form = root.getKey("/AcroForm");
    if (!form.isDictionary()) {
      form = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      root.replaceKey("/AcroForm", form);
    }
    if (!form.getKey("/Fields").isArray()) form.replaceKey("/Fields", QPDFObjectHandle::newArray());
    dictionaryIn(dictionaryIn(form, "/DR"), "/Font").replaceKey(kFontKey, helvetica(pdf));

    const QByteArray outputName = QFile::encodeName(output);
    QPDFWriter writer(pdf, outputName.constData());
    writer.write();
    return {};
  } catch (const std::exception& e) {
    return failed(e);
  }
}

}  // namespace pdftools
