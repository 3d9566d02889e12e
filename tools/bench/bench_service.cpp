// The web service on loopback with 1 and 8 clients: clock requests, save writes and score uploads
// per second with their median and 99th-percentile latency, on SQLite (WAL) and on PostgreSQL (started
// for the benchmark as an unprivileged user, skipped when the machine has none), beside a bare
// cpp-httplib server doing the same SQL on the same SQLite settings (the libraries' own cost);
// and the main thread's CPU per hub frame with web requests in flight, against one without.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchTempFolder.h"
#include "core/SavableManager.h"
#include "core/SaveScrambler.h"
#include "core/SaveSettings.h"
#include "hub/Loader.h"
#include "hub/WebService.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/WebRequest.h"
#include "service/GameService.h"
#include "service/ServiceStorageChoice.h"
#include "service/SqliteStorage.h"

namespace {
// Puts a game web service under load and times it from the client side, then measures what
// requests cost the game's own main thread. RunLoad starts either GameService or BareServer, lets
// client threads send requests until a shared deadline, and pools the latencies of the successful
// ones into a rate and two percentiles; the small BM_ functions only choose the request kind and
// the storage. HubFrame runs the service in the same process and adds up the calling thread's CPU
// time around Engine::Tick. SQLite files live in a folder made for one call, while one PostgreSQL
// server is shared by the whole process.
constexpr double kSecondsPerRun = 1.0;

// Failure is reported in the text itself: the result then begins with "FAILED", followed by what
// the command printed. Callers test it with rfind("FAILED", 0) == 0, which matches at the very
// start only.
std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return "FAILED";
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  // pclose waits for the command to end and gives its exit status, so a command that printed
  // something and then failed still counts as failed.
  return pclose(pipe) == 0 ? out : "FAILED " + out;
}

// A PostgreSQL server for the benchmark's lifetime, on a socket in its own folder.
class BenchPostgres {
public:
  // Each failed step returns early and leaves connection_ empty. That empty string is how RunLoad
  // knows to skip and how the destructor knows there is nothing to stop.
  BenchPostgres() : folder_("bench-pg") {
    bin_ = Run("pg_config --bindir");
    while (!bin_.empty() && (bin_.back() == '\n' || bin_.back() == ' ')) bin_.pop_back();
    // pg_config can be installed without the server programs, so initdb is looked for as well.
    if (bin_.rfind("FAILED", 0) == 0 || !std::filesystem::exists(bin_ + "/initdb") || folder_.path().empty()) return;
    // initdb and pg_ctl refuse to run as root, so under root they are run as nobody.
    asNobody_ = geteuid() == 0;
    // Gives mode 0711: other users may pass through the folder to a path they know, but cannot
    // list it.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_all |
                                                     std::filesystem::perms::group_exec |
                                                     std::filesystem::perms::others_exec);
    // Must come before initdb: the server's user has to create the data, the log and the socket in
    // this folder.
    if (asNobody_ && Run("chown nobody " + folder_.path()).rfind("FAILED", 0) == 0) return;
    if (Run(As(bin_ + "/initdb -D " + folder_.path() + "/data -A trust -U postgres")).rfind("FAILED", 0) == 0) return;
    // The -w makes pg_ctl wait until the server is ready, so connection_ is set only for one that
    // answers. With listen_addresses empty there is no TCP port to clash with another server; -k
    // puts the socket in the folder.
    if (Run(As(bin_ + "/pg_ctl -D " + folder_.path() + "/data -l " + folder_.path() + "/log -w -o \"-c " +
               "listen_addresses='' -k " + folder_.path() + " -c max_connections=50\" start"))
            .rfind("FAILED", 0) == 0)
      return;
    // libpq takes a host that begins with a slash as the directory of a Unix socket, not as a
    // network name.
    connection_ = "host=" + folder_.path() + " user=postgres dbname=postgres";
  }
  // The body runs before folder_ is destroyed, so the server is down by then. Fast mode
  // disconnects clients that are still there instead of waiting for them to leave.
  ~BenchPostgres() {
    if (!connection_.empty()) Run(As(bin_ + "/pg_ctl -D " + folder_.path() + "/data -m fast -w stop"));
  }
  const std::string& connection() const { return connection_; }

private:
  // The command is put behind runuser unquoted, so it must be a single command: a part after ; or
  // && would run as the calling user.
  std::string As(const std::string& c) const { return asNobody_ ? "runuser -u nobody -- " + c : c; }
  BenchTempFolder folder_;
  std::string bin_, connection_;
  bool asNobody_ = false;
};

// The first call starts the server and later calls share it until the program exits. A failed
// start is kept too, so it is not tried again for each benchmark.
BenchPostgres& Postgres() {
  static BenchPostgres server;
  return server;
}

// Always 32 hex digits for non-negative input: client 1 with n 10 gives 00000001, then 23 zeros
// and an a. The client comes first, so two clients never write to the same device.
std::string DeviceOf(int client, int n) {
  char text[40];
  std::snprintf(text, sizeof text, "%08x%024x", client, n);
  return text;
}

enum class Load { Clock, SaveWrite, ScoreUpload };
enum class Behind { Sqlite, Postgres, BareSqlite };

// Stock cpp-httplib on loopback answering the same paths with the same storage calls (so the
// same statements, pragmas and transactions), without the service's parsing, checks,
// scrambling or connection handling: what the libraries alone cost.
class BareServer {
public:
  // If the storage does not open or no port is bound, no thread is started and running() stays
  // false.
  explicit BareServer(const std::string& sqlitePath) : storage_(sqlitePath) {
    if (!storage_.Open()) return;
    // Without this, small replies could be held back while waiting for an acknowledgement, which
    // would show up as latency.
    server_.set_tcp_nodelay(true);
    // Connections kept as the service keeps them: the clients never need to connect again.
    server_.set_keep_alive_max_count(1 << 30);
    server_.set_keep_alive_timeout(2);
    server_.Get("/ws/GameLog.php/", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::to_string(std::time(nullptr)), "text/plain");
    });
    server_.Post("/ws/KelvaVask_WS.php/", [this](const httplib::Request& req, httplib::Response& res) {
      // httplib puts the fields of a form body among the parameters, so they are read just like
      // those of a query.
      const bool ok = storage_.WriteSaveString(req.get_param_value("deviceid"), req.get_param_value("savestring"),
                                               req.get_param_value("pseudo"), std::time(nullptr));
      res.set_content(ok ? "OK" : "error", "text/plain");
    });
    // One path serves both steps of a score upload: the first rquest issues a key, and any other
    // value is taken as the upload that spends it.
    server_.Get("/ws/KelvaVask_WS.php/", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string device = req.get_param_value("device_id");
      const int64_t now = std::time(nullptr);
      if (req.get_param_value("rquest") == "fort_Boyard") {
        // The counter keeps keys distinct and the padding brings them to 16 characters: the first
        // is K1 followed by 14 times k. It is atomic because httplib answers connections on
        // several threads.
        std::string key = "K" + std::to_string(++keys_);
        key.resize(16, 'k');
        res.set_content(storage_.IssueScoreKey(device, key, now, now - 3600) ? key : "error", "text/plain");
        return;
      }
      std::string key;
      int64_t issued = 0;
      ScoreUpload upload;
      // Nothing is unscrambled here: the length of the scrambled text serves as the score, so the
      // storage gets a valid number without that cost.
      upload.score = static_cast<int64_t>(req.get_param_value("fortboyard").size());
      upload.nameCodes = "66a101";
      // The key is taken first, and the score is submitted only if a non-empty key came back;
      // otherwise the reply is 403 and the client does not count it.
      const bool ok = storage_.TakeScoreKey(device, key, issued) && !key.empty() &&
                      storage_.SubmitScore(device, std::atoi(req.get_param_value("planet_id").c_str()), upload, now);
      res.status = ok ? 200 : 403;
      res.set_content(ok ? "OK" : "error", "text/plain");
    });
    // Bound here rather than in the thread, so port_ is known, and BaseUrl() usable, when the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ > 0) thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // stop() makes listen_after_bind return. The join must follow, because the thread uses the other
  // members and destroying a joinable thread ends the program.
  ~BareServer() {
    if (thread_.joinable()) {
      server_.stop();
      thread_.join();
    }
  }
  bool running() const { return thread_.joinable(); }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
  SqliteStorage storage_;
  httplib::Server server_;
  std::atomic<long> keys_{0};
  int port_ = -1;
  std::thread thread_;
};

// `state.range(0)` clients, each on its own keep-alive connection, for kSecondsPerRun.
void RunLoad(benchmark::State& state, Load load, Behind behind) {
  const int clientCount = static_cast<int>(state.range(0));
  Log::SetEcho(false);
  BenchTempFolder folder("bench-service");
  GameServiceOptions options;
  options.sqlitePath = folder.path() + "/service.sqlite";
  if (behind == Behind::Postgres) {
    if (Postgres().connection().empty()) {
      state.SkipWithError("no PostgreSQL server could be started");
      return;
    }
    options.postgres = Postgres().connection();
  }
  // Both servers are declared after folder and so are destroyed before it, while the database's
  // folder still exists.
  GameService service;
  std::unique_ptr<BareServer> bare;
  std::string base;
  if (behind == Behind::BareSqlite) {
    bare = std::make_unique<BareServer>(options.sqlitePath);
    base = bare->BaseUrl();
  } else if (service.Start(options, StorageFor(options))) {
    base = service.BaseUrl();
  }
  // BareServer's address is never empty, even after a failed start, so running() is asked as well.
  if (base.empty() || (bare && !bare->running())) {
    state.SkipWithError("the service did not start");
    return;
  }
  // A save string of a realistic size (about 2 KB scrambled).
  const char* const kAlphabet = SaveSettings::kScramblerAlphabet;
  // Scrambled once, outside the timed loop, so the clients do not pay for it with each write.
  const std::string save = SaveScrambler::Encode(std::string(1000, 'x'), "QA6TCvY4dhKMlRdZQ9QsTX");
  std::vector<double> latencies;
  std::atomic<long> done{0};
  for (auto _ : state) {
    // One list per client, all created before the threads start, so each thread appends to its own
    // without a lock.
    std::vector<std::vector<double>> perClient(clientCount);
    std::vector<std::thread> clients;
    // Clients look at the deadline only between requests, so the last ones may end after it. That
    // is why the elapsed time is measured below instead of taken as kSecondsPerRun.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSecondsPerRun);
    const auto start = std::chrono::steady_clock::now();
    for (int c = 0; c < clientCount; ++c) {
      clients.emplace_back([&, c] {
        httplib::Client client(base);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        int n = 0;
        while (std::chrono::steady_clock::now() < end) {
          const auto t0 = std::chrono::steady_clock::now();
          bool ok = false;
          const std::string device = DeviceOf(c, n % 64);
          if (load == Load::Clock) {
            auto r = client.Get("/ws/GameLog.php/?rquest=get_ServerTime");
            ok = r && r->status == 200;
          } else if (load == Load::SaveWrite) {
            // Different each time, as a player's saves are: SQLite writes nothing for a row
            // rewritten the same.
            std::string body = "deviceid=" + device + "&savestring=" + save + "&pseudo=Bench";
            // Writes n in base 64 over the last six characters of the save string, lowest digit
            // last: n = 65 sets the last two to kAlphabet[1] and the four before them to
            // kAlphabet[0]. The length stays the same, and a device that comes round again after
            // 64 requests gets a different string.
            for (int v = n, i = 0; i < 6; ++i, v /= 64) body[body.find("&pseudo") - 1 - i] = kAlphabet[v % 64];
            auto r = client.Post("/ws/KelvaVask_WS.php/?rquest=write_SaveString", body,
                                 "application/x-www-form-urlencoded");
            ok = r && r->status == 200;
          } else {
            // An upload needs a fresh key, so one sample covers two round trips and the scrambling
            // between them.
            auto key = client.Get(("/ws/KelvaVask_WS.php/?rquest=fort_Boyard&device_id=" + device).c_str());
            if (key && key->status == 200) {
              const std::string message = std::to_string(1000 + n) + "|66a101|" + std::to_string(n) + "|0|1|2|3|4|5|1";
              auto r = client.Get(("/ws/KelvaVask_WS.php/?rquest=data_Kelva_Vask_New&device_id=" + device +
                                   "&fortboyard=" + SaveScrambler::Encode(message, key->body) + "&planet_id=" +
                                   std::to_string(n % 5))
                                      .c_str());
              ok = r && r->status == 200;
            }
          }
          const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
          // A failed request leaves no sample and is not in the rate, but n still advances, so the
          // next try uses the next device.
          if (ok) perClient[c].push_back(ms);
          ++n;
        }
      });
    }
    for (std::thread& t : clients) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long count = 0;
    for (auto& l : perClient) {
      count += static_cast<long>(l.size());
      latencies.insert(latencies.end(), l.begin(), l.end());
    }
    done += count;
    state.SetIterationTime(seconds);
  }
  std::sort(latencies.begin(), latencies.end());
  // Takes the sample at the rounded-down position: with 1000 samples, p = 0.99 gives index 989.
  // The empty case is handled first because size() - 1 would wrap around.
  auto percentile = [&](double p) {
    return latencies.empty() ? 0 : latencies[static_cast<size_t>(p * static_cast<double>(latencies.size() - 1))];
  };
  // Rates are per second of the manual (wall) time the iterations report.
  state.counters["per_s"] = benchmark::Counter(static_cast<double>(done.load()), benchmark::Counter::kIsRate);
  state.counters["p50_ms"] = percentile(0.50);
  state.counters["p99_ms"] = percentile(0.99);
}

void BM_ClockRequests_Sqlite(benchmark::State& s) { RunLoad(s, Load::Clock, Behind::Sqlite); }
void BM_SaveWrites_Sqlite(benchmark::State& s) { RunLoad(s, Load::SaveWrite, Behind::Sqlite); }
void BM_ScoreUploads_Sqlite(benchmark::State& s) { RunLoad(s, Load::ScoreUpload, Behind::Sqlite); }
void BM_SaveWrites_BareSqlite(benchmark::State& s) { RunLoad(s, Load::SaveWrite, Behind::BareSqlite); }
void BM_ScoreUploads_BareSqlite(benchmark::State& s) { RunLoad(s, Load::ScoreUpload, Behind::BareSqlite); }
void BM_ClockRequests_Postgres(benchmark::State& s) { RunLoad(s, Load::Clock, Behind::Postgres); }
void BM_SaveWrites_Postgres(benchmark::State& s) { RunLoad(s, Load::SaveWrite, Behind::Postgres); }
void BM_ScoreUploads_Postgres(benchmark::State& s) { RunLoad(s, Load::ScoreUpload, Behind::Postgres); }
// Arg is the number of clients. Each iteration lasts about a second by design, so three are fixed
// and the results to read are the counters, not the time per iteration.
BENCHMARK(BM_ClockRequests_Sqlite)->Arg(1)->Arg(8)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWrites_Sqlite)->Arg(1)->Arg(8)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoreUploads_Sqlite)->Arg(1)->Arg(8)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWrites_BareSqlite)->Arg(1)->Arg(8)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoreUploads_BareSqlite)->Arg(1)->Arg(8)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClockRequests_Postgres)->Arg(1)->Arg(8)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWrites_Postgres)->Arg(1)->Arg(8)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoreUploads_Postgres)->Arg(1)->Arg(8)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Counts only the calling thread while it runs, so the service's threads in the same process, and
// any time spent waiting, are left out.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A loaded hub on the in-process service, frames not waiting for replies (as in a window).
// With `inFlight`, eight slow requests are kept in flight throughout.
void HubFrame(benchmark::State& state, bool inFlight) {
  Log::SetEcho(false);
  GameData::SetFolder(GAME_SOURCE_DATA_DIR);
  BenchTempFolder folder("bench-hub-frame");
  Engine::Reset();
  // The same seed for both variants, so that they start from the same random sequence.
  Random::Seed(1);
  Device::SetDataDirectory(folder.path());
  SavableManager::ResetForTests();
  GameService service;
  GameServiceOptions options;
  options.sqlitePath = folder.path() + "/service.sqlite";
  if (!service.Start(options, StorageFor(options))) {
    state.SkipWithError("the service did not start");
    return;
  }
  // Set before the scene loads, so that commands sent during loading already go to this service.
  WebService::SetBaseAddress(service.BaseUrl());
  SceneManager::LoadSceneNow("IdleScene");
  for (int i = 0; i < 600; ++i) {
    Engine::Tick();
    Loader* loader = GameObject::FindObjectOfType<Loader>();
    if (loader && loader->loadingFinished()) break;
  }
  // Switched only after the loading loop. The setting is static and outlives this call, so it is
  // put back to true at the end.
  MainThreadQueue::SetDeterministic(false);
  GameService::Faults slow;
  // Only this command is stalled, so the requests started below stay pending while other commands
  // keep their normal speed.
  slow.command = "check_Current_Version";
  slow.stallMs = 20;
  service.SetFaults(slow);
  std::vector<WebRequest> requests;
  const std::string slowUrl = WebService::GameCommand("check_Current_Version");
  double cpu = 0;
  long frames = 0;
  for (auto _ : state) {
    // Starting the requests is main-thread work too.
    const double before = ThreadCpuSeconds();
    if (inFlight) {
      // Tops the list up to eight: if three have finished, five remain and three new ones start in
      // this frame.
      std::erase_if(requests, [](const WebRequest& r) { return r.isDone(); });
      while (requests.size() < 8) requests.push_back(WebRequest::Get(slowUrl));
    }
    Engine::Tick();
    cpu += ThreadCpuSeconds() - before;
    ++frames;
  }
  // Seconds to microseconds per frame: 0.4 s of CPU over 20000 frames is 20.
  state.counters["main_cpu_us_per_frame"] = frames ? cpu / static_cast<double>(frames) * 1e6 : 0;
  // The requests are dropped and the engine reset while the service is still up; it is stopped
  // last.
  requests.clear();
  MainThreadQueue::SetDeterministic(true);
  Engine::Reset();
  WebService::SetBaseAddress("");
  service.Stop();
}

void BM_HubFrame_NoRequests(benchmark::State& s) { HubFrame(s, false); }
void BM_HubFrame_EightRequestsInFlight(benchmark::State& s) { HubFrame(s, true); }
// A fixed count, so both variants average over the same number of frames.
BENCHMARK(BM_HubFrame_NoRequests)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HubFrame_EightRequestsInFlight)->Iterations(20000)->Unit(benchmark::kMicrosecond);
}  // namespace
