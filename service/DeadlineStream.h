// One connection of the service as the HTTP library reads and writes it, with a deadline for
// a whole request instead of one per read: a client that sends a byte now and then is cut
// when its request's time is up, as is a reply the client never takes.
#pragma once
#include <httplib.h>

#include <chrono>
#include <functional>

class DeadlineStream : public httplib::Stream {
public:
  using Clock = std::chrono::steady_clock;

  // `stopping` is asked between waits: true ends every wait at once (the server stops).
  DeadlineStream(socket_t socket, std::function<bool()> stopping);

  // Waits up to `wait` for the first byte of a next request; false when none comes, the
  // other side closed, or the server stops.
  bool WaitForRequest(Clock::duration wait);
  // A request starts: it must arrive whole within `reading`, and its reply leave within
  // `writing` of its first byte going out.
  void StartRequest(Clock::duration reading, Clock::duration writing);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

private:
  // Waits until the socket has `events`, up to `until`; false on time-out, error or stop.
  bool WaitFor(short events, Clock::time_point until) const;

  socket_t socket_;
  std::function<bool()> stopping_;
  Clock::time_point readDeadline_;
  Clock::duration writing_{};
  Clock::time_point writeDeadline_;
  bool writeStarted_ = false;
  char buffer_[4096];
  size_t buffered_ = 0;
  size_t taken_ = 0;
};
