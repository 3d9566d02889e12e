#include "service/ServiceHttpServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include "service/ConnectionThreads.h"
#include "service/DeadlineStream.h"

namespace {
constexpr char kBusy[] =
    "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Type: text/plain\r\n"
    "Content-Length: 4\r\n\r\nbusy";
// The library listens with a backlog of 5; a burst of clients then waits a second each for
// their connection to be taken.
constexpr int kBacklog = 512;

void CloseSocket(socket_t sock) {
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}
}  // namespace

ServiceHttpServer::ServiceHttpServer(ServiceHttpLimits limits) : limits_(limits) {
  const size_t cap = limits_.maxConnections;
  new_task_queue = [cap] { return new ConnectionThreads(cap); };
  // The library's own time-outs back up the deadlines above.
  set_read_timeout(5, 0);
  set_write_timeout(5, 0);
  set_keep_alive_max_count(limits_.requestsPerConnection);
}

bool ServiceHttpServer::Bind(const std::string& address, int port) {
  if (!bind_to_port(address, port)) return false;
  WidenBacklog();
  return true;
}

int ServiceHttpServer::BindAnyPort(const std::string& address) {
  const int port = bind_to_any_port(address);
  if (port > 0) WidenBacklog();
  return port;
}

void ServiceHttpServer::WidenBacklog() {
  const socket_t sock = svr_sock_;
  if (sock != INVALID_SOCKET) ::listen(sock, kBacklog);  // listening again only changes the backlog
}

bool ServiceHttpServer::process_and_close_socket(socket_t sock) {
  if (ConnectionThreads::OverTheCap()) {
    // Sent without waiting: a fresh connection's buffer takes it whole.
    ::send(sock, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    CloseSocket(sock);
    return false;
  }
  DeadlineStream stream(sock, [this] { return svr_sock_ == INVALID_SOCKET; });
  bool ok = false;
  for (size_t left = limits_.requestsPerConnection; left > 0; --left) {
    if (!stream.WaitForRequest(limits_.keepAlive)) break;
    stream.StartRequest(limits_.request, limits_.reply);
    bool closedByClient = false;
    ok = process_request(stream, left == 1, closedByClient, nullptr);
    if (!ok || closedByClient) break;
  }
  CloseSocket(sock);
  return ok;
}
