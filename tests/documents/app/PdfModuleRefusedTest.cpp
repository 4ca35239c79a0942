// The PDF tools module is taken only when it is the program's own build, and
// only from beside the program: any other file in its place (none, empty, a
// folder, a pipe, damaged, a module of another build) gives one message that
// names the file and says what to do, at the print dialog's "PDF", at the
// signed set's "Firmar" and at the certificate list, and nothing is written.
// A damaged module is refused before it is loaded: one cut short would end
// the program with a bus error, one with its code overwritten with a trap.

#include "DocumentFixture.h"
#include "app/MDIfrmMenu.h"
#include "documents/DocumentRun.h"
#include "documents/PdfToolsModule.h"
#include "documents/windows/frmImprimir.h"
#include "documents/windows/frmSelecCertificado.h"
#include "platform/FormInstance.h"
#include "platform/ModuleFile.h"
#include "records/windows/ProjectList.h"
#include "support/BuiltModule.h"
#include "support/Controls.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <sys/stat.h>

namespace {

// The files mapped into this process.
QString mappedFiles() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return QString();
  return QString::fromLocal8Bit(maps.readAll());
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// What lies at the module's place.
enum class Kind {
  Missing,
  Empty,
  Folder,
  Pipe,
  NotAModule,
  DamagedModule,
  CutInASegment,
  CutInASegmentSealed,
  CodeOverwritten,
  NoElfWithTheIdentity,
  OtherBuild,
  NoIdentity
};

struct Case {
  const char* name;
  Kind kind;
  const char* reason;  // as the message gives it
};

const Case kCases[] = {
    {"no module", Kind::Missing, "no está en la carpeta del programa"},
    {"an empty file", Kind::Empty, "está vacío"},
    {"a folder", Kind::Folder, "es una carpeta, no el archivo del módulo"},
    {"a pipe", Kind::Pipe, "no es un archivo"},
    {"a file that is no module", Kind::NotAModule, "está dañado"},
    {"a module whose header is damaged", Kind::DamagedModule, "está dañado"},
    {"a module cut inside a segment", Kind::CutInASegment, "está dañado"},
    {"a module cut inside a segment, sealed over the cut", Kind::CutInASegmentSealed,
     "está dañado"},
    {"a module with its code overwritten", Kind::CodeOverwritten, "está dañado"},
    {"no ELF, sealed, with the identity", Kind::NoElfWithTheIdentity, "está dañado"},
    {"a module of another build", Kind::OtherBuild, "es de otra versión del programa"},
    {"a module without an identity, sealed", Kind::NoIdentity, "está dañado"},
};

// The module cut in the middle of the last segment it loads: the identity,
// before it, is still whole.
QByteArray cutInASegment() {
  const QByteArray bytes = builtModule();
  const auto [offset, size] = moduleSegment(bytes, ModuleSegment::Last);
  EXPECT_LT(bytes.indexOf(builtModuleIdentity()), offset) << "the identity stays whole";
  return bytes.left(offset + size / 2);
}

// Puts the case's file at `path`.
void place(Kind kind, const QString& path) {
  switch (kind) {
    case Kind::Missing: break;
    case Kind::Empty: writeFile(path, QByteArray()); break;
    case Kind::Folder: ASSERT_TRUE(QDir().mkpath(path)); break;
    case Kind::Pipe: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
    case Kind::NotAModule: writeFile(path, "esto no es un módulo de PDF\n"); break;
    case Kind::DamagedModule: {
      // Its identity intact, its ELF header gone: the loader refuses it.
      QByteArray bytes = builtModule();
      bytes.replace(0, 64, QByteArray(64, '\0'));
      writeFile(path, bytes);
      break;
    }
    case Kind::CutInASegment: writeFile(path, cutInASegment()); break;
    case Kind::CutInASegmentSealed: writeFile(path, sealedAgain(cutInASegment())); break;
    case Kind::CodeOverwritten: {
      // Every byte of its code a breakpoint, its seal left as it was.
      QByteArray bytes = builtModule();
      const auto [offset, size] = moduleSegment(bytes, ModuleSegment::Code);
      bytes.replace(offset, size, QByteArray(size, '\xcc'));
      writeFile(path, bytes);
      break;
    }
    case Kind::NoElfWithTheIdentity:
      writeFile(path, sealedAgain("esto no es un módulo de PDF\n" + builtModuleIdentity()));
      break;
    case Kind::OtherBuild: writeFile(path, moduleOfAnotherBuild()); break;
    case Kind::NoIdentity: {
      QByteArray bytes = builtModule();
      const qsizetype at = bytes.indexOf(kModuleIdentityPrefix);
      ASSERT_GE(at, 0);
      const qsizetype prefix = sizeof kModuleIdentityPrefix - 1;
      bytes.replace(at, prefix, QByteArray(prefix, 'x'));
      writeFile(path, sealedAgain(bytes));
      break;
    }
  }
}

QString expectedMessage(const QString& path, const char* reason) {
  return QStringLiteral(
             "No se puede usar el módulo de PDF del programa, '%1': %2. Actualice el programa "
             "o vuelva a instalarlo.")
      .arg(QDir::toNativeSeparators(path), QString::fromUtf8(reason));
}

// Answers the folder picker once it is up with the folder.
void whenFolderPickerOpens(const QString& folder) {
  QTimer::singleShot(0, [folder] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
        d->selectFile(folder);
        static_cast<QDialog*>(d)->accept();
        return;
      }
    ADD_FAILURE() << "no folder picker";
  });
}

class PdfModuleRefused : public StartedProgramTest {
 protected:
  PdfModuleRefused() {
    menu = &openMainWindow();
    documentRun() = DocumentRun();
    db.addProject(3, {}, {{"rutaemplaza", QVariant()}});
    db.addBranch(3, 5);
  }
  ~PdfModuleRefused() override {
    setPdfToolsModuleFile(QString());
    FormInstance<frmImprimir>::unload();
    unloadReportWindows();
    documentRun() = DocumentRun();
  }

  frmImprimir& openPrintDialog() {
    menu->ImprimirVUV_Click();
    frmImprimir& dialog = FormInstance<frmImprimir>::get();
    QTreeView* list = dialog.projectListView();
    for (int i = 0; i < shownRowCount(list); ++i)
      selectRow(list, i, rowCellText(list, i, 0) == "3");
    return dialog;
  }
  void click(const char* button) {
    control<QPushButton>(&FormInstance<frmImprimir>::get(), button)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Every file below the folder, at any depth.
  static QStringList filesBelow(const QString& folder) {
    QStringList found;
    for (const QString& f :
         QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
      found << f;
    for (const QString& d :
         QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
      for (const QString& f : filesBelow(folder + QLatin1Char('/') + d)) found << d + "/" + f;
    return found;
  }

  DocumentDatabase db{folder};
  MDIfrmMenu* menu = nullptr;
  QTemporaryDir modules;
};

TEST_F(PdfModuleRefused, EachWrongModuleIsNamedOnceAndNothingIsWritten) {
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A file of its own for each case: a module once taken stays taken.
    const QString path = modules.filePath(QString::number(++n) + "/velmora_pdftools.so");
    QDir().mkpath(QFileInfo(path).absolutePath());
    place(c.kind, path);
    setPdfToolsModuleFile(path);
    const QString message = expectedMessage(path, c.reason);

    // The print dialog's PDF run: the message once, no file written, not
    // even a partial one.
    QTemporaryDir target;
    boxes.shown.clear();
    openPrintDialog();
    whenFolderPickerOpens(target.path());
    click("cmdPDF");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(message)) << boxes.shown[0].text.toStdString() << "\n"
                                                       << message.toStdString();
    EXPECT_EQ(filesBelow(target.path()), QStringList());
    FormInstance<frmImprimir>::unload();

    // The signed set stops at its certificate choice with the message.
    boxes.shown.clear();
    openPrintDialog();
    click("cmdFirmar");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.toStdString(), message.toStdString());
    EXPECT_EQ(boxes.shown[0].title, "Error");
    FormInstance<frmImprimir>::unload();
    EXPECT_EQ(filesBelow(folder.file("Boletines")), QStringList());

    // The certificate list on its own.
    boxes.shown.clear();
    frmSelecCertificado::showCertificateChoice(nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // Refused before it is loaded: a module of another build may end the
    // program as it loads (one built with the sanitizers, in a program
    // built without them).
    EXPECT_FALSE(mappedFiles().contains(path)) << mappedFiles().toStdString();
    EXPECT_EQ(boxes.shown[0].text.toStdString(), message.toStdString());
  }
}

// The program's own module is taken from wherever the tests put it (here
// through a link, so that it is not loaded twice): only the identity made the
// difference above.
TEST_F(PdfModuleRefused, TheProgramsOwnModuleIsTakenFromWhereverTheTestsPutIt) {
  const QString path = modules.filePath("velmora_pdftools.so");
  ASSERT_TRUE(QFile::link(QCoreApplication::applicationDirPath() + "/velmora_pdftools.so", path));
  setPdfToolsModuleFile(path);
  QTemporaryDir target;
  openPrintDialog();
  whenFolderPickerOpens(target.path());
  click("cmdPDF");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.startsWith("Documentos PDF guardados en la carpeta"))
      << boxes.shown[0].text.toStdString();
  EXPECT_EQ(filesBelow(target.path()), (QStringList{"3_1_Esquema.pdf", "3_2_Memoria.pdf"}));
}

// The program looks for its module beside itself and nowhere else: no folder
// of the build is written into it, in 8-bit text or in Qt's 16-bit literals.
TEST(PdfModuleBesideTheProgram, TheProgramNamesNoBuildFolder) {
  QFile program(QStringLiteral(VELMORA_PROGRAM_DIR "/Velmora"));
  ASSERT_TRUE(program.open(QIODevice::ReadOnly));
  const QByteArray bytes = program.readAll();
  const QString folder = QStringLiteral(VELMORA_PROGRAM_DIR);
  EXPECT_EQ(bytes.indexOf(folder.toUtf8()), -1);
  const QByteArray wide(reinterpret_cast<const char*>(folder.utf16()), folder.size() * 2);
  EXPECT_EQ(bytes.indexOf(wide), -1);
  setPdfToolsModuleFile(QString());
  EXPECT_EQ(pdfToolsModuleFile(),
            QCoreApplication::applicationDirPath() + QStringLiteral("/velmora_pdftools.so"));
}

// The program carries its module's identity in its file: an update takes a
// module only when it carries the identity of the program it comes with.
TEST(PdfModuleBesideTheProgram, TheProgramCarriesItsModulesIdentity) {
  QFile program(QStringLiteral(VELMORA_PROGRAM_DIR "/Velmora"));
  ASSERT_TRUE(program.open(QIODevice::ReadOnly));
  const QByteArray identity = identityInBytes(program.readAll());
  EXPECT_FALSE(identity.isEmpty());
  EXPECT_EQ(identity, builtModuleIdentity());
}

}  // namespace
