// The service's executable killed outright while eight clients write saves and upload scores:
// every write it acknowledged is in its file when it starts again.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ServiceTestSupport.h"
#include "core/SaveScrambler.h"
#include "service/SqliteStorage.h"

namespace {
using namespace ServiceTestSupport;
using Clock = std::chrono::steady_clock;

// spacegame-service on a free port with its output in `log`; its address, or empty.
std::string StartService(const std::string& sqlite, const std::string& log, pid_t& pid) {
  pid = fork();
  if (pid == 0) {
    FILE* out = freopen(log.c_str(), "w", stdout);
    (void)out;
    execl(SERVICE_EXECUTABLE, SERVICE_EXECUTABLE, "--port", "0", "--sqlite", sqlite.c_str(), "--version", "1",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string prefix = "spacegame-service listening on ";
  for (auto until = Clock::now() + std::chrono::seconds(30); Clock::now() < until;) {
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return "";
}

struct Acknowledged {
  int lastSave = -1;   // the last save number the service answered "OK" to
  int lastScore = -1;  // the last score it answered "OK" to
  int triedSave = -1, triedScore = -1;
};

TEST(KilledServiceTest, EveryAcknowledgedWriteIsThereAfterTheServiceIsKilledUnderLoad) {
  const std::string folder = MakeFolder("service-killed");
  const std::string sqlite = folder + "/service.sqlite";
  pid_t pid = -1;
  const std::string url = StartService(sqlite, folder + "/service.log", pid);
  ASSERT_FALSE(url.empty()) << "the service did not start";
  constexpr int kClients = 8;
  const std::string padding(1500, '.');  // a save of a realistic size: the log fills and is copied
  std::vector<Acknowledged> acks(kClients);
  std::atomic<bool> killed{false};
  std::atomic<int> answered{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      httplib::Client client(url);
      client.set_keep_alive(c % 2 == 0);  // half of them connect anew for each request
      client.set_connection_timeout(2);
      client.set_read_timeout(5);
      Acknowledged& ack = acks[c];
      const std::string device = Device(c);
      for (int n = 0; !killed; ++n) {
        ack.triedSave = n;
        auto saved = client.Post("/ws/KelvaVask_WS.php/?rquest=write_SaveString",
                                 "deviceid=" + device + "&savestring=pk" + std::to_string(n) + padding + "&pseudo=Ann",
                                 "application/x-www-form-urlencoded");
        if (!saved) break;
        if (saved->status == 200 && saved->body == "OK") ack.lastSave = n;
        auto key = client.Get("/ws/KelvaVask_WS.php/?rquest=fort_Boyard&device_id=" + device);
        if (!key) break;
        const std::string message = std::to_string(n) + "|65|" + std::to_string(n) + "|0|0|0|0|0|0|1";
        ack.triedScore = n;
        auto uploaded = client.Get("/ws/KelvaVask_WS.php/?rquest=data_Kelva_Vask_New&device_id=" + device +
                                   "&fortboyard=" + SaveScrambler::Encode(message, key->body) + "&planet_id=0");
        if (!uploaded) break;
        if (uploaded->status == 200 && uploaded->body == "OK") ack.lastScore = n;
        ++answered;
      }
    });
  // Killed while every client has a request in flight, after enough writes to have copied the log.
  for (auto until = Clock::now() + std::chrono::seconds(60); answered < 2000 && Clock::now() < until;)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  killed = true;
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  for (std::thread& t : clients) t.join();

  SqliteStorage storage(sqlite);
  ASSERT_TRUE(storage.Open());
  for (int c = 0; c < kClients; ++c) {
    const Acknowledged& ack = acks[c];
    ASSERT_GE(ack.lastSave, 10) << "client " << c << " was barely answered";
    std::string save;
    bool found = false;
    ASSERT_TRUE(storage.ReadSaveString(Device(c), save, found));
    ASSERT_TRUE(found) << "client " << c;
    // The last acknowledged save, or the one in flight when the service died.
    const int kept = std::atoi(save.substr(2).c_str());
    EXPECT_GE(kept, ack.lastSave) << "client " << c;
    EXPECT_LE(kept, ack.triedSave) << "client " << c;
    EXPECT_EQ(save, "pk" + std::to_string(kept) + padding);
    std::vector<BoardEntry> top;
    BoardEntry own;
    ASSERT_TRUE(storage.ReadBoard(Device(c), 0, 50, top, own));
    EXPECT_GE(own.score, ack.lastScore) << "client " << c;
    EXPECT_LE(own.score, ack.triedScore) << "client " << c;
  }
  RemoveFolder(folder);
}
}  // namespace
