#include "OnlineFixtures.h"
#include "online/cFTP.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using Progress = std::vector<std::pair<int, int>>;

class FtpClientTest : public ::testing::Test {
 protected:
  FtpClientTest() {
    IdiomaFTP() = "esp";
    QObject::connect(&ftp, &cFTP::EstatFTP, [this](const QString& s) { statuses << s; });
    QObject::connect(&ftp, &cFTP::FileTransferProgress,
                     [this](int current, int total) { progress.emplace_back(current, total); });
  }
  ~FtpClientTest() override { IdiomaFTP().clear(); }

  void SetUp() override { ASSERT_TRUE(server.running()) << server.error().toStdString(); }

  bool connect() { return ftp.OpenConnection(server.host(), "velmora", "Clave-ftp"); }
  QString local(const QString& name) const { return dir.path() + "/" + name; }

  FtpServer server{"velmora", "Clave-ftp"};
  QTemporaryDir dir;
  cFTP ftp;
  QStringList statuses;
  Progress progress;
};

TEST_F(FtpClientTest, DownloadsInBlocksOf255Bytes) {
  struct Case {
    int size;
    Progress expected;
  };
  const Case cases[] = {
      {1000, {{255, 1000}, {510, 1000}, {765, 1000}, {1000, 1000}}},
      {510, {{255, 510}, {510, 510}, {510, 510}}},
      {100, {{100, 100}}},
      {255, {{255, 255}, {255, 255}}},
      {1, {{1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    QByteArray content(c.size, '\0');
    for (int i = 0; i < c.size; ++i) content[i] = static_cast<char>((i * 7 + 3) % 256);
    server.put("Corvanta/f.bin", content);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(ftp.SetFTPDirectory("Corvanta"));
    statuses.clear();
    progress.clear();
    ASSERT_TRUE(ftp.FTPDownloadFile("  " + local("f.bin") + " ", " f.bin  "));
    EXPECT_EQ(progress, c.expected);
    EXPECT_EQ(statuses, QStringList({" Iniciando la descarga ...", " Comprobando tamaño ...",
                                     " Cerrando conexión ..."}));
    QFile f(local("f.bin"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), content);
    // The download closed the connection.
    EXPECT_FALSE(ftp.connected());
    EXPECT_EQ(ftp.GetFTPFileSize("f.bin"), -2);
  }
}

TEST_F(FtpClientTest, ConnectionFolderAndSize) {
  server.put("Corvanta/a.bin", QByteArray(300, 'x'));
  server.put("Corvanta/empty.bin", QByteArray());
  EXPECT_FALSE(ftp.OpenConnection(server.host(), "velmora", "wrong"));
  EXPECT_FALSE(ftp.connected());
  EXPECT_FALSE(ftp.OpenConnection(closedAddress(), "velmora", "Clave-ftp"));
  ASSERT_TRUE(connect());
  EXPECT_FALSE(ftp.SetFTPDirectory("NoExiste"));
  EXPECT_EQ(ftp.currentFolder(), "");  // unchanged
  EXPECT_EQ(ftp.GetFTPFileSize("a.bin"), -1);
  ASSERT_TRUE(ftp.SetFTPDirectory("Corvanta"));
  EXPECT_EQ(ftp.GetFTPFileSize("a.bin"), 300);
  EXPECT_EQ(ftp.GetFTPFileSize("empty.bin"), 0);
  EXPECT_EQ(ftp.GetFTPFileSize("missing.bin"), -1);

  // Downloads refused before the local file is touched.
  QFile::remove(local("x"));
  for (const auto& [localName, remote] :
       std::vector<std::pair<QString, QString>>{{local("x"), "missing.bin"},
                                                {local("x"), "empty.bin"},
                                                {local("x"), "   "},
                                                {"   ", "a.bin"}}) {
    EXPECT_FALSE(ftp.FTPDownloadFile(localName, remote)) << remote.toStdString();
    EXPECT_FALSE(QFile::exists(local("x")));
  }
  EXPECT_TRUE(ftp.connected());  // a failed operation leaves the connection
  // A local file that cannot be made.
  EXPECT_FALSE(ftp.FTPDownloadFile(local("no/such/folder/x"), "a.bin"));
  EXPECT_TRUE(ftp.connected());

  // Connecting again on a connected client.
  ASSERT_TRUE(connect());
  EXPECT_EQ(ftp.currentFolder(), "");
  EXPECT_EQ(ftp.GetFTPFileSize("Corvanta/a.bin"), 300);
}

TEST_F(FtpClientTest, TheEventLoopRunsDuringADownload) {
  server.put("Corvanta/big.bin", QByteArray(200000, 'z'));
  ASSERT_TRUE(connect());
  ASSERT_TRUE(ftp.SetFTPDirectory("Corvanta"));
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(0);
  ASSERT_TRUE(ftp.FTPDownloadFile(local("big.bin"), "big.bin"));
  EXPECT_GT(ticks, 0);
  EXPECT_EQ(progress.size(), 200000u / 255u + 1u);
  EXPECT_EQ(progress.back(), std::make_pair(200000, 200000));
}

TEST_F(FtpClientTest, StatusLanguage) {
  server.put("Corvanta/a.bin", QByteArray(10, 'x'));
  struct Case {
    QString language;
    QStringList expected;
  };
  const Case cases[] = {
      {"cat",
       {" Conectant al servidor ...", " Preparant la descàrrega ...", " Iniciant la descàrrega ...",
        " Comprovant mida ...", " Tancant connexió ..."}},
      {"esp",
       {" Conectando al servidor ...", " Preparando la descarga ...", " Iniciando la descarga ...",
        " Comprobando tamaño ...", " Cerrando conexión ..."}},
      {"ESP", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    IdiomaFTP() = c.language;
    statuses.clear();
    progress.clear();
    ASSERT_TRUE(connect());
    ASSERT_TRUE(ftp.SetFTPDirectory("Corvanta"));
    ASSERT_TRUE(ftp.FTPDownloadFile(local("a.bin"), "a.bin"));
    EXPECT_EQ(statuses, c.expected) << c.language.toStdString();
    EXPECT_EQ(progress, Progress({{10, 10}}));  // progress comes in every language
  }
  IdiomaFTP() = "cat";
  statuses.clear();
  cFTP fresh;
  QObject::connect(&fresh, &cFTP::EstatFTP, [this](const QString& s) { statuses << s; });
  fresh.CloseConnection();
  EXPECT_EQ(statuses, QStringList({" Tancant connexió ..."}));
}

// A server that sends part of the archive and then goes silent for 20 s: the
// download gives up once nothing has come for the client's limit (2 s
// here), long before the server would send the rest.
TEST(FtpStalledDownload, FailsOnceNothingComesForTheLimit) {
  FtpServer server("velmora", "Clave-ftp", FtpStall{100000, 20, QString()});
  ASSERT_TRUE(server.running()) << server.error().toStdString();
  server.put("Corvanta/actCorvanta.exe", QByteArray(300000, 'u'));
  QTemporaryDir dir;
  cFTP ftp;
  ftp.setStalledLimit(2);
  int lastBytes = 0;
  QObject::connect(&ftp, &cFTP::FileTransferProgress,
                   [&](int current, int) { lastBytes = current; });
  ASSERT_TRUE(ftp.OpenConnection(server.host(), "velmora", "Clave-ftp"));
  ASSERT_TRUE(ftp.SetFTPDirectory("Corvanta"));
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(ftp.FTPDownloadFile(dir.path() + "/actCorvanta.exe", "actCorvanta.exe"));
  EXPECT_LT(clock.elapsed(), 15000);
  EXPECT_GE(clock.elapsed(), 1500);
  EXPECT_GT(lastBytes, 0) << "part of the archive came before the silence";
  EXPECT_LT(lastBytes, 300000);
  EXPECT_FALSE(ftp.localWriteFailed());
}

// A slow server that never stops sending: a download that takes longer than
// the stall limit (1 s here; 48 pieces, one every 50 ms) goes on to its end,
// since each piece that comes restarts the silence's clock.
TEST(FtpSlowDownload, ADownloadThatKeepsMovingOutlastsTheLimit) {
  FtpServer server("velmora", "Clave-ftp", FtpStall{-1, 0, QString(), 50});
  ASSERT_TRUE(server.running()) << server.error().toStdString();
  QByteArray content(48 * 1024, '\0');
  for (int i = 0; i < content.size(); ++i) content[i] = static_cast<char>((i * 13 + 5) % 256);
  server.put("Corvanta/actCorvanta.exe", content);
  QTemporaryDir dir;
  cFTP ftp;
  ftp.setStalledLimit(1);
  ASSERT_TRUE(ftp.OpenConnection(server.host(), "velmora", "Clave-ftp"));
  ASSERT_TRUE(ftp.SetFTPDirectory("Corvanta"));
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(ftp.FTPDownloadFile(dir.path() + "/actCorvanta.exe", "actCorvanta.exe"));
  EXPECT_EQ(ftp.stalled(), cFTP::Stall::None);
  // The server's pauses alone make it longer than the limit.
  EXPECT_GE(clock.elapsed(), 2000);
  QFile f(dir.path() + "/actCorvanta.exe");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), content);
}

// A server that goes silent at one step of the session: the step gives up
// once nothing has come for the client's limit (2 s here; the server never
// answers), says where the server fell silent, and the thread's event loop
// keeps turning meanwhile (a timer of the test ticks).
TEST(FtpSilentServer, EachStepGivesUpAndTheEventLoopKeepsTurning) {
  struct Case {
    const char* silentAt;
    cFTP::Stall stall;
  };
  const Case cases[] = {
      {"greeting", cFTP::Stall::Greeting},
      {"PASS", cFTP::Stall::Login},
      {"CWD", cFTP::Stall::Folder},
      {"SIZE", cFTP::Stall::Size},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.silentAt);
    FtpServer server("velmora", "Clave-ftp", FtpStall{-1, 0, c.silentAt});
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    server.put("Corvanta/actCorvanta.exe", QByteArray(1000, 'u'));
    QTemporaryDir dir;
    cFTP ftp;
    ftp.setStalledLimit(2);
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    QElapsedTimer clock;
    clock.start();
    bool failed = false;
    if (!ftp.OpenConnection(server.host(), "velmora", "Clave-ftp"))
      failed = true;
    else if (!ftp.SetFTPDirectory("Corvanta"))
      failed = true;
    else
      failed = !ftp.FTPDownloadFile(dir.path() + "/actCorvanta.exe", "actCorvanta.exe");
    EXPECT_TRUE(failed);
    EXPECT_EQ(ftp.stalled(), c.stall);
    // Two seconds of silence turn the loop some forty times, however fast
    // the machine; the status texts turn it at most five times.
    EXPECT_GE(ticks, 10) << "the event loop turned while the client waited";
    EXPECT_LT(clock.elapsed(), 30000);  // a safety net: the server never answers
    EXPECT_FALSE(QFile::exists(dir.path() + "/actCorvanta.exe"));
  }
  // A refused login is no silence.
  FtpServer server("velmora", "Clave-ftp");
  cFTP ftp;
  EXPECT_FALSE(ftp.OpenConnection(server.host(), "velmora", "otra"));
  EXPECT_EQ(ftp.stalled(), cFTP::Stall::None);
}

// Abandoned while it waits for a silent server, the client gives up at once
// and every later step fails; so does a client that follows it.
TEST(FtpSilentServer, AnAbandonedClientGivesUpAtOnce) {
  FtpServer server("velmora", "Clave-ftp", FtpStall{-1, 0, "CWD"});
  ASSERT_TRUE(server.running()) << server.error().toStdString();
  cFTP ftp;
  ftp.setStalledLimit(600);
  ASSERT_TRUE(ftp.OpenConnection(server.host(), "velmora", "Clave-ftp"));
  QTimer::singleShot(100, [&] { ftp.abandon(); });
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(ftp.SetFTPDirectory("Corvanta"));
  EXPECT_LT(clock.elapsed(), 60000);  // a safety net: the limit is ten minutes
  EXPECT_TRUE(ftp.abandoned());
  EXPECT_EQ(ftp.stalled(), cFTP::Stall::None);
  EXPECT_FALSE(ftp.OpenConnection(server.host(), "velmora", "Clave-ftp"));
  cFTP follower;
  follower.abandonWith(ftp);
  EXPECT_FALSE(follower.OpenConnection(server.host(), "velmora", "Clave-ftp"));
}

}  // namespace
