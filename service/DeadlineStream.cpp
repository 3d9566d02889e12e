/*
 * Carries one connection's bytes over a socket, with each wait bounded by a time point instead of
 * a per-call time-out. `WaitForRequest` comes first, then `StartRequest` sets the time for reading
 * and for the reply, and the library's reads and writes follow. All waits go through `WaitFor`, so
 * a stop or a passed deadline ends reading and writing alike. Input passes through `buffer_`,
 * where the bytes from `taken_` to `buffered_` are still to be handed out.
 */
#include "service/DeadlineStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace {
// A wait is cut in slices so that a stopping server is noticed within one.
constexpr auto kSlice = std::chrono::milliseconds(50);

void Describe(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    const auto& a = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    port = ntohs(a.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& a = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text);
    port = ntohs(a.sin6_port);
  }
  ip = text;
}
}  // namespace

DeadlineStream::DeadlineStream(socket_t socket, std::function<bool()> stopping)
    : socket_(socket), stopping_(std::move(stopping)) {}

bool DeadlineStream::WaitFor(short events, Clock::time_point until) const {
  for (;;) {
    if (stopping_ && stopping_()) return false;
    const auto now = Clock::now();
    if (now >= until) return false;
    const auto slice = std::min<Clock::duration>(until - now, kSlice);
    // A rest under a millisecond, such as 0.4 ms, casts to 0, and `poll` would return at once and
    // spin until the deadline; 1 keeps it sleeping.
    const int ms = static_cast<int>(std::max<long long>(
        1, std::chrono::duration_cast<std::chrono::milliseconds>(slice).count()));
    pollfd p{socket_, events, 0};
    const int ready = poll(&p, 1, ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    if (ready > 0) return true;  // readable, writable, or closed: the next call says which
  }
}

bool DeadlineStream::WaitForRequest(Clock::duration wait) {
  // Bytes left in the buffer are the start of a next request that came with the last one; `poll`
  // wouldn't report them.
  if (taken_ < buffered_) return true;
  if (!WaitFor(POLLIN, Clock::now() + wait)) return false;
  char byte;
  // Readable also means closed, so a look at one byte decides; MSG_PEEK leaves it for `read`.
  return recv(socket_, &byte, 1, MSG_PEEK) > 0;
}

void DeadlineStream::StartRequest(Clock::duration reading, Clock::duration writing) {
  readDeadline_ = Clock::now() + reading;
  writing_ = writing;
  writeStarted_ = false;
}

bool DeadlineStream::is_readable() const { return taken_ < buffered_ || WaitFor(POLLIN, readDeadline_); }

bool DeadlineStream::is_writable() const {
  return WaitFor(POLLOUT, writeStarted_ ? writeDeadline_ : Clock::now() + writing_);
}

ssize_t DeadlineStream::read(char* ptr, size_t size) {
  if (taken_ >= buffered_) {
    taken_ = buffered_ = 0;
    if (!WaitFor(POLLIN, readDeadline_)) return -1;
    ssize_t n;
    do n = recv(socket_, buffer_, sizeof buffer_, 0);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return n;
    buffered_ = static_cast<size_t>(n);
  }
  const size_t n = std::min(size, buffered_ - taken_);
  std::memcpy(ptr, buffer_ + taken_, n);
  taken_ += n;
  return static_cast<ssize_t>(n);
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
  if (!writeStarted_) {
    writeStarted_ = true;
    // Set once per reply: later calls share this deadline, so a reply sent in many pieces gets no
    // more time than one sent whole.
    writeDeadline_ = Clock::now() + writing_;
  }
  size_t sent = 0;
  while (sent < size) {
    if (!WaitFor(POLLOUT, writeDeadline_)) return sent > 0 ? static_cast<ssize_t>(sent) : -1;
    // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which ends the
    // process by default.
    const ssize_t n = send(socket_, ptr + sent, size - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return sent > 0 ? static_cast<ssize_t>(sent) : -1;
    sent += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(sent);
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
}
