/*
 * Runs each HTTP request on its own thread and brings its outcome back to the main thread. Start
 * records the request and launches RunRequest, which stores the outcome in a Flight and posts
 * Deliver to the main-thread queue; Deliver copies it into the state that the WebRequest handle
 * reads. A per-frame waiter times out late requests and joins workers that have ended. The
 * Flight's mutex decides whether the worker or the deadline settles a request, so its delivery is
 * posted once.
 */
#include "platform/WebRequest.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/SteadyClock.h"
#include "platform/TimeState.h"
#include "platform/UrlEncoding.h"

namespace detail {
// What the main thread sees of one request. Written on the main thread only.
struct WebRequestState {
  std::string method;
  std::string url;
  bool delivered = false;
  bool failed = false;
  int status = 0;
  std::string text;
  std::string error;
};
}  // namespace detail

namespace {
using detail::WebRequestState;

// One request in flight: the worker writes its outcome under `mutex`.
struct Flight {
  // Shared with the WebRequest handles, so delivery has somewhere to write even when no handle is
  // left.
  std::shared_ptr<WebRequestState> state;
  std::string schemeHostPort;
  std::string pathAndQuery;
  std::string body;
  bool post = false;
  long long startFrame = 0;
  double deadline = 0;
  std::thread worker;

  std::mutex mutex;
  std::condition_variable finishedSignal;
  bool finished = false;  // the worker has written the outcome
  std::atomic<bool> ended{false};  // `finished`, readable without the lock
  bool timedOut = false;  // the deadline passed first (or the engine shut down)
  bool posted = false;    // the delivery has been handed to the main-thread queue
  bool delivered = false;
  // Set only while the worker's client exists, so that the main thread can stop it; read and
  // written under `mutex`.
  httplib::Client* client = nullptr;
  int status = 0;
  std::string replyBody;
  std::string error;
};

struct ClientState {
  std::vector<std::shared_ptr<Flight>> flights;  // main thread only
  std::vector<WebClient::Sent> traffic;
  bool offline = false;
  double deadlineSeconds = WebClient::kDefaultDeadlineSeconds;
  int waiterId = 0;
  // Counted apart from `flights`, because a flight leaves that list when its worker ends, which
  // may be before its reply is delivered, and a request refused at the start never enters it.
  size_t undelivered = 0;  // started and not yet delivered
};
ClientState& State() {
  static ClientState state;
  return state;
}

// On the main thread, at the completion point: what the worker found becomes the reply.
void Deliver(const std::shared_ptr<Flight>& f) {
  WebRequestState& s = *f->state;
  {
    // After a time-out the worker may still be running and about to write its outcome, so the lock
    // is needed here too.
    std::lock_guard lock(f->mutex);
    if (f->delivered) return;
    f->delivered = true;
    if (State().undelivered > 0) --State().undelivered;
    // A time-out wins even if the worker has stored a status since.
    if (f->timedOut) {
      s.failed = true;
      s.status = 0;
      s.error = "Request timeout";
    } else {
      s.status = f->status;
      s.text = f->replyBody;
      s.error = f->error;
      s.failed = !f->error.empty();
    }
  }
  s.delivered = true;
}

void PostDelivery(const std::shared_ptr<Flight>& f) {
  // The lambda's copy of the pointer keeps the Flight alive after it has left `flights`.
  MainThreadQueue::Post([f] { Deliver(f); }, f->startFrame + 1);
}

// The worker's whole life. The transfer runs on local variables without the lock, so the main
// thread is never held up by the network; the lock is taken only to publish or withdraw the client
// and to store the outcome.
void RunRequest(const std::shared_ptr<Flight>& f) {
  int status = 0;
  std::string body;
  std::string error;
  {
    httplib::Client client(f->schemeHostPort);
    // The library's time-outs are per read: they only back up the request's own deadline.
    const double seconds = std::max(0.001, f->deadline - SteadyClock::Seconds()) + 1.0;
    // Splits the time into whole seconds and microseconds: 2.5 s left plus the 1 s margin is 3.5,
    // passed as 3 and 500000.
    const auto whole = static_cast<time_t>(seconds);
    const auto micro = static_cast<time_t>((seconds - static_cast<double>(whole)) * 1e6);
    client.set_connection_timeout(whole, micro);
    client.set_read_timeout(whole, micro);
    client.set_write_timeout(whole, micro);
    client.set_keep_alive(false);
    client.set_tcp_nodelay(true);
    {
      std::lock_guard lock(f->mutex);
      // The deadline or a shutdown may come before the client is published, when there was nothing
      // to stop. Testing under the lock that publishes it closes that gap; `ended` is still set so
      // that the thread gets joined.
      if (f->timedOut) {
        f->finished = true;
        f->ended = true;
        f->finishedSignal.notify_all();
        return;
      }
      f->client = &client;
    }
    httplib::Request request;
    request.method = f->post ? "POST" : "GET";
    request.path = f->pathAndQuery;
    if (f->post) {
      request.body = f->body;
      request.set_header("Content-Type", "application/x-www-form-urlencoded");
    }
    // The reply is taken up to the limit and no further: the rest is never read.
    bool tooLarge = false;
    request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
      // The limit is 1048576 bytes: with 1048000 held, a chunk of 1000 is refused whole, and
      // returning false makes the library abort the transfer.
      tooLarge = body.size() + length > WebClient::kMaxReplyBytes;
      if (!tooLarge) body.append(data, length);
      return !tooLarge;
    };
    httplib::Result result = client.send(request);
    // Tested first, because the aborted transfer also comes back as a failed result and would
    // otherwise be reported as a connection error.
    if (tooLarge) {
      body.clear();
      error = "Reply too large (over " + std::to_string(WebClient::kMaxReplyBytes) + " bytes)";
    } else if (!result && SteadyClock::Seconds() >= f->deadline) {
      error = "Request timeout";
    } else if (!result) {
      error = "Cannot connect to destination host (" + httplib::to_string(result.error()) + ")";
    } else {
      status = result->status;
      // The body is kept for such a status; the non-empty error is what makes Deliver mark the
      // request as failed.
      if (status < 200 || status > 299) error = "HTTP/1.1 " + std::to_string(status);
    }
    // Declared after `client`, the lock is released before the client is destroyed, and by then
    // the pointer is null, so no other thread can call stop() on a dead client.
    std::lock_guard lock(f->mutex);
    f->client = nullptr;
  }
  {
    std::lock_guard lock(f->mutex);
    f->status = status;
    f->replyBody = std::move(body);
    f->error = std::move(error);
    f->finished = true;
    f->ended = true;
    // When the deadline came first, TimeOut has already posted the delivery; after a shutdown none
    // is wanted.
    if (!f->timedOut) {
      f->posted = true;
      PostDelivery(f);
    }
  }
  f->finishedSignal.notify_all();
}

// The deadline has passed: the request is stopped and reported as failed.
void TimeOut(Flight& f, const std::shared_ptr<Flight>& self) {
  std::lock_guard lock(f.mutex);
  // Called again each frame until the worker ends, so a request already settled must be left
  // alone.
  if (f.finished || f.timedOut) return;
  f.timedOut = true;
  if (f.client) f.client->stop();
  if (!f.posted) {
    f.posted = true;
    PostDelivery(self);
  }
}

// Each frame before delivery: headless, waits for the requests started in earlier frames;
// always, stops those past their deadline and joins the workers that have ended.
void WaitForFlights(bool block) {
  ClientState& c = State();
  if (c.flights.empty()) return;
  if (block) {
    const long long frame = TimeState::Get().frame;
    for (const std::shared_ptr<Flight>& f : c.flights) {
      // A request started in this frame cannot be delivered before the next one, so waiting for it
      // would gain nothing.
      if (f->startFrame >= frame || f->ended) continue;
      std::unique_lock lock(f->mutex);
      const double left = f->deadline - SteadyClock::Seconds();
      // The wait is bounded by the time left, so a silent server holds the frame no longer than
      // the request's deadline.
      if (!f->finished && !f->timedOut && left > 0)
        f->finishedSignal.wait_for(lock, std::chrono::duration<double>(left), [&] { return f->finished; });
    }
  }
  // One reading of the clock per frame; the lock only for a request past its deadline.
  const double now = SteadyClock::Seconds();
  bool anyEnded = false;
  for (const std::shared_ptr<Flight>& f : c.flights) {
    if (f->ended) anyEnded = true;
    else if (now >= f->deadline) TimeOut(*f, f);
  }
  if (!anyEnded) return;
  // Joining comes before erasing, since destroying a joinable std::thread ends the program. The
  // join is short, as `ended` is set in the worker's last steps.
  std::erase_if(c.flights, [](const std::shared_ptr<Flight>& f) {
    if (!f->ended) return false;
    if (f->worker.joinable()) f->worker.join();
    return true;
  });
}

// The initialiser runs at program start-up, so the hooks are in place without a set-up call.
const bool kHooked = [] {
  Engine::AddShutdownHook([] { WebClient::Shutdown(); });
  Engine::AddResetHook([] {
    WebClient::ClearTraffic();
    WebClient::SetOffline(false);
    WebClient::SetDeadlineSeconds(WebClient::kDefaultDeadlineSeconds);
  });
  return true;
}();

// Cuts at the first slash after the scheme: "host:8080/a?b=1" gives the path "/a?b=1", and an
// address without a slash gets "/". Any other scheme, or an empty host, returns false.
bool SplitUrl(const std::string& url, std::string& schemeHostPort, std::string& pathAndQuery) {
  const std::string scheme = "http://";
  if (url.compare(0, scheme.size(), scheme) != 0) return false;
  const size_t slash = url.find('/', scheme.size());
  schemeHostPort = url.substr(0, slash);
  pathAndQuery = slash == std::string::npos ? "/" : url.substr(slash);
  return schemeHostPort.size() > scheme.size();
}

WebRequest Start(std::string method, const std::string& url, std::string body, std::shared_ptr<WebRequestState>& out) {
  ClientState& c = State();
  // Zero means that the waiter is not registered yet, so the first request adds it and later ones
  // do not.
  if (c.waiterId == 0) c.waiterId = MainThreadQueue::AddWaiter(WaitForFlights);
  // Recorded before the checks below, so refused and offline requests appear in the traffic too.
  // The body is copied here, ahead of the move into the Flight.
  c.traffic.push_back({method, url, body});
  ++c.undelivered;
  auto f = std::make_shared<Flight>();
  out = std::make_shared<WebRequestState>();
  out->method = method;
  out->url = url;
  f->state = out;
  f->post = method == "POST";
  f->body = std::move(body);
  f->startFrame = TimeState::Get().frame;
  f->deadline = SteadyClock::Seconds() + c.deadlineSeconds;
  std::string failure;
  if (c.offline) failure = "Cannot resolve destination host (offline)";
  else if (!SplitUrl(url, f->schemeHostPort, f->pathAndQuery)) failure = "Unsupported address";
  // A refused request gets no thread but takes the same delivery path, so callers see it fail
  // through the queue like any other.
  if (!failure.empty()) {
    f->error = failure;
    f->finished = true;
    f->ended = true;
    f->posted = true;
    PostDelivery(f);
    return {};
  }
  c.flights.push_back(f);
  // Started last: the worker reads the address, body and deadline without the lock, so they must
  // be complete by now.
  f->worker = std::thread([f] { RunRequest(f); });
  return {};
}
}  // namespace

std::string WebForm::Encoded() const { return UrlEncoding::FormBody(fields_); }

WebRequest WebRequest::Get(const std::string& url) {
  WebRequest request;
  Start("GET", url, "", request.state_);
  return request;
}

WebRequest WebRequest::PostForm(const std::string& url, const WebForm& form) {
  WebRequest request;
  Start("POST", url, form.Encoded(), request.state_);
  return request;
}

bool WebRequest::isDone() const { return state_ && state_->delivered; }
bool WebRequest::isError() const { return state_ && state_->delivered && state_->failed; }
int WebRequest::responseCode() const { return state_ ? state_->status : 0; }
const std::string& WebRequest::text() const {
  static const std::string empty;
  return state_ ? state_->text : empty;
}
const std::string& WebRequest::error() const {
  static const std::string empty;
  return state_ ? state_->error : empty;
}
const std::string& WebRequest::url() const {
  static const std::string empty;
  return state_ ? state_->url : empty;
}

void WebRequest::await_suspend(Task::Handle h) const {
  // The predicate holds its own reference, so the wait does not depend on this WebRequest staying
  // alive. await_ready lets an empty request through at once, so `s` is not null in a normal
  // co_await.
  std::shared_ptr<WebRequestState> s = state_;
  WaitUntil([s] { return s->delivered; }).await_suspend(h);
}

void WebClient::SetOffline(bool offline) { State().offline = offline; }
bool WebClient::Offline() { return State().offline; }
void WebClient::SetDeadlineSeconds(double seconds) { State().deadlineSeconds = seconds; }
double WebClient::DeadlineSeconds() { return State().deadlineSeconds; }

size_t WebClient::InFlight() { return State().undelivered; }

std::vector<WebClient::Sent> WebClient::Traffic() { return State().traffic; }
void WebClient::ClearTraffic() { State().traffic.clear(); }

void WebClient::Shutdown() {
  ClientState& c = State();
  // Every client is told to stop before any thread is joined, so the waits overlap. The joins run
  // without the lock, which the workers need in order to finish.
  for (const auto& f : c.flights) {
    std::lock_guard lock(f->mutex);
    f->timedOut = true;
    if (f->client) f->client->stop();
  }
  for (const auto& f : c.flights)
    if (f->worker.joinable()) f->worker.join();
  c.flights.clear();
  c.undelivered = 0;
  // Cleared after the joins, when no worker is left to post another delivery.
  MainThreadQueue::Clear();
}
