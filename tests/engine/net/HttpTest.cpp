#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ContentServer.h"

namespace engine::net {
namespace {
using test_support::ContentServer;

const std::string kDocument = "/vantrel/Android/PlatformData.json";

// Answers collected per request; each request must land exactly once.
struct Answers {
  std::vector<HttpResponse> got;
  HttpCallback Collect() {
    return [this](const HttpResponse& r) { got.push_back(r); };
  }
};

// Polls, waiting on the network, until nothing is in flight (bounded, so a hang fails the test).
void Settle() {
  for (int i = 0; i < 600 && Http::InFlight() > 0; ++i) Http::Poll(50);
}

class HttpTest : public ::testing::Test {
 protected:
  // Trusts the server's test CA and sends every connection to it.
  void Point(const ContentServer& server) {
    ASSERT_TRUE(server.running()) << "the content server did not start";
    ASSERT_TRUE(Http::Configure({server.connectTo(), ContentServer::CaFile()}));
  }
  HttpResponse GetOnce(const std::string& url, HttpRequest request = {}) {
    Answers a;
    request.url = url;
    Http::Get(request, a.Collect());
    EXPECT_TRUE(a.got.empty()) << "answered inside Get";
    Settle();
    EXPECT_EQ(a.got.size(), 1u) << url;
    return a.got.empty() ? HttpResponse{} : a.got.front();
  }
};

TEST_F(HttpTest, AWholeDocumentArrivesWithItsStatus) {
  ContentServer server;
  Point(server);
  HttpResponse r = GetOnce(ContentServer::Url("cdn", kDocument));
  EXPECT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.body.find("\"CategoriesData\""), std::string::npos);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].host, "cdn");
  EXPECT_EQ(server.Requests()[0].path, kDocument);
  EXPECT_EQ(server.Requests()[0].bytes, static_cast<long>(r.body.size()));
}

// Each fault of the server, as the app sees it. A page that is not JSON or a body that is empty
// is a good answer here: whether it is a document is the reader's question.
TEST_F(HttpTest, EachServerFaultEndsTheRequestOnceWithItsKind) {
  struct Case {
    const char* fault;
    HttpError error;
    long status;
  } cases[] = {
      {"404", HttpError::Status, 404},         {"500", HttpError::Status, 500},
      {"redirect", HttpError::Status, 302},    {"truncated", HttpError::Truncated, 200},
      {"huge", HttpError::TooLarge, 200},      {"empty", HttpError::None, 200},
      {"html", HttpError::None, 200},          {"broken-json", HttpError::None, 200},
      {"unknown-enums", HttpError::None, 200}, {"bad-banner-type", HttpError::None, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    ContentServer server({std::string("cdn:/vantrel/*=") + c.fault});
    Point(server);
    HttpResponse r = GetOnce(ContentServer::Url("cdn", kDocument));
    EXPECT_EQ(r.error, c.error) << r.message;
    EXPECT_EQ(r.status, c.status);
    if (c.error == HttpError::TooLarge) {
      EXPECT_LE(r.body.size(), Http::kDatasetBodyLimit);
    }
    // A redirect is reported, never followed.
    for (const auto& req : server.Requests()) EXPECT_EQ(req.host, "cdn");
  }
}

TEST_F(HttpTest, ADripFedBodyArrivesWhole) {
  ContentServer server({"cdn:*=drip"});
  Point(server);
  // A small document: a drip sends 16 bytes every 0.1 s, and the apps' drawn icons are kilobytes.
  const std::string icon = "/vantrel/Android/Creativity/Crosspromo/CrosspromoBackFill.json";
  ContentServer plain;
  HttpResponse dripped = GetOnce(ContentServer::Url("cdn", icon));
  Point(plain);
  HttpResponse whole = GetOnce(ContentServer::Url("cdn", icon));
  EXPECT_TRUE(dripped.ok()) << dripped.message;
  EXPECT_EQ(dripped.body, whole.body);
  EXPECT_FALSE(whole.body.empty());
}

TEST_F(HttpTest, ABodyOverTheRequestsLimitIsRefused) {
  ContentServer server;
  Point(server);
  HttpRequest small;
  small.maxBodyBytes = 100;  // the document is several hundred bytes, with a Content-Length
  HttpResponse r = GetOnce(ContentServer::Url("cdn", kDocument), small);
  EXPECT_EQ(r.error, HttpError::TooLarge);
  EXPECT_TRUE(r.body.empty() || r.body.size() <= 100);
}

// The limit is kept on the run's clock: stepping it past the limit ends a stalled request.
TEST_F(HttpTest, AStalledServerTimesOutOnTheStepsOfTheClock) {
  ContentServer server({"cdn:*=stall"});
  Point(server);
  double now = 0;
  Http::SetClock([&now] { return now; });
  Answers a;
  HttpRequest request;
  request.url = ContentServer::Url("cdn", kDocument);
  request.timeoutSeconds = 15;
  Http::Get(request, a.Collect());
  for (int i = 0; i < 10; ++i) Http::Poll(20);
  now = 14.9;
  Http::Poll();
  EXPECT_TRUE(a.got.empty()) << "ended before its limit";
  now = 15;
  Http::Poll();
  ASSERT_EQ(a.got.size(), 1u);
  EXPECT_EQ(a.got[0].error, HttpError::Timeout);
  EXPECT_EQ(Http::InFlight(), 0u);
  now = 100;
  Http::Poll();
  EXPECT_EQ(a.got.size(), 1u);
  Http::SetClock(nullptr);
}

// Only https, and only a peer whose certificate is trusted and names the host.
TEST_F(HttpTest, OnlyVerifiedHttpsIsSpoken) {
  ContentServer server;
  ASSERT_TRUE(server.running());
  struct Case {
    const char* what;
    std::string url;
    std::string ca;
    HttpError error;
  } cases[] = {
      {"plain http", "http://cdn.content.test" + kDocument, ContentServer::CaFile(), HttpError::Refused},
      {"another scheme", "ftp://cdn.content.test" + kDocument, ContentServer::CaFile(), HttpError::Refused},
      {"an untrusted CA", ContentServer::Url("cdn", kDocument), "", HttpError::Network},
      {"a host the certificate does not name", "https://cdn.elsewhere.test" + kDocument, ContentServer::CaFile(),
       HttpError::Network},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Http::Configure({server.connectTo(), c.ca}));
    HttpResponse r = GetOnce(c.url);
    EXPECT_EQ(r.error, c.error) << r.message;
    EXPECT_TRUE(r.body.empty());
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpTest, ManyRequestsAtOnceEachAnswerOnceAndACallbackMayStartTheNext) {
  ContentServer server({"cdn:/vantrel/iOS/*=500", "zlk:*=truncated"});
  Point(server);
  Answers a;
  std::vector<std::string> urls = {ContentServer::Url("cdn", kDocument),
                                   ContentServer::Url("cdn", "/vantrel/iOS/PlatformData.json"),
                                   ContentServer::Url("zlk", kDocument), "http://cdn.content.test/x"};
  for (const auto& u : urls) Http::Get({u}, a.Collect());
  int followUps = 0;
  Http::Get({ContentServer::Url("eu", kDocument)}, [&](const HttpResponse& first) {
    EXPECT_TRUE(first.ok());
    Http::Get({ContentServer::Url("usa", kDocument)}, [&](const HttpResponse& second) {
      EXPECT_TRUE(second.ok());
      ++followUps;
    });
  });
  Settle();
  EXPECT_EQ(followUps, 1);
  ASSERT_EQ(a.got.size(), urls.size());
  for (const auto& u : urls) {
    int n = 0;
    for (const auto& r : a.got) n += r.url == u ? 1 : 0;
    EXPECT_EQ(n, 1) << u;
  }
}

TEST_F(HttpTest, CancelledRequestsNeverAnswer) {
  ContentServer server({"cdn:*=stall"});
  Point(server);
  Answers a;
  Http::Get({ContentServer::Url("cdn", kDocument)}, a.Collect());
  Http::Poll(20);
  Http::Get({"http://refused.example/"}, a.Collect());
  Http::CancelAll();
  EXPECT_EQ(Http::InFlight(), 0u);
  Http::Poll();
  EXPECT_TRUE(a.got.empty());
}

TEST(HttpSettings, AConnectToThatIsNoHostAndPortIsRefusedAndTheOldOneKept) {
  ASSERT_TRUE(Http::Configure({"127.0.0.1:8443", ""}));
  for (const char* bad : {"127.0.0.1", ":8443", "host:0", "host:70000", "host:12ab", "a b:1", "host:"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Http::ValidConnectTo(bad));
    EXPECT_FALSE(Http::Configure({bad, ""}));
    EXPECT_EQ(Http::settings().connectTo, "127.0.0.1:8443");
  }
  EXPECT_TRUE(Http::ValidConnectTo("localhost:1"));
}

}  // namespace
}  // namespace engine::net
