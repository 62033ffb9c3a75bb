// The web client's rules that need no network: addresses, what is sent, how an answer is read,
// what a download shows; and the answer parser over many mutated answers (its fuzz target).
#include <gtest/gtest.h>

#include <random>

#include "../fuzz/HttpFuzzTarget.h"
#include "net/CheckAddress.h"
#include "net/DownloadProgress.h"
#include "net/HttpAddress.h"
#include "net/HttpRequest.h"

using namespace vnt;
using namespace vnt::test;

namespace {

THttpAddress Parsed(const std::string& text) {
  std::optional<THttpAddress> a = ParseHttpAddress(text);
  EXPECT_TRUE(a) << text;
  return a.value_or(THttpAddress{});
}

}  // namespace

TEST(HttpAddress, TakesEveryPartAndTheDefaults) {
  THttpAddress a = Parsed("HTTP://joe:p%40ss:x@Example.com:8080/dir/file.txt?a=1&b=2#part");
  EXPECT_EQ(a.Scheme, "http");
  EXPECT_TRUE(a.HasUser);
  EXPECT_EQ(a.User, "joe");
  EXPECT_EQ(a.Password, "p@ss:x");
  EXPECT_EQ(a.Host, "Example.com");
  EXPECT_EQ(a.Port, 8080);
  EXPECT_EQ(a.PathAndQuery, "/dir/file.txt?a=1&b=2");
  EXPECT_EQ(a.Text(), "http://Example.com:8080/dir/file.txt?a=1&b=2");

  THttpAddress bare = Parsed("http://example.com");
  EXPECT_EQ(bare.Port, 80);
  EXPECT_EQ(bare.PathAndQuery, "/");
  EXPECT_FALSE(bare.HasUser);
  EXPECT_EQ(Parsed("http://example.com?q=1").PathAndQuery, "/?q=1");
  EXPECT_EQ(Parsed("https://example.com/x").Port, 443);
  THttpAddress v6 = Parsed("http://[::1]:81/x");
  EXPECT_EQ(v6.Host, "[::1]");
  EXPECT_EQ(v6.Port, 81);
}

TEST(HttpAddress, RefusesWhatIsNoWebAddress) {
  for (const char* text : {"ftp://example.com/x", "example.com/x", "http://", "http:///x", "http://host:0/",
                           "http://host:65536/", "http://host:8a/", "http://user@/x",
                           "http://host/a\r\nX-Injected: 1", "http://host/a\tb"})
    EXPECT_FALSE(ParseHttpAddress(text)) << text;
}

TEST(HttpAddress, SpacesAreSentAsPercent20AndNothingElseChanges) {
  EXPECT_EQ(SpacesAsPercent20("http://h/a b  c%41+é"), "http://h/a%20b%20%20c%41+é");
}

TEST(HttpAddress, RedirectsLeadWhereTheirLocationSays) {
  THttpAddress base = Parsed("http://u:p@host:8080/dir/page.htm?x=1");
  EXPECT_EQ(ResolveLocation(base, "https://other/file"), "https://other/file");
  EXPECT_EQ(ResolveLocation(base, "//other/file"), "http://other/file");
  EXPECT_EQ(ResolveLocation(base, "/top/new file"), "http://host:8080/top/new%20file");
  EXPECT_EQ(ResolveLocation(base, "sub/next?y=2"), "http://host:8080/dir/sub/next?y=2");
}

TEST(HttpRequest, Base64OfTheStandardsExamples) {
  const char* encoded[] = {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy"};
  for (size_t n = 0; n <= 6; ++n) EXPECT_EQ(Base64(std::string("foobar").substr(0, n)), encoded[n]);
  EXPECT_EQ(Base64(std::string("\xff\xfe\x00", 3)), "//4A");
}

TEST(HttpRequest, HeaderLinesComeInTheirOrder) {
  EXPECT_EQ(RequestHead("GET", Parsed("http://joe:secret@example.com/a%20b?c=d"), 0),
            "GET /a%20b?c=d HTTP/1.0\r\n"
            "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
            "User-Agent: Mozilla/3.0 (compatible)\r\n"
            "Host: example.com\r\n"
            "Authorization: Basic am9lOnNlY3JldA==\r\n"
            "\r\n");
  EXPECT_EQ(RequestHead("POST", Parsed("http://127.0.0.1:8080/form"), 7),
            "POST /form HTTP/1.0\r\n"
            "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\n"
            "User-Agent: Mozilla/3.0 (compatible)\r\n"
            "Host: 127.0.0.1:8080\r\n"
            "Content-Length: 7\r\n"
            "\r\n");
}

TEST(HttpResponse, ReadsStatusHeadersAndBodyHoweverTheBytesArrive) {
  const std::string answer =
      "HTTP/1.1 200 OK, fine\r\ncontent-LENGTH: 5\r\nX-Long: a\r\n  folded\r\nLOCATION:  /x \r\n\r\nhelloEXTRA";
  for (size_t piece : {answer.size(), size_t(1), size_t(3)}) {
    THttpReading r = ReadResponse(answer, piece);
    EXPECT_FALSE(r.Failed) << piece << r.Error;
    EXPECT_EQ(r.Status, 200);
    EXPECT_EQ(r.Length, 5u);
    EXPECT_EQ(r.Body, "hello") << "bytes past the announced length are not the body";
  }
  THttpResponseParser p;
  p.Feed("HTTP/1.0 301 Moved\nLocation: http://a/b\nX: 1\n\n");
  EXPECT_EQ(p.StatusText, "Moved");
  EXPECT_EQ(p.Location, "http://a/b");
  EXPECT_EQ(p.Headers.back(), (std::pair<std::string, std::string>("x", "1")));
  EXPECT_TRUE(p.HeaderDone());
}

TEST(HttpResponse, BodyWithoutLengthEndsWithTheConnection) {
  THttpReading r = ReadResponse("HTTP/1.0 200 OK\r\n\r\nall of it", 4);
  EXPECT_FALSE(r.Failed);
  EXPECT_EQ(r.Body, "all of it");
  EXPECT_FALSE(r.Length);
  EXPECT_EQ(ReadResponse("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 No Content\r\n\r\n", 5).Status, 204);
}

TEST(HttpResponse, BrokenAndForeignAnswersFail) {
  struct {
    std::string Answer, Error;
  } cases[] = {
      {"", HttpFailure::Broken},
      {"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n", HttpFailure::Broken},
      {"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nshort", HttpFailure::Broken},
      {"SSH-2.0-OpenSSH\r\n", HttpFailure::Garbled},
      {"<html>", HttpFailure::Garbled},
      {"HTTP/2.0 200 OK\r\n\r\n", HttpFailure::Garbled},
      {"HTTP/1.1 2x0 OK\r\n\r\n", HttpFailure::Garbled},
      {"HTTP/1.1 200OK\r\n\r\n", HttpFailure::Garbled},
      {"HTTP/1.1 200 OK\r\nno colon\r\n\r\n", HttpFailure::Garbled},
      {"HTTP/1.1 200 OK\r\n folded first\r\n\r\n", HttpFailure::Garbled},
      {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", HttpFailure::Garbled},
      {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", HttpFailure::Garbled},
      {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", HttpFailure::Garbled},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", HttpFailure::Encoded},
      {"HTTP/1.1 200 OK\r\nX: " + std::string(THttpResponseParser::MaxHeaderBytes, 'a') + "\r\n\r\n", HttpFailure::Garbled},
  };
  for (const auto& c : cases) {
    THttpReading r = ReadResponse(c.Answer, 9);
    EXPECT_TRUE(r.Failed) << c.Answer.substr(0, 60);
    EXPECT_EQ(r.Error, c.Error) << c.Answer.substr(0, 60);
  }
  // A garbled start is told at once, not after the header limit.
  THttpResponseParser p;
  EXPECT_THROW(p.Feed("<ht"), EHttpError);
}

TEST(HttpFuzz, MutatedAnswersKeepEveryPromise) {
  const std::string seeds[] = {
      "HTTP/1.1 200 OK\r\nContent-Length: 12\r\nLocation: /a\r\n\r\nhello world!",
      "HTTP/1.0 404 Not Found\r\nServer: x\r\n  more\r\n\r\nmissing",
      "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 302 Found\r\nlocation: x\r\ncontent-length: 0\r\n\r\n",
  };
  std::mt19937 rng(25);
  int broken = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string s = seeds[size_t(i) % std::size(seeds)];
    for (int step = 0, steps = 1 + int(rng() % 4); step < steps && !s.empty(); ++step) {
      size_t at = rng() % s.size();
      switch (rng() % 5) {
        case 0: s[at] = char(rng()); break;
        case 1: s.insert(at, 1, "\r\n: 0 "[rng() % 6]); break;
        case 2: s.erase(at, rng() % 8); break;
        case 3: s.insert(at, s.substr(rng() % s.size(), rng() % 32)); break;
        default: s.resize(at);
      }
    }
    if (!HttpFuzzOne(reinterpret_cast<const uint8_t*>(s.data()), s.size())) ++broken;
  }
  EXPECT_EQ(broken, 0);
}

TEST(DownloadProgress, StartBlocksAndEnd) {
  EXPECT_EQ(DownloadProgressStep(true, std::nullopt, std::nullopt), (TProgressStep{ProgressMaximum, 100}));
  EXPECT_EQ(DownloadProgressStep(true, 512, 2048), (TProgressStep{ProgressPosition, 25}));
  EXPECT_EQ(DownloadProgressStep(true, 2047, 2048), (TProgressStep{ProgressPosition, 99}));
  EXPECT_EQ(DownloadProgressStep(true, 512, std::nullopt), (TProgressStep{ProgressPosition, 0}));
  EXPECT_EQ(DownloadProgressStep(true, 512, 0), (TProgressStep{ProgressPosition, 0}));
  EXPECT_EQ(DownloadProgressStep(true, 4096, 2048), (TProgressStep{ProgressPosition, 100}));
  EXPECT_EQ(DownloadProgressStep(false, std::nullopt, std::nullopt), (TProgressStep{ProgressPosition, 0}));
}

TEST(CheckAddress, BuiltInUnlessTheEnvironmentNamesOneAndLogsHidePasswords) {
  EXPECT_EQ(CheckConnectionAddress(std::nullopt), BuiltInCheckAddress);
  EXPECT_EQ(CheckConnectionAddress(std::string()), BuiltInCheckAddress);
  EXPECT_EQ(CheckConnectionAddress(std::string("http://127.0.0.1:81/c")), "http://127.0.0.1:81/c");
  EXPECT_EQ(LoggedAddress("http://joe:secret@host/a b"), "http://host/a%20b");
  EXPECT_EQ(LoggedAddress("joe:secret"), "(not an http or https address)");
}
