// Documents and links open through the desktop's opener (xdg-open): a
// recording stand-in first in PATH tells what was asked to open.  A file or
// link built from stored data reaches it as one argument, never through a
// shell.

#include "EditorFixture.h"

#include "branches/common/BranchEditor.h"
#include "frame/SystemServices.h"
#include "frame/windows/Funciones.h"
#include "support/TempProgramFolder.h"
#include "support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// The stand-in: each call appends "argc=N", one "arg=..." line per argument
// and "end" to the record file.  Its lines are separate writes, so a call is
// counted only once its "end" is there.
class RecordingOpener {
 public:
  RecordingOpener() {
    record_ = dir_.filePath("record.txt");
    const QString script = dir_.filePath("xdg-open");
    QFile f(script);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "#!/bin/sh\n"
        "{ printf 'argc=%s\\n' \"$#\"; for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done; "
        "printf 'end\\n'; } "
        ">> \"$VELMORA_OPEN_RECORD\"\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    previousPath_ = qgetenv("PATH");
    qputenv("PATH", dir_.path().toLocal8Bit() + ':' + previousPath_);
    qputenv("VELMORA_OPEN_RECORD", record_.toLocal8Bit());
  }
  ~RecordingOpener() {
    qputenv("PATH", previousPath_);
    qunsetenv("VELMORA_OPEN_RECORD");
  }
  // The calls recorded so far, each its list of arguments.
  QList<QStringList> recorded() const {
    QList<QStringList> result;
    QStringList open;
    QFile f(record_);
    if (f.open(QIODevice::ReadOnly))
      for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (line.startsWith("argc="))
          open.clear();
        else if (line.startsWith("arg="))
          open << line.mid(4);
        else if (line == "end")
          result.push_back(open);
      }
    return result;
  }
  // The calls recorded, once there are `count` of them.
  QList<QStringList> calls(int count) const {
    EXPECT_TRUE(waitUntil([&] { return recorded().size() >= count; },
                          std::to_string(count) + " call(s) of the opener"));
    return recorded();
  }
  QString folder() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QString record_;
  QByteArray previousPath_;
};

class LinkOpenerTest : public EditorTest {
 protected:
  RecordingOpener opener;
  TempProgramFolder folder;
};

TEST_F(LinkOpenerTest, DocumentsAndLinksReachTheOpenerAsOneArgumentEach) {
  // Were the name read by a shell, it would leave this file behind: the
  // substitutions stand in the opener's own words, so a shell would run them
  // before it started the opener, and so before the call is recorded.
  QDir::setCurrent(folder.path());
  const QString canary = folder.file("canary");
  const QString odd = folder.file("Proyecto 7 $(touch canary)`touch canary`; 'x' & \"y\".pdf");
  folder.writeText(QFileInfo(odd).fileName(), "%PDF-1.4\n");
  ASSERT_TRUE(QFileInfo::exists(odd));
  struct Case {
    const char* what;
    std::function<void()> open;
    // What the single argument stands for: a local file, or the link.
    QString file, link;
  };
  const Case cases[] = {
      {"a document", [&] { AbrirDocumento(odd); }, odd, {}},
      {"a link",
       [] { AbrirEnlace("http://www.example.es/a b?x=1&y=$(id);z"); },
       {},
       "http://www.example.es/a b?x=1&y=$(id);z"},
      {"a link without its scheme",
       [] { AbrirDocumento("www.example.es/instalador"); },
       {},
       "http://www.example.es/instalador"},
  };
  int sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    const QList<QStringList> calls = opener.calls(++sent);
    ASSERT_EQ(calls.size(), sent);
    ASSERT_EQ(calls.last().size(), 1) << calls.last().join(" | ").toStdString();
    const QUrl asked(calls.last()[0]);
    if (!c.file.isEmpty()) {
      EXPECT_EQ(calls.last()[0], c.file);
    } else {
      EXPECT_EQ(asked, QUrl::fromUserInput(c.link));
      EXPECT_EQ(asked.toString(), QUrl(c.link).toString());
    }
  }
  EXPECT_FALSE(QFileInfo::exists(canary)) << "a name was run through a shell";
}

TEST_F(LinkOpenerTest, TheLogosOfTheBoardAndOfABranchEditorOpenTheirLinks) {
  QDir::setCurrent(folder.path());
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  picture.save(folder.file("logo.png"));
  appSettings().RutaLogo1 = appSettings().RutaLogo2 = QStringLiteral("logo.png");
  appSettings().EnlaceLogo1 = QStringLiteral("http://www.example.es/uno?a=1&b=2");
  appSettings().EnlaceLogo2 = QStringLiteral("http://");  // no link: nothing opens
  runState.NuevoProyecto = false;
  configure(0, 0, 0, 0, 2);
  frmVuvInicial& b = openBoard();

  const auto click = [](QWidget* logo) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, logo->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(logo, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, logo->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(logo, &release);
  };
  click(control<QLabel>(&b, "Imagen(1)"));
  click(control<QLabel>(&b, "Imagen(0)"));
  QList<QStringList> calls = opener.calls(1);
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0], QStringList{"http://www.example.es/uno?a=1&b=2"});

  // The dwelling editor's logo, through its own window.
  meter(0)->click();
  frmTipoContador* choice = FormInstance<frmTipoContador>::ifLoaded();
  ASSERT_NE(choice, nullptr);
  control<QRadioButton>(choice, "Option5")->click();
  control<QPushButton>(choice, "cmdAñadir")->click();
  settle();
  BranchEditor* editor = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* e = qobject_cast<BranchEditor*>(w); e && e->isVisible()) editor = e;
  ASSERT_NE(editor, nullptr);
  click(control<QLabel>(editor, "Image1"));
  calls = opener.calls(2);
  ASSERT_EQ(calls.size(), 2);
  EXPECT_EQ(calls[1], QStringList{"http://www.example.es/uno?a=1&b=2"});
  control<QPushButton>(editor, "cmdCancelar")->click();
  settle();
}

}  // namespace
