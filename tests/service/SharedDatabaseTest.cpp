// Two services on one PostgreSQL database serve one game, as behind one address: a score key
// issued by one is good once on either, saves and boards read the same from both.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServiceTestSupport.h"
#include "core/SaveScrambler.h"
#include "platform/Log.h"
#include "platform/UrlEncoding.h"
#include "service/GameService.h"
#include "service/ServiceStorageChoice.h"

namespace {
using namespace ServiceTestSupport;
const std::string kGame = "/ws/KelvaVask_WS.php/?rquest=";

struct Client {
  explicit Client(const GameService& service) : http(service.BaseUrl()) {}
  std::string Key(const std::string& device) { return Body(http.Get(kGame + "fort_Boyard&device_id=" + device)); }
  int Upload(const std::string& device, const std::string& key, const std::string& plain, int zone) {
    auto reply = http.Get(kGame + "data_Kelva_Vask_New&device_id=" + device + "&fortboyard=" +
                          UrlEncoding::Percent(SaveScrambler::Encode(plain, key)) + "&planet_id=" + std::to_string(zone));
    return reply ? reply->status : -1;
  }
  std::string Board(const std::string& device, int zone) {
    return Body(http.Get(kGame + "read_Score_Kelva_Vask_New&device_id=" + device + "&planet_id=" + std::to_string(zone)));
  }
  int WriteSave(const std::string& device, const std::string& save) {
    auto reply = http.Post(kGame + "write_SaveString",
                           UrlEncoding::FormBody({{"deviceid", device}, {"savestring", save}, {"pseudo", "Ann"}}),
                           "application/x-www-form-urlencoded");
    return reply ? reply->status : -1;
  }
  std::string ReadSave(const std::string& device) {
    return Body(http.Post(kGame + "read_SaveString", "deviceid=" + device, "application/x-www-form-urlencoded"));
  }
  static std::string Body(const httplib::Result& reply) {
    return reply && reply->status == 200 ? reply->body : "<" + std::to_string(reply ? reply->status : -1) + ">";
  }
  httplib::Client http;
};

std::string Score(int score) { return std::to_string(score) + "|65a98|" + std::to_string(score / 2) + "|0|2|8|8|8|8|1"; }

TEST(SharedDatabaseTest, TwoServicesOnOneDatabaseServeOneGame) {
  std::string why;
  GameServiceOptions options;
  options.postgres = FreshPostgresDatabase(why);
  if (options.postgres.empty()) SKIP_OR_FAIL_WITHOUT_POSTGRES(why);
  LogCapture log;
  GameService a, b;
  // Both start at once on a database without tables: one makes the schema, the other waits.
  bool startedA = false, startedB = false;
  std::thread startA([&] { startedA = a.Start(options, StorageFor(options)); });
  std::thread startB([&] { startedB = b.Start(options, StorageFor(options)); });
  startA.join();
  startB.join();
  ASSERT_TRUE(startedA);
  ASSERT_TRUE(startedB);
  Client toA(a), toB(b);

  // A key from one is good once, on either.
  const std::string key = toA.Key(Device(1));
  ASSERT_EQ(key.size(), 16u);
  EXPECT_EQ(toB.Upload(Device(1), key, Score(500), 0), 200);
  EXPECT_EQ(toA.Upload(Device(1), key, Score(900), 0), 403);
  EXPECT_EQ(toB.Upload(Device(1), key, Score(900), 0), 403);
  // The newest key of a device is the one that counts, whichever service issued it.
  toA.Key(Device(2));
  const std::string newer = toB.Key(Device(2));
  EXPECT_EQ(toA.Upload(Device(2), newer, Score(700), 0), 200);

  // The same key sent to both at once is taken by one of them only.
  for (int round = 0; round < 10; ++round) {
    const std::string raced = (round % 2 ? toA : toB).Key(Device(3));
    int statusA = 0, statusB = 0;
    std::thread sendA([&] { statusA = Client(a).Upload(Device(3), raced, Score(100 + round), 0); });
    std::thread sendB([&] { statusB = Client(b).Upload(Device(3), raced, Score(100 + round), 0); });
    sendA.join();
    sendB.join();
    EXPECT_EQ((statusA == 200) + (statusB == 200), 1) << statusA << " " << statusB;
    EXPECT_EQ(statusA + statusB, 200 + 403);
  }

  // Players spread over both services at once: each gets its key from one and sends its
  // score and save through either.
  std::vector<std::thread> players;
  for (int d = 10; d < 30; ++d)
    players.emplace_back([&, d] {
      Client issuer(d % 2 ? a : b), sender(d % 3 ? b : a);
      sender.Upload(Device(d), issuer.Key(Device(d)), Score(d * 10), 3);
      issuer.WriteSave(Device(d), "pkce" + std::to_string(d));
    });
  for (std::thread& t : players) t.join();

  for (int zone : {0, 3}) {
    const std::string board = toA.Board(Device(10), zone);
    EXPECT_EQ(board, toB.Board(Device(10), zone)) << zone;
    EXPECT_EQ(std::count(board.begin(), board.end(), ';'), zone == 0 ? 3 : 20) << board;
  }
  EXPECT_EQ(toA.Board(Device(1), 0).substr(0, 30), "1|0|2|8|8|8|8|65a98|500|250|2;");
  for (int d = 10; d < 30; ++d) {
    EXPECT_EQ(toA.ReadSave(Device(d)), "pkce" + std::to_string(d));
    EXPECT_EQ(toB.ReadSave(Device(d)), "pkce" + std::to_string(d));
  }
}
}  // namespace
