// How much the service's HTTP server lets its clients hold: connections at once, and the
// time a request may take to arrive, its reply to leave, and an idle connection to stay.
#pragma once
#include <chrono>
#include <cstddef>

struct ServiceHttpLimits {
  size_t maxConnections = 256;
  std::chrono::milliseconds request{10000};   // to read one whole request
  std::chrono::milliseconds reply{10000};     // to send its reply
  std::chrono::milliseconds keepAlive{2000};  // for the next request on a connection
  size_t requestsPerConnection = 1000;  // a client connects again after so many
};
