// The game's HTTP client: GET and form POST run on worker threads, each with a deadline on
// the platform's steady clock; the reply is handed to the main thread at the frame's
// completion point, never earlier than the frame after the request started. A task waits for
// one with `co_await request`. A request outlives whatever started it; when nobody holds it
// any more, its reply is dropped.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Task.h"

namespace detail {
struct WebRequestState;
}

// The fields of a form POST, sent form-encoded in the order they were added.
class WebForm {
public:
  void AddField(const std::string& key, const std::string& value) { fields_.emplace_back(key, value); }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  std::string Encoded() const;

private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

class WebRequest {
public:
  WebRequest() = default;
  // `url`: "http://host[:port]/path?query", the query already encoded by the caller.
  static WebRequest Get(const std::string& url);
  static WebRequest PostForm(const std::string& url, const WebForm& form);

  // The reply has been delivered on the main thread.
  bool isDone() const;
  // Delivered and failed: no connection, the deadline passed, offline, a status outside 2xx,
  // or a reply longer than WebClient::kMaxReplyBytes.
  bool isError() const;
  // The HTTP status (0 when there was no reply).
  int responseCode() const;
  // The reply's body (also for a status outside 2xx), empty before delivery.
  const std::string& text() const;
  // Why the request failed ("" when it did not), e.g. "HTTP/1.1 404 Not Found".
  const std::string& error() const;
  const std::string& url() const;
  bool valid() const { return static_cast<bool>(state_); }

  // `co_await request` resumes the task in the first frame after the reply is delivered
  // (at once when it already is).
  bool await_ready() const noexcept { return !state_ || isDone(); }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}

private:
  std::shared_ptr<detail::WebRequestState> state_;
};

// The client's settings and the traffic it sent, for sessions and tests.
class WebClient {
public:
  // Every request then fails at once, as with no network ("offline").
  static void SetOffline(bool offline);
  static bool Offline();
  // The deadline of each request in real seconds (default 20), from its start.
  static void SetDeadlineSeconds(double seconds);
  static double DeadlineSeconds();
  static constexpr double kDefaultDeadlineSeconds = 20.0;
  // A longer reply fails as a request error: no command's reply comes near it (a save
  // string is at most 64 K characters, a leaderboard a few kilobytes).
  static constexpr size_t kMaxReplyBytes = 1 << 20;

  // Requests started and not yet delivered.
  static size_t InFlight();

  struct Sent {
    std::string method;  // "GET" or "POST"
    std::string url;
    std::string body;  // the encoded form of a POST
  };
  // Every request started since the engine's last reset, in order.
  static std::vector<Sent> Traffic();
  static void ClearTraffic();

  // Stops every request in flight, joins the workers and drops undelivered replies (engine
  // reset and quit do this).
  static void Shutdown();
};
