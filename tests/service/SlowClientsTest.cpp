// The service under slow clients: connections that trickle a byte a second never keep a
// normal client waiting, a request that never ends is cut, and connections beyond the cap
// are turned away at once.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ServiceTestSupport.h"
#include "service/GameService.h"

namespace {
using namespace ServiceTestSupport;
using Clock = std::chrono::steady_clock;

// A connection to the service that has sent `sent` bytes of a request.
int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Reads what the service sends until it closes the connection or `seconds` pass; false when
// it is still open then.
bool ReadUntilClosed(int fd, double seconds, std::string& got) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    char buffer[512];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return true;
    got.append(buffer, static_cast<size_t>(n));
  }
  return false;
}

// Slow clients: each sends the start of a request line, then one more byte a second.
class SlowClients {
public:
  SlowClients(int port, int count) {
    for (int i = 0; i < count; ++i) {
      const int fd = Connect(port);
      if (fd < 0) continue;
      send(fd, "G", 1, MSG_NOSIGNAL);
      fds_.push_back(fd);
    }
    trickle_ = std::thread([this] {
      const char* text = "ET /ws/KelvaVask_WS.php/?rquest=check_Current_Version HTTP/1.1\r\n";
      for (size_t k = 0; !stop_ && text[k]; ++k) {
        for (int waited = 0; waited < 50 && !stop_; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (int fd : fds_) send(fd, text + k, 1, MSG_NOSIGNAL);
      }
    });
  }
  ~SlowClients() {
    stop_ = true;
    trickle_.join();
    for (int fd : fds_) close(fd);
  }
  size_t connected() const { return fds_.size(); }
  const std::vector<int>& fds() const { return fds_; }

private:
  std::vector<int> fds_;
  std::atomic<bool> stop_{false};
  std::thread trickle_;
};

struct Service {
  explicit Service(GameServiceOptions options = {}) {
    folder = MakeFolder("service-slow");
    options.sqlitePath = folder + "/s.sqlite";
    started = service.Start(options);
  }
  ~Service() {
    service.Stop();
    RemoveFolder(folder);
  }
  std::string folder;
  GameService service;
  bool started = false;
};

// Milliseconds a normal client waits for the version check's answer; -1 without one.
double TimedVersionCheck(const std::string& base) {
  httplib::Client client(base);
  client.set_read_timeout(3, 0);
  const auto start = Clock::now();
  auto reply = client.Get("/ws/KelvaVask_WS.php/?rquest=check_Current_Version");
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return reply && reply->status == 200 && reply->body == GameService::GameVersionText() ? ms : -1;
}

TEST(SlowClientsTest, TwoHundredSlowClientsDoNotKeepANormalOneWaiting) {
  Service s;
  ASSERT_TRUE(s.started);
  SlowClients slow(s.service.port(), 200);
  ASSERT_EQ(slow.connected(), 200u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // every slow one is being read
  double worst = 0;
  for (int i = 0; i < 5; ++i) {
    const double ms = TimedVersionCheck(s.service.BaseUrl());
    ASSERT_GE(ms, 0) << "no answer with 200 slow clients connected";
    worst = std::max(worst, ms);
  }
  RecordProperty("worstMilliseconds", std::to_string(worst));
  EXPECT_LT(worst, 100.0);
}

TEST(SlowClientsTest, ARequestThatNeverEndsIsCutAndAnIdleConnectionClosed) {
  GameServiceOptions options;
  options.limits.request = std::chrono::milliseconds(1500);
  options.limits.keepAlive = std::chrono::milliseconds(500);
  Service s(options);
  ASSERT_TRUE(s.started);
  SlowClients slow(s.service.port(), 1);
  const int idle = Connect(s.service.port());
  ASSERT_GE(idle, 0);
  ASSERT_EQ(slow.connected(), 1u);
  const auto start = Clock::now();
  std::string got;
  // Still sending a byte a second, the slow client is cut once its request's time is up.
  EXPECT_TRUE(ReadUntilClosed(slow.fds()[0], 4.0, got));
  const double cutAfter = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GT(cutAfter, 1.0);
  EXPECT_LT(cutAfter, 3.0);
  EXPECT_TRUE(ReadUntilClosed(idle, 1.0, got));  // silent since it connected
  close(idle);
  EXPECT_GE(TimedVersionCheck(s.service.BaseUrl()), 0);
}

TEST(SlowClientsTest, ConnectionsBeyondTheCapAreTurnedAwayAtOnceAndTheServiceStopsPromptly) {
  GameServiceOptions options;
  options.limits.maxConnections = 20;
  Service s(options);
  ASSERT_TRUE(s.started);
  SlowClients slow(s.service.port(), 20);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const int extra = Connect(s.service.port());
  ASSERT_GE(extra, 0);
  std::string got;
  EXPECT_TRUE(ReadUntilClosed(extra, 1.0, got));
  EXPECT_EQ(got.rfind("HTTP/1.1 503", 0), 0u) << got;
  close(extra);
  // A stop does not wait for the slow clients' requests to run out.
  const auto start = Clock::now();
  s.service.Stop();
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.0);
}
}  // namespace
