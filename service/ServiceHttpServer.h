// The service's HTTP server: each connection served on a thread of its own up to a cap, a
// connection beyond it answered 503 and closed; a request must arrive whole within its
// deadline, and an idle kept-alive connection is closed after a short wait. So slow or idle
// clients hold only their own threads, for a bounded time, and never keep others waiting.
#pragma once
#include <httplib.h>

#include <cstddef>
#include <string>

#include "service/ServiceHttpLimits.h"

class ServiceHttpServer : public httplib::Server {
public:
  explicit ServiceHttpServer(ServiceHttpLimits limits = {});

  // Binds like bind_to_port / bind_to_any_port, with room for a burst of new connections.
  bool Bind(const std::string& address, int port);
  int BindAnyPort(const std::string& address);

private:
  bool process_and_close_socket(socket_t sock) override;
  void WidenBacklog();

  ServiceHttpLimits limits_;
};
