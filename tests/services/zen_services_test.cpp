// zen-services through its HTTP interface, on both storages: claims and
// tokens, the best score kept, ranks with ties by who reached the score
// first, paging, look-ups by encoded name, refused requests, the writers'
// code, the log, and two processes sharing one Redis board.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

#include "apps/zen-services/board_rules.h"
#include "tests/services/service_support.h"

namespace zen::test {
namespace {

using nlohmann::json;

// Runs zen-services as a child process and judges it by its HTTP answers, its log and its exit
// status. The fixture's tests run once per storage: the storage comes up first, then the service,
// then a client on the port the service printed, because each step needs the address of the one
// before. Every test has its own directory, so boards and claimed names do not carry over. Tests
// that need other options, two services or a paused one build their processes themselves, and the
// board rules are called directly without a process.
enum class Storage { Sqlite, Redis };

class ServiceTest : public ::testing::TestWithParam<Storage> {
 protected:
  // A skip or a failed ASSERT returns from here with service and client still null; googletest
  // then leaves out the test body, so the tests use both pointers unchecked.
  void SetUp() override {
    if (GetParam() == Storage::Redis) {
      if (!RedisServer::Available()) GTEST_SKIP() << "redis-server is not installed; the Redis storage is not tested";
      redis = std::make_unique<RedisServer>(dir.path());
      ASSERT_TRUE(redis->Ready());
    }
    service = Start();
    ASSERT_TRUE(service->Ready()) << service->Log();
    client = std::make_unique<ServiceClient>(service->Port());
  }

  // Gives the same file or Redis address at each call, so a service started a second time opens
  // the board the first one wrote.
  std::vector<std::string> StorageArgs() const {
    if (GetParam() == Storage::Redis) return {"--redis", redis->Address()};
    return {"--sqlite", (dir.path() / "board.sqlite").string()};
  }
  // Each service listens on a port the system picks, so a client made for an earlier one does not
  // reach the new one.
  std::unique_ptr<ServiceProcess> Start(std::vector<std::string> extra = {}) {
    return std::make_unique<ServiceProcess>(dir.path(), StorageArgs(), extra);
  }

  // Members are destroyed from the last to the first: the client, the service, Redis, then the
  // directory. The service thus stops while its storage is still there, and the directory outlives
  // the programs that write into it.
  TempDir dir;
  std::unique_ptr<RedisServer> redis;
  std::unique_ptr<ServiceProcess> service;
  std::unique_ptr<ServiceClient> client;
};

TEST_P(ServiceTest, HealthCheckNamesTheStorage) {
  Answer a = client->Get("/health");
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.body["storage"], GetParam() == Storage::Redis ? "redis" : "sqlite");
}

TEST_P(ServiceTest, ANameIsClaimedOnceAndItsTokenWrites) {
  std::string token = client->Claim("Lucky Lena");
  ASSERT_EQ(token.size(), 64u);
  EXPECT_EQ(client->Post("/v1/names", R"({"name":"Lucky Lena"})").status, 409);

  Answer first = client->Submit("Lucky Lena", 123, token);
  ASSERT_EQ(first.status, 200) << first.text;
  // Compares the whole body, so an extra or missing field fails as well as a wrong value.
  EXPECT_EQ(first.body, (json{{"name", "Lucky Lena"}, {"score", 123}, {"rank", 1}}));
  // A lower score later keeps the best.
  EXPECT_EQ(client->Submit("Lucky Lena", 50, token).body["score"], 123);
  EXPECT_EQ(client->Submit("Lucky Lena", 456, token).body["score"], 456);

  // Without the name's own token nothing is written.
  std::string other = client->Claim("Bob");
  // Bob's token is genuine but belongs to another name, which is refused with the same 403 as an
  // invented one.
  EXPECT_EQ(client->Submit("Lucky Lena", 9999, other).status, 403);
  EXPECT_EQ(client->Submit("Lucky Lena", 9999, "not-a-token").status, 403);
  EXPECT_EQ(client->Submit("Nobody", 10, token).status, 403);  // never claimed
  // The score is still 456, so the refused 9999s left no trace; %20 in the path is decoded to the
  // space in the name.
  EXPECT_EQ(client->Get("/v1/scores/Lucky%20Lena").body["score"], 456);
}

TEST_P(ServiceTest, RanksFromTheTopWithTiesByWhoReachedTheScoreFirst) {
  struct Play {
    const char* name;
    int score;
  };
  // Cy reaches 300 before Ana does; Ana's later 300 does not pass Cy.
  const Play plays[] = {{"Ana", 100}, {"Bob", 200}, {"Cy", 300}, {"Ana", 300}, {"Dee", 50}, {"Bob", 150}};
  // Ana and Bob play twice. A second claim would be refused and give an empty token, so the first
  // token is kept for the later play.
  std::map<std::string, std::string> tokens;
  for (const Play& p : plays) {
    if (!tokens.count(p.name)) tokens[p.name] = client->Claim(p.name);
    ASSERT_EQ(client->Submit(p.name, p.score, tokens[p.name]).status, 200);
  }
  Answer all = client->Get("/v1/scores");
  ASSERT_EQ(all.status, 200);
  EXPECT_EQ(all.body["total"], 4);
  // Six plays leave four entries, one per name: Ana's 300 replaces her 100, and Bob's 150 does not
  // lower his 200.
  const json expected = json::array({json{{"rank", 1}, {"name", "Cy"}, {"score", 300}},
                                     json{{"rank", 2}, {"name", "Ana"}, {"score", 300}},
                                     json{{"rank", 3}, {"name", "Bob"}, {"score", 200}},
                                     json{{"rank", 4}, {"name", "Dee"}, {"score", 50}}});
  EXPECT_EQ(all.body["entries"], expected);

  Answer page = client->Get("/v1/scores?offset=1&limit=2");
  EXPECT_EQ(page.body["total"], 4);
  // Offset 1 and limit 2 give the second and third entries, which keep their board ranks 2 and 3
  // instead of counting from the top of the page. The total stays that of the whole board.
  EXPECT_EQ(page.body["entries"], json::array({expected[1], expected[2]}));
  // An offset past the end is a valid request with an empty list, not an error.
  EXPECT_EQ(client->Get("/v1/scores?offset=10&limit=5").body["entries"], json::array());

  EXPECT_EQ(client->Get("/v1/scores/Ana").body, (json{{"name", "Ana"}, {"score", 300}, {"rank", 2}}));
  EXPECT_EQ(client->Get("/v1/scores/Zed").status, 404);
}

TEST_P(ServiceTest, RefusesWhatItCannotTake) {
  std::string token = client->Claim("Ana");
  struct Case {
    const char* what;
    std::string path, body, code;
    int status;
  };
  const std::string t = token;
  // Each score row with a token carries Ana's real one, so the refusal comes from the score and
  // not from a 403. The long name has 21 letters. The oversized body also holds a name that is too
  // long, so 413 instead of 400 shows that the size is judged first.
  const Case cases[] = {
      {"no code", "/v1/names", R"({"name":"Eve"})", "", 401},
      {"wrong code", "/v1/names", R"({"name":"Eve"})", "guess", 401},
      {"not JSON", "/v1/names", "name=Eve", kTestCode, 400},
      {"no name", "/v1/names", R"({"nick":"Eve"})", kTestCode, 400},
      {"empty name", "/v1/names", R"({"name":""})", kTestCode, 400},
      {"long name", "/v1/names", R"({"name":"ABCDEFGHIJKLMNOPQRSTU"})", kTestCode, 400},
      {"odd characters", "/v1/names", R"({"name":"Eve'; DROP TABLE names;--"})", kTestCode, 400},
      {"a path in a name", "/v1/names", R"({"name":"../../etc"})", kTestCode, 400},
      {"leading space", "/v1/names", R"({"name":" Eve"})", kTestCode, 400},
      {"score as text", "/v1/scores", R"({"name":"Ana","score":"5","token":")" + t + "\"}", kTestCode, 400},
      {"fractional score", "/v1/scores", R"({"name":"Ana","score":5.5,"token":")" + t + "\"}", kTestCode, 400},
      {"negative score", "/v1/scores", R"({"name":"Ana","score":-1,"token":")" + t + "\"}", kTestCode, 400},
      {"huge score", "/v1/scores", R"({"name":"Ana","score":2000000001,"token":")" + t + "\"}", kTestCode, 400},
      {"no token", "/v1/scores", R"({"name":"Ana","score":5})", kTestCode, 400},
      {"body too large", "/v1/names", "{\"name\":\"" + std::string(5000, 'a') + "\"}", kTestCode, 413},
  };
  // An empty code makes Post leave out the Authorization header, so the first row tests a missing
  // code and the second a wrong one.
  for (const Case& c : cases) EXPECT_EQ(client->Post(c.path, c.body, c.code).status, c.status) << c.what;
  // Both sides of the range are refused; other tests here ask for limit=100 and get their page.
  EXPECT_EQ(client->Get("/v1/scores?limit=0").status, 400);
  EXPECT_EQ(client->Get("/v1/scores?limit=101").status, 400);
  EXPECT_EQ(client->Get("/v1/scores?offset=-1").status, 400);
  // An encoded path in a name is decoded first and matches no endpoint.
  EXPECT_EQ(client->Get("/v1/scores/..%2F..%2Fetc").status, 404);
  // %27 decodes to an apostrophe, which a name cannot hold, hence 400. A well-formed name that is
  // not on the board gets 404, as Zed does above.
  EXPECT_EQ(client->Get("/v1/scores/a%27b").status, 400);
  // Nothing of it reached the board.
  EXPECT_EQ(client->Get("/v1/scores").body["total"], 0);
  // The refused requests for Eve did not take the name, so it can still be claimed. Ana's claim
  // alone did not count as a board entry either.
  EXPECT_EQ(client->Post("/v1/names", R"({"name":"Eve"})").status, 201);
}

TEST_P(ServiceTest, LogsEveryRequestWithoutSecrets) {
  std::string token = client->Claim("Ana");
  client->Submit("Ana", 7, token);
  client->Get("/v1/scores/Ana");
  // Stopping first ends the process, so the log is complete when it is read. Stop gives -1 for a
  // process killed by the signal, so 0 means the service handled SIGTERM and exited by itself.
  EXPECT_EQ(service->Stop(), 0);
  std::string log = service->Log();
  EXPECT_NE(log.find("POST /v1/names 201 "), std::string::npos) << log;
  EXPECT_NE(log.find("POST /v1/scores 200 "), std::string::npos);
  EXPECT_NE(log.find("GET /v1/scores/Ana 200 "), std::string::npos);
  EXPECT_NE(log.find("ms\n"), std::string::npos);
  // An empty log would pass these two checks, so they mean something only after the lines above
  // have been found.
  EXPECT_EQ(log.find(kTestCode), std::string::npos);
  EXPECT_EQ(log.find(token), std::string::npos);
}

TEST_P(ServiceTest, ScoresOutliveARestart) {
  std::string token = client->Claim("Ana");
  client->Submit("Ana", 77, token);
  // Start runs before the assignment destroys the old process; without this Stop two services
  // would be open on one storage for a while.
  service->Stop();
  service = Start();
  ASSERT_TRUE(service->Ready());
  ServiceClient again(service->Port());
  EXPECT_EQ(again.Get("/v1/scores/Ana").body["score"], 77);
  // The token from before the restart still writes, so it was stored along with the score. On
  // Redis the server itself keeps running; only the service restarts.
  EXPECT_EQ(again.Submit("Ana", 78, token).status, 200);
}

TEST_P(ServiceTest, SubmissionsAtOnceAllLandInOrder) {
  // Requests that arrive together are written together; each still gets
  // its own answer and the board comes out as if they came one by one.
  const int kPlayers = 16, kRounds = 12;
  // Filled before the threads start and only read by them, so it needs no lock.
  std::vector<std::string> tokens;
  for (int i = 0; i < kPlayers; ++i) tokens.push_back(client->Claim("P" + std::to_string(i)));
  std::vector<std::thread> threads;
  std::atomic<int> answered{0};
  for (int i = 0; i < kPlayers; ++i)
    threads.emplace_back([&, i] {
      ServiceClient c(service->Port());
      for (int r = 1; r <= kRounds; ++r) {
        // A player's scores rise each round, so every answer must show the score just sent: player
        // 3 in round 5 sends 305 and must get 305 back, not another player's result.
        Answer a = c.Submit("P" + std::to_string(i), 100 * i + r, tokens[i]);
        answered += a.status == 200 && a.body["score"] == 100 * i + r;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(answered, kPlayers * kRounds);
  Answer board = client->Get("/v1/scores?limit=100");
  ASSERT_EQ(board.body["total"], kPlayers);
  for (int rank = 1; rank <= kPlayers; ++rank) {
    const json& e = board.body["entries"][rank - 1];
    EXPECT_EQ(e["rank"], rank);
    // Twelve rounds stay below the step of 100, so players' scores do not overlap: P15 leads with
    // 1512 and P0 is last with 12.
    EXPECT_EQ(e["name"], "P" + std::to_string(kPlayers - rank));
    EXPECT_EQ(e["score"], 100 * (kPlayers - rank) + kRounds);
  }
}

// Puts the storage's name instead of an index at the end of each test's name.
INSTANTIATE_TEST_SUITE_P(Storages, ServiceTest, ::testing::Values(Storage::Sqlite, Storage::Redis),
                         [](const auto& info) { return info.param == Storage::Redis ? "Redis" : "Sqlite"; });

// A client that opens a connection per request (the default of most HTTP
// clients) and a service whose accepting thread is late, as on a busy
// machine: the kernel must hold the whole burst until the service accepts,
// not drop the handshakes beyond the first few. Stopping the service forces
// that moment for as long as the test needs it.
TEST(ServiceConnections, ABurstOfNewConnectionsWaitsUntilTheServiceAccepts) {
  TempDir dir;
  ServiceProcess service(dir.path(), {"--sqlite", (dir.path() / "board.sqlite").string()});
  ASSERT_TRUE(service.Ready()) << service.Log();
  constexpr int kBurst = 48;
  // A failed ASSERT leaves the test early; this lets the service run again even then. It is
  // declared after the service, so it is destroyed first, while the process object still exists.
  struct Resume {
    ServiceProcess& s;
    ~Resume() { s.Resume(); }
  } resume{service};
  ASSERT_TRUE(service.Pause());
  std::vector<int> sockets;
  for (int i = 0; i < kBurst; ++i) {
    // Non-blocking, so a handshake the kernel does not complete cannot hang the test inside
    // connect.
    int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(s, 0);
    sockets.push_back(s);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(service.Port()));
    int r = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ASSERT_TRUE(r == 0 || errno == EINPROGRESS) << std::strerror(errno);
  }
  // The kernel completes handshakes without the stopped process, so all 48 connections must show
  // up in the listener's queue though none is accepted. EINPROGRESS above means some may still be
  // on their way, hence the wait.
  const bool held = WaitFor([&] { return ListenQueueLength(service.Port()) == kBurst; });
  EXPECT_TRUE(held) << "waiting connections: " << ListenQueueLength(service.Port()) << " of " << kBurst;

  // Each asks once; the service goes on and answers every one.
  const std::string request = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  for (int s : sockets) {
    // Blocking again, so that recv waits for the reply; the ten-second limits keep a lost
    // connection from hanging the test.
    fcntl(s, F_SETFL, fcntl(s, F_GETFL) & ~O_NONBLOCK);
    timeval limit{10, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    // The service is still stopped, so the kernel holds the request until it is read. MSG_NOSIGNAL
    // turns a closed connection into an error return instead of a SIGPIPE that would end the test
    // program.
    EXPECT_EQ(send(s, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
  }
  service.Resume();
  int answered = 0;
  for (int s : sockets) {
    std::string reply;
    char buf[512];
    // Reads until the service closes, as the request's Connection: close asks, or until the time
    // limit makes recv return -1.
    for (ssize_t n; (n = recv(s, buf, sizeof buf, 0)) > 0;) reply.append(buf, static_cast<size_t>(n));
    answered += reply.rfind("HTTP/1.1 200", 0) == 0;
    close(s);
  }
  EXPECT_EQ(answered, kBurst);
}

TEST(ServiceConnections, ASecondServiceOnTheSamePortDoesNotStart) {
  TempDir dir;
  // Both services need one known port, so the port 0 that ServiceProcess passes by default will
  // not do; this --listen comes after it in the arguments.
  const std::string listen = "127.0.0.1:" + std::to_string(FreePort());
  ServiceProcess first(dir.path(), {"--sqlite", (dir.path() / "a.sqlite").string()}, {"--listen", listen});
  ASSERT_TRUE(first.Ready()) << first.Log();
  // Sharing the port would split the clients between two boards.
  ServiceProcess second(dir.path(), {"--sqlite", (dir.path() / "b.sqlite").string()}, {"--listen", listen});
  // The constructor stops waiting once the child has ended, and with no port in the log the port
  // stays 0. The separate board files rule out a clash over storage.
  EXPECT_FALSE(second.Ready());
  EXPECT_NE(second.Log().find("cannot listen on " + listen), std::string::npos) << second.Log();
}

TEST(ServiceRedis, TwoProcessesOnOneRedisAgreeOnTheBoard) {
  if (!RedisServer::Available()) GTEST_SKIP() << "redis-server is not installed; the shared board is not tested";
  TempDir dir;
  RedisServer redis(dir.path());
  ASSERT_TRUE(redis.Ready());
  ServiceProcess a(dir.path(), {"--redis", redis.Address()}), b(dir.path(), {"--redis", redis.Address()});
  ASSERT_TRUE(a.Ready() && b.Ready());

  // A name claimed through one process is taken on the other, and its token
  // writes through either.
  ServiceClient ca(a.Port()), cb(b.Port());
  std::string token = ca.Claim("Ana");
  EXPECT_EQ(cb.Post("/v1/names", R"({"name":"Ana"})").status, 409);
  EXPECT_EQ(cb.Submit("Ana", 10, token).status, 200);

  // Both processes take submissions at once.
  const int kPlayers = 20, kRounds = 10;
  std::vector<std::string> tokens;
  for (int i = 0; i < kPlayers; ++i) tokens.push_back(ca.Claim("P" + std::to_string(i)));
  std::vector<std::thread> threads;
  for (int i = 0; i < kPlayers; ++i)
    threads.emplace_back([&, i] {
      // Odd players write through the first process and even ones through the second, though all
      // names were claimed through the first.
      ServiceClient c(i % 2 ? a.Port() : b.Port());
      for (int r = 1; r <= kRounds; ++r) c.Submit("P" + std::to_string(i), 1000 + i * 10 + r, tokens[i]);
    });
  for (auto& t : threads) t.join();

  Answer fromA = ca.Get("/v1/scores?limit=100"), fromB = cb.Get("/v1/scores?limit=100");
  ASSERT_EQ(fromA.status, 200);
  EXPECT_EQ(fromA.body, fromB.body);
  // The extra entry is Ana, whose 10 is below every other score.
  EXPECT_EQ(fromA.body["total"], kPlayers + 1);
  const json& top = fromA.body["entries"][0];
  EXPECT_EQ(top["name"], "P19");
  // P19 ends at 1000 + 190 + 10 = 1200; each player's final score is 10 above the one before, so
  // there are no ties.
  EXPECT_EQ(top["score"], 1000 + 19 * 10 + kRounds);
  for (int i = 0; i < kPlayers; ++i) {
    // Asks the process that did not take the player's submissions, so the rank must come from the
    // shared board.
    Answer e = (i % 2 ? cb : ca).Get("/v1/scores/P" + std::to_string(i));
    EXPECT_EQ(e.body["rank"], kPlayers - i);
  }
}

TEST(ServiceRedis, ScriptsTheServerForgotAreLoadedAgain) {
  if (!RedisServer::Available()) GTEST_SKIP() << "redis-server is not installed; the Redis storage is not tested";
  TempDir dir;
  RedisServer redis(dir.path());
  ASSERT_TRUE(redis.Ready());
  ServiceProcess s(dir.path(), {"--redis", redis.Address()});
  ASSERT_TRUE(s.Ready());
  ServiceClient c(s.Port());
  std::string token = c.Claim("Ana");
  ASSERT_EQ(c.Submit("Ana", 5, token).status, 200);
  // SCRIPT FLUSH empties Redis's script cache, after which a call by a script's hash is answered
  // with NOSCRIPT. The submission before it shows that writing worked until then.
  ASSERT_EQ(RunCommand("redis-cli -p " + std::to_string(redis.Port()) + " SCRIPT FLUSH").exitCode, 0);
  EXPECT_EQ(c.Submit("Ana", 6, token).body["score"], 6);
  EXPECT_EQ(c.Get("/v1/scores/Ana").body["rank"], 1);
}

TEST(ServiceEndpoints, AnswerTheGamesTwoLinesFromTheSettingsFile) {
  TempDir dir;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // service reads it.
  std::ofstream(dir.path() / "services.json") << R"({
    "ads": {"bundle": "com.kelvaro.zenvarraV6", "banner": 2, "interstitial": 2, "video": 3, "video2": 1,
            "disableNetworks": ["NetA", "NetB"], "keyFromServer": "yes", "orvaneAppId": "app-1"},
    "consent": {"country": "HR", "ask": true}
  })";
  ServiceProcess s(dir.path(), {"--sqlite", (dir.path() / "b.sqlite").string()},
                   {"--config", (dir.path() / "services.json").string()});
  ASSERT_TRUE(s.Ready()) << s.Log();
  ServiceClient c(s.Port());
  // The four numbers are banner, interstitial, video and video2; net is followed by the count of
  // disabled networks and then their names.
  EXPECT_EQ(c.Get("/slots/sourceads.php?bundle=com.kelvaro.zenvarraV6").text,
            "ad|2|2|3|1|net|2|NetA|NetB|keyFromServer|yes|orvaneAppId|app-1");
  // Another package gets a line the game reads as "no change".
  EXPECT_EQ(c.Get("/slots/sourceads.php?bundle=com.other").text.substr(0, 5), "none|");
  // The country comes first, then the true of "ask" written as 1.
  EXPECT_EQ(c.Get("/slots/country-code.php").text, "HR|1");
}

TEST(ServiceEndpoints, LimitsEachClientsRate) {
  TempDir dir;
  ServiceProcess s(dir.path(), {"--sqlite", (dir.path() / "b.sqlite").string()}, {"--rate-limit", "2"});
  ASSERT_TRUE(s.Ready());
  ServiceClient c(s.Port());
  // A burst of twice the rate passes; far more than the rate can refill in
  // the time forty look-ups take is refused.
  int refused = 0;
  // At 2 a second the burst is 4, so at most 36 of 40 are refused. The lower bound of 20 leaves
  // room for 16 refilled requests, about eight seconds on a slow machine.
  for (int i = 0; i < 40; ++i) refused += c.Get("/health").status == 429;
  EXPECT_GE(refused, 20);
  EXPECT_LE(refused, 36);
}

TEST(ServiceCommandLine, RefusesBadSettingsWithTheReason) {
  TempDir dir;
  const std::string exe = BuiltProgram("zen-services");
  std::ofstream(dir.path() / "bad.json") << R"({"ads": {"banner": 7}})";
  struct Case {
    std::string args, message;
  };
  const Case cases[] = {
      {"--listen nowhere --private-code x", "--listen: \"nowhere\" is not HOST:PORT"},
      {"--listen 127.0.0.1:70000 --private-code x", "is not HOST:PORT"},
      {"--sqlite " + (dir.path() / "b.sqlite").string(), "no private code"},
      {"--private-code x --config " + (dir.path() / "bad.json").string(), "bad.json: ads.banner: not a source number"},
      {"--private-code x --rate-limit lots", "--rate-limit: \"lots\" is not a number"},
      {"--private-code x --frobnicate", "--frobnicate: unknown option"},
  };
  for (const Case& c : cases) {
    // Removes the variable from the environment; a code set in the shell that runs the tests would
    // otherwise keep the "no private code" row from failing as expected.
    CommandResult r = RunCommand("env -u ZEN_SERVICES_PRIVATE_CODE " + exe + " " + c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
  CommandResult help = RunCommand(exe + " --help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("POST /v1/scores"), std::string::npos);
}

TEST(ServiceCommandLine, TheEnvironmentCarriesTheCodeAndTheCommandLineWins) {
  TempDir dir;
  ServiceProcess s(dir.path(), {"--sqlite", (dir.path() / "b.sqlite").string()}, {},
                   {"ZEN_SERVICES_PRIVATE_CODE=from-env", "ZEN_SERVICES_RATE_LIMIT=1"});
  ASSERT_TRUE(s.Ready());
  // --private-code on the command line (the test default) wins over the environment.
  ServiceClient c(s.Port());
  // The code from the environment is refused and does not claim the name, so the next request can
  // still get 201.
  EXPECT_EQ(c.Post("/v1/names", R"({"name":"Ana"})", "from-env").status, 401);
  EXPECT_EQ(c.Post("/v1/names", R"({"name":"Ana"})").status, 201);
}

TEST(BoardRules, NamesAndScores) {
  using namespace zen::services;
  // An empty result means the name is fine; otherwise the text says what is wrong.
  EXPECT_EQ(NameProblem("Lucky Lena"), "");
  EXPECT_EQ(NameProblem("a.b-c_d 9"), "");
  // One fault each: empty, a space at the start, one at the end, a slash, a percent sign, a letter
  // outside ASCII, and 21 letters.
  for (const char* bad : {"", " x", "x ", "x/y", "x%y", "ümlaut", "abcdefghijklmnopqrstu"})
    EXPECT_NE(NameProblem(bad), "") << bad;
  EXPECT_TRUE(ValidScore(0));
  // The largest score is itself allowed; one more is not.
  EXPECT_TRUE(ValidScore(kMaxScore));
  EXPECT_FALSE(ValidScore(-1));
  EXPECT_FALSE(ValidScore(kMaxScore + 1));
  EXPECT_NE(NewToken(), NewToken());
  // The published SHA-256 test value for "abc", in lower-case hex.
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(SameSecret("code", "code"));
  // A matching beginning is not enough; the lengths must agree too.
  EXPECT_FALSE(SameSecret("code", "cod"));
  EXPECT_EQ(ParseCount("42"), 42);
  // A sign, trailing letters or an empty text gives no value at all, rather than 0 or the digits
  // read so far.
  EXPECT_FALSE(ParseCount("-1"));
  EXPECT_FALSE(ParseCount("4x"));
  EXPECT_FALSE(ParseCount(""));
}

}  // namespace
}  // namespace zen::test
