/*
 * Tests whether a host can be reached by letting libcurl open a connection and close it again
 * without sending a request. Each failure along the way simply gives false.
 */
#include "online/InternetCheck.h"

#include <curl/curl.h>

#include <mutex>

namespace {

// The global set-up must run once before any handle is made, even when two threads ask together.
void initialiseCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

constexpr long kConnectTimeoutSeconds = 4;

}  // namespace

QString checkedAddress(const QString& Url) {
  const QString http = QStringLiteral("http://");
  if (Url.left(7).toLower() != http) return http + Url;
  return Url;
}

bool HayConexionInternet(const QString& Url) {
  initialiseCurl();
  const QByteArray address = checkedAddress(Url).toUtf8();
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  bool ok = curl_easy_setopt(curl, CURLOPT_URL, address.constData()) == CURLE_OK;
  // A real connection to the host itself: no proxy, no transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (ok) ok = curl_easy_perform(curl) == CURLE_OK;
  curl_easy_cleanup(curl);
  return ok;
}
