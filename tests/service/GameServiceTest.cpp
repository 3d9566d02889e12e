// The service over HTTP on loopback: it answers at its paths, keeps its data across a
// restart on the same storage file, refuses oversized bodies, and takes its version text.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "ServiceTestSupport.h"
#include "platform/Log.h"
#include "platform/UrlEncoding.h"
#include "service/GameService.h"
#include "service/PostgresStorage.h"
#include "service/ServiceChecks.h"
#include "service/ServiceStorageChoice.h"
#include "service/SqliteStorage.h"

namespace {
using namespace ServiceTestSupport;

// Both services are started from the same options, so they share one SQLite file. The inner block
// ends the first service's life before the second opens that file, which makes the later read
// prove that the data came from disk and not from memory.
TEST(GameServiceTest, AnswersOverHttpAndKeepsItsDataAcrossARestart) {
  const std::string folder = MakeFolder("service-http");
  GameServiceOptions options;
  options.sqlitePath = folder + "/s.sqlite";
  std::string base;
  {
    GameService service;
    ASSERT_TRUE(service.Start(options));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the port after the colon is left open.
    EXPECT_EQ(service.BaseUrl().rfind("http://127.0.0.1:", 0), 0u);
    httplib::Client client(service.BaseUrl());
    auto version = client.Get("/ws/KelvaVask_WS.php/?rquest=check_Current_Version");
    ASSERT_TRUE(version);
    // The options name no version yet, so the built-in text is the answer; the restart below sets
    // "2.5" and gets that instead.
    EXPECT_EQ(version->body, GameService::GameVersionText());
    const std::string form = "deviceid=" + Device(5) + "&savestring=pkce&pseudo=" + UrlEncoding::Form("A & B");
    auto written = client.Post("/ws/KelvaVask_WS.php/?rquest=write_SaveString", form,
                               "application/x-www-form-urlencoded");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->status, 200);
    // One byte over the limit. The body has no form fields either, so a 413 also shows that size
    // is judged before content.
    auto huge = client.Post("/ws/KelvaVask_WS.php/?rquest=write_SaveString",
                            std::string(GameService::kMaxBody + 1, 'p'), "application/x-www-form-urlencoded");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
    // The same body sent as a form is answered after the restart, so the content type alone causes
    // this 415.
    auto notForm = client.Post("/ws/KelvaVask_WS.php/?rquest=read_SaveString", "deviceid=" + Device(5), "text/plain");
    ASSERT_TRUE(notForm);
    EXPECT_EQ(notForm->status, 415);
  }
  GameService again;
  options.version = "2.5";
  ASSERT_TRUE(again.Start(options));
  httplib::Client client(again.BaseUrl());
  auto read = client.Post("/ws/KelvaVask_WS.php/?rquest=read_SaveString", "deviceid=" + Device(5),
                          "application/x-www-form-urlencoded");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->body, "pkce");
  EXPECT_EQ(client.Get("/ws/KelvaVask_WS.php/?rquest=check_Current_Version")->body, "2.5");
  // A fixed clock moves only through Advance, so the reply is exactly 1000 + 4000 = 5000 however
  // long the requests take.
  again.clock().SetFixed(1000);
  again.clock().Advance(4000);
  EXPECT_EQ(client.Get("/ws/GameLog.php/?rquest=get_ServerTime")->body, "5000");
  again.Stop();
  RemoveFolder(folder);
}

// The longest save string the service keeps fits its body limit, over HTTP as the game sends it.
TEST(GameServiceTest, ALongSaveStringIsKeptWholeAndOnlyAnOverlongOneRefused) {
  const std::string folder = MakeFolder("service-long");
  GameServiceOptions options;
  options.sqlitePath = folder + "/s.sqlite";
  GameService service;
  ASSERT_TRUE(service.Start(options));
  httplib::Client client(service.BaseUrl());
  // These are 65 different characters. The step of 7 below shares no factor with 65, so the text
  // runs through all of them before repeating: indexes 0, 7, 14 give "p", "9", "d". A lost,
  // swapped or altered stretch would therefore show in the comparison.
  const std::string alphabet = "pkceEKQ9jbCiYvdR7ISqnNoZ45g1fGlu_0PAUM26LFx-yWaDHmT.sOBV83wtXJzhr";
  auto write = [&](size_t length) {
    std::string save;
    for (size_t i = 0; i < length; ++i) save += alphabet[(i * 7) % alphabet.size()];
    const std::string form = UrlEncoding::FormBody({{"deviceid", Device(8)}, {"savestring", save}, {"pseudo", "Zoé"}});
    auto written = client.Post("/ws/KelvaVask_WS.php/?rquest=write_SaveString", form,
                               "application/x-www-form-urlencoded");
    // A request that got no response gives status -1, so the caller's check fails instead of
    // reading an empty result.
    return std::make_pair(written ? written->status : -1, save);
  };
  // Every length is written for the same device, so each save must replace the one before it. The
  // last is exactly the longest allowed.
  for (size_t length : {size_t{9000}, size_t{60000}, ServiceChecks::kMaxSaveString}) {
    const auto [status, save] = write(length);
    EXPECT_EQ(status, 200) << length;
    auto read = client.Post("/ws/KelvaVask_WS.php/?rquest=read_SaveString", "deviceid=" + Device(8),
                            "application/x-www-form-urlencoded");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->body, save) << length;
  }
  // A 400 and not a 413: the whole form still fits the body limit, and the check on the field
  // itself refuses it.
  EXPECT_EQ(write(ServiceChecks::kMaxSaveString + 1).first, 400);  // the save string's own limit
  service.Stop();
  RemoveFolder(folder);
}

TEST(GameServiceTest, StorageThatCannotOpenStopsTheStart) {
  GameServiceOptions options;
  // SQLite can create a missing file but not a missing folder, so opening fails.
  options.sqlitePath = "/nonexistent-folder/deeper/s.sqlite";
  GameService service;
  EXPECT_FALSE(service.Start(options));
  EXPECT_FALSE(service.Running());
}

// The game's own service links no PostgreSQL: options naming a connection are refused by the
// plain start instead of quietly opening a SQLite file, and StorageFor gives the right storage.
TEST(GameServiceTest, APostgresConnectionNeedsItsStorageFromStorageFor) {
  const std::string folder = MakeFolder("service-choice");
  GameServiceOptions options;
  options.sqlitePath = folder + "/s.sqlite";
  // A host that begins with a slash names a Unix socket folder to the PostgreSQL client library,
  // so no network or server is involved.
  options.postgres = "host=/nonexistent-socket-folder dbname=none connect_timeout=1";
  GameService service;
  LogCapture log;
  EXPECT_FALSE(service.Start(options));
  EXPECT_FALSE(service.Running());
  EXPECT_TRUE(log.Contains("PostgreSQL"));
  // The cast gives null for any other storage class, so this checks which type was chosen without
  // opening it.
  EXPECT_NE(dynamic_cast<PostgresStorage*>(StorageFor(options).get()), nullptr);
  options.postgres.clear();
  EXPECT_NE(dynamic_cast<SqliteStorage*>(StorageFor(options).get()), nullptr);
  // This is the object whose start was refused above, so a refusal must leave it able to start
  // later.
  ASSERT_TRUE(service.Start(options, StorageFor(options)));
  EXPECT_TRUE(service.Running());
  service.Stop();
  RemoveFolder(folder);
}
}  // namespace
