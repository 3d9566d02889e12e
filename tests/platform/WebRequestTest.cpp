// The HTTP client against a real loopback server: replies reach the main thread at the
// frame's completion point and never in the frame that started the request, headless frames
// wait for them up to their deadline, stalls fail at the deadline, and a reset joins everything.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/GameObject.h"
#include "platform/MainThreadQueue.h"
#include "platform/SteadyClock.h"
#include "platform/TimeState.h"
#include "platform/UrlEncoding.h"
#include "platform/WebRequest.h"
#include "support/HeadlessFixture.h"

namespace {

// A loopback server on a free port, with a few behaviours picked by path.
class TestServer {
public:
  // The handlers are set before the server's thread starts, and the constructor returns only once
  // the server is running, so a test's first request finds it listening.
  TestServer() {
    server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("hi " + req.get_param_value("who"), "text/plain");
    });
    server_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      lastBody = req.body;
      lastContentType = req.get_header_value("Content-Type");
      // The reply shows the fields as the server decoded them, while lastBody keeps the raw bytes;
      // a test can check both ends of the encoding.
      res.set_content(req.get_param_value("name") + "|" + req.get_param_value("other"), "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<html>not here</html>", "text/html");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Longer than the 0.1 s in which a frame that does not wait has to return.
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      res.set_content("late", "text/plain");
    });
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      while (!release_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.set_content("never", "text/plain");
    });
    // A reply that never ends, and one of a given length.
    auto endless = [this](const httplib::Request&, httplib::Response& res) {
      // Chunked, so no length is announced and the client has to count what arrives. Sixteen
      // chunks of 64 KiB make exactly 1048576 bytes; the next one goes over the limit.
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        const std::string chunk(64 * 1024, 'x');
        while (!release_)
          if (!sink.write(chunk.data(), chunk.size())) return false;
        return false;
      });
    };
    server_.Get("/endless", endless);
    server_.Post("/endless", endless);
    server_.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
      // Unlike the endless reply, this one announces its length in the header.
      res.set_content(std::string(std::stoul(req.get_param_value("bytes")), 'y'), "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The port is already bound, so Url is right from here on. Listening blocks, hence the thread
    // of its own.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestServer() {
    // Must come first: a handler still looping on release_ would keep the server from finishing,
    // and the join below would never return.
    release_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
  }
  // Both are set on a server thread before the reply goes out, so look at them once the request is
  // done.
  std::string lastBody;
  std::string lastContentType;

private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Atomic because the test's thread sets it while handler threads poll it.
  std::atomic<bool> release_{false};
};

class Fetcher : public Component {
  GAME_COMPONENT(Fetcher)
public:
  std::string got;
  long long resumedFrame = -1;
  // The address is taken by value: the coroutine keeps its own copy, where a reference to the
  // caller's temporary would dangle after the first suspension.
  Task Fetch(std::string url) {
    WebRequest request = WebRequest::Get(url);
    co_await request;
    // Noted right after the await, so it is the frame of the resumption; -1 means the task is
    // still waiting.
    resumedFrame = TimeState::Get().frame;
    got = request.isError() ? "error: " + request.error() : request.text();
  }
};

class WebRequestTest : public HeadlessTest {
protected:
  TestServer server;
};

TEST_F(WebRequestTest, ReplyArrivesInTheNextFrameAndResumesTheWaitingTask) {
  Fetcher* f = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  const long long started = TimeState::Get().frame;
  // Only the value is escaped. Left bare, its ampersand would end the "who" field at "a".
  f->StartTask(f->Fetch(server.Url("/hello?who=") + UrlEncoding::Percent("a&b c")));
  EXPECT_EQ(f->resumedFrame, -1);
  EXPECT_EQ(WebClient::InFlight(), 1u);
  Step();
  // Headless, the frame waited for the reply, so the task resumes at once in that frame.
  EXPECT_EQ(f->resumedFrame, started + 1);
  EXPECT_EQ(f->got, "hi a&b c");
  EXPECT_EQ(WebClient::InFlight(), 0u);
  ASSERT_EQ(WebClient::Traffic().size(), 1u);
  EXPECT_EQ(WebClient::Traffic()[0].method, "GET");
  EXPECT_EQ(WebClient::Traffic()[0].url, server.Url("/hello?who=a%26b%20c"));
}

TEST_F(WebRequestTest, FormPostIsFormEncodedSoAValueWithAnAmpersandStaysOneField) {
  WebForm form;
  form.AddField("name", "Tom & Jerry+1=2");
  form.AddField("other", "x");
  WebRequest request = WebRequest::PostForm(server.Url("/form"), form);
  Step();
  ASSERT_TRUE(request.isDone());
  EXPECT_FALSE(request.isError());
  EXPECT_EQ(request.text(), "Tom & Jerry+1=2|x");
  // A space becomes a plus, so a real plus has to be sent as %2B, or the server would read it as a
  // space.
  EXPECT_EQ(server.lastBody, "name=Tom+%26+Jerry%2B1%3D2&other=x");
  EXPECT_EQ(server.lastContentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(WebClient::Traffic().at(0).body, server.lastBody);
}

TEST_F(WebRequestTest, FailuresAreRequestErrors) {
  WebRequest missing = WebRequest::Get(server.Url("/missing"));
  WebRequest refused = WebRequest::Get("http://127.0.0.1:1/nothing");  // port 1: nothing listens
  WebRequest badAddress = WebRequest::Get("ftp://example/x");
  Step();
  ASSERT_TRUE(missing.isDone());
  EXPECT_TRUE(missing.isError());
  // A 404 is an error that still carries its status and body; a refused connection never got a
  // reply, so its code is 0.
  EXPECT_EQ(missing.responseCode(), 404);
  EXPECT_EQ(missing.error(), "HTTP/1.1 404");
  EXPECT_EQ(missing.text(), "<html>not here</html>");
  EXPECT_TRUE(refused.isError());
  EXPECT_EQ(refused.responseCode(), 0);
  EXPECT_TRUE(badAddress.isError());
}

TEST_F(WebRequestTest, OfflineEveryRequestFailsWithoutReachingTheServer) {
  WebClient::SetOffline(true);
  WebRequest request = WebRequest::Get(server.Url("/hello"));
  EXPECT_FALSE(request.isDone());  // never in the frame that started it
  Step();
  EXPECT_TRUE(request.isError());
  EXPECT_TRUE(server.lastBody.empty());
}

TEST_F(WebRequestTest, AStalledServerFailsAtTheDeadlineWhileEngineTimeStandsStill) {
  // The handler holds its reply until the server is torn down, so only this deadline can end the
  // request.
  WebClient::SetDeadlineSeconds(0.3);
  // The deadline runs from the request's start, so the wait is measured from before it.
  const double wallBefore = SteadyClock::Seconds();
  WebRequest request = WebRequest::Get(server.Url("/stall"));
  const double realBefore = TimeState::Get().realTime;
  Step();
  const double waited = SteadyClock::Seconds() - wallBefore;
  ASSERT_TRUE(request.isDone());
  EXPECT_TRUE(request.isError());
  EXPECT_EQ(request.error(), "Request timeout");
  // Ten milliseconds of slack for the clocks; the upper bound is loose so that a busy machine
  // passes.
  EXPECT_GE(waited, 0.29);
  EXPECT_LT(waited, 5.0);
  // The frame took 0.3 s on the wall but moved the engine's clock by one sixtieth of a second as
  // usual.
  EXPECT_NEAR(TimeState::Get().realTime - realBefore, 1.0 / 60.0, 1e-6);
}

TEST_F(WebRequestTest, AReplyLongerThanAnyCommandNeedsFailsWithoutBeingReadWhole) {
  // Far above the 5 s allowed below, so a request ended by its deadline cannot pass for one
  // stopped at the limit.
  WebClient::SetDeadlineSeconds(10.0);
  const double wallBefore = SteadyClock::Seconds();
  WebRequest endless = WebRequest::Get(server.Url("/endless"));
  WebForm form;
  form.AddField("deviceid", "x");
  WebRequest endlessPost = WebRequest::PostForm(server.Url("/endless"), form);
  const size_t limit = WebClient::kMaxReplyBytes;
  // The limit itself is still allowed; one byte more fails.
  WebRequest atTheLimit = WebRequest::Get(server.Url("/sized?bytes=" + std::to_string(limit)));
  WebRequest overIt = WebRequest::Get(server.Url("/sized?bytes=" + std::to_string(limit + 1)));
  Step();
  for (const WebRequest* r : {&endless, &endlessPost, &overIt}) {
    ASSERT_TRUE(r->isDone()) << r->url();
    EXPECT_TRUE(r->isError()) << r->url();
    EXPECT_EQ(r->error(), "Reply too large (over 1048576 bytes)") << r->url();
    // What was read before the limit is not handed out as a partial text.
    EXPECT_TRUE(r->text().empty());
  }
  EXPECT_LT(SteadyClock::Seconds() - wallBefore, 5.0);  // stopped at the limit, not at the deadline
  ASSERT_TRUE(atTheLimit.isDone());
  EXPECT_FALSE(atTheLimit.isError());
  EXPECT_EQ(atTheLimit.text().size(), limit);
}

TEST_F(WebRequestTest, WithoutDeterministicFramesAFrameDoesNotWait) {
  MainThreadQueue::SetDeterministic(false);
  WebRequest request = WebRequest::Get(server.Url("/slow"));
  const double wallBefore = SteadyClock::Seconds();
  Step();
  EXPECT_LT(SteadyClock::Seconds() - wallBefore, 0.1);
  EXPECT_FALSE(request.isDone());
  // At most 400 rounds of 5 ms, so a reply that never comes fails the test after some two seconds
  // instead of hanging it.
  for (int i = 0; i < 400 && !request.isDone(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Step();
  }
  // The setting is static and outlives this test, so it is put back. The checks above only report
  // and do not return, so this line is reached.
  MainThreadQueue::SetDeterministic(true);
  EXPECT_EQ(request.text(), "late");
}

TEST_F(WebRequestTest, AReplyNobodyHoldsIsDroppedAndAResetJoinsAStalledRequest) {
  Fetcher* f = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  f->StartTask(f->Fetch(server.Url("/slow")));
  Destroy(f->gameObject());  // the starter goes before its reply
  { WebRequest dropped = WebRequest::Get(server.Url("/hello")); }
  // These frames wait for replies again, so both requests are finished with although nobody is
  // left to take their results.
  Step(2);
  EXPECT_EQ(WebClient::InFlight(), 0u);

  WebRequest stalled = WebRequest::Get(server.Url("/stall"));
  const double wallBefore = SteadyClock::Seconds();
  // The handle is kept across the reset to show that the request never completes, neither now nor
  // in the frames after.
  Engine::Reset();  // stops the request and joins its worker long before its 20 s deadline
  EXPECT_LT(SteadyClock::Seconds() - wallBefore, 2.0);
  EXPECT_FALSE(stalled.isDone());
  EXPECT_EQ(WebClient::InFlight(), 0u);
  Step(2);
  EXPECT_FALSE(stalled.isDone());  // its reply was dropped
}

TEST(MainThreadQueueTest, WorkOfAnotherThreadRunsAtTheCompletionPointBeforeTasksResume) {
  Engine::Reset();
  std::vector<std::string> order;
  class Waiter : public Component {
    GAME_COMPONENT(Waiter)
  };
  std::thread poster([&] { MainThreadQueue::Post([&] { order.push_back("posted"); }); });
  // Joined before the tick, so the work is certain to be in the queue when the frame runs.
  poster.join();
  // Held back until its frame: the first tick reaches frame + 1 and runs only "posted", the second
  // reaches frame + 2 and runs this.
  MainThreadQueue::Post([&] { order.push_back("later"); }, TimeState::Get().frame + 2);
  Engine::Tick();
  EXPECT_EQ(order, (std::vector<std::string>{"posted"}));
  Engine::Tick();
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "later"}));
  // Still waiting when the reset comes, which empties the queue; the tick after it must not add a
  // third entry.
  MainThreadQueue::Post([&] { order.push_back("dropped"); });
  Engine::Reset();
  Engine::Tick();
  EXPECT_EQ(order.size(), 2u);
  EXPECT_EQ(MainThreadQueue::Pending(), 0u);
}

TEST(UrlEncodingTest, EscapesAndReadsBack) {
  struct Case {
    std::string raw, percent, form;
  };
  // The two encodings differ only in the space: %20 or a plus. Other bytes are escaped one by one,
  // so the two UTF-8 bytes of é give two escapes.
  const Case cases[] = {
      {"abcXYZ019-_.~", "abcXYZ019-_.~", "abcXYZ019-_.~"},
      {"a b", "a%20b", "a+b"},
      {"k=v&x+y", "k%3Dv%26x%2By", "k%3Dv%26x%2By"},
      {"é", "%C3%A9", "%C3%A9"},
      {"' OR 1=1;--", "%27%20OR%201%3D1%3B--", "%27+OR+1%3D1%3B--"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UrlEncoding::Percent(c.raw), c.percent) << c.raw;
    EXPECT_EQ(UrlEncoding::Form(c.raw), c.form) << c.raw;
    EXPECT_EQ(UrlEncoding::Decode(c.percent), c.raw);
    // One decoder reads both, because a real plus is written %2B in either form.
    EXPECT_EQ(UrlEncoding::Decode(c.form), c.raw);
  }
  // An escape that is cut short or not hexadecimal stays as it was written.
  EXPECT_EQ(UrlEncoding::Decode("100%"), "100%");
  EXPECT_EQ(UrlEncoding::Decode("%zz%4"), "%zz%4");
  // The text is split before it is decoded, so %26 stays inside d's value. The empty pieces at the
  // end give no pairs, and c without an equals sign gets an empty value.
  const auto pairs = UrlEncoding::ParsePairs("a=1&b=&c&d=x%26y&&");
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[2], (std::pair<std::string, std::string>{"c", ""}));
  EXPECT_EQ(pairs[3].second, "x&y");
}

}  // namespace
