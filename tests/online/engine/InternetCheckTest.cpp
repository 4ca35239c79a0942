#include "OnlineFixtures.h"
#include "online/InternetCheck.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

TEST(InternetCheck, HttpPrefixRule) {
  struct Case {
    QString url, address;
  };
  const Case cases[] = {
      {"www.example.es", "http://www.example.es"},
      {"HTTP://www.example.es", "HTTP://www.example.es"},
      {"Http://x", "Http://x"},
      {"http://", "http://"},
      {"", "http://"},
      {"https://x", "http://https://x"},
      {"ftp://x", "http://ftp://x"},
      {"http:/x", "http://http:/x"},
  };
  for (const Case& c : cases) EXPECT_EQ(checkedAddress(c.url), c.address) << c.url.toStdString();
}

TEST(InternetCheck, ARealConnectionToTheHost) {
  const LocalHost host;
  const ClosedPort closed;
  struct Case {
    QString url;
    bool answers;
  };
  const Case cases[] = {
      {host.address(), true},
      {"http://" + host.address(), true},
      {"HTTP://" + host.address() + "/index.html", true},
      {closed.address(), false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HayConexionInternet(c.url), c.answers) << c.url.toStdString();
}

// A host that never answers the handshake: the check gives up within its
// time-out of a few seconds and says there is no connection.  (The check runs
// in a thread of its own, so that a check without a time-out fails here
// instead of holding the run for minutes.)
TEST(InternetCheck, AHostThatNeverAnswersIsNoConnectionWithinTheTimeOut) {
  const SilentHost silent;
  ASSERT_NE(silent.port(), 0);
  const QString url = QStringLiteral("http://") + silent.address();
  auto answer = std::make_shared<std::promise<bool>>();
  std::future<bool> result = answer->get_future();
  QElapsedTimer clock;
  clock.start();
  std::thread([url, answer] { answer->set_value(HayConexionInternet(url)); }).detach();
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready)
      << "no answer after 10 s";
  EXPECT_FALSE(result.get());
  EXPECT_GE(clock.elapsed(), 2000) << "the silent host was not waited for";
}

}  // namespace
