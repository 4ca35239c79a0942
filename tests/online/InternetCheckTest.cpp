#include "OnlineFixtures.h"
#include "online/InternetCheck.h"

#include <gtest/gtest.h>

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
  for (const Case& c : cases)
    EXPECT_EQ(DireccionComprobada(c.url), c.address) << c.url.toStdString();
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

}  // namespace
