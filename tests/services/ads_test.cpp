// The advertising controller, the consent question and the app-use reports,
// with recording adapters, against a server on 127.0.0.1 started by the test.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/prefs.h"
#include "game/profile/user_data.h"
#include "game/services/ads.h"
#include "game/services/app_events.h"
#include "game/services/consent.h"
#include "game/services/house_ads.h"
#include "tests/engine/test_support.h"
#include "tests/profile/profile_support.h"
#include "tests/services/service_support.h"

namespace zen::test {
namespace {

// Every adapter call, in order, as one line each.
struct CallLog {
  std::vector<std::string> calls;
  // Matches a whole line, arguments included, where Count matches the beginning of a line.
  bool Has(const std::string& c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }
  int Count(const std::string& prefix) const {
    int n = 0;
    // Searching backwards from position 0 can match nowhere but at the start, so "banner." counts
    // "banner.show x" and not "mediation.banner".
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }
};

// The log is borrowed: it belongs to the fixture and must outlive the adapter. "banner.show" is a
// request for a banner, while "banner.request" is one for an interstitial.
class RecordingBanner : public BannerSdkAdapter {
 public:
  explicit RecordingBanner(CallLog* l) : log(l) {}
  void Initialize(const std::string& appId) override { log->calls.push_back("banner.init " + appId); }
  void RequestBanner(const std::string& unit) override { log->calls.push_back("banner.show " + unit); }
  void HideBanner() override { log->calls.push_back("banner.hide"); }
  void RequestInterstitial(const std::string& unit) override { log->calls.push_back("banner.request " + unit); }
  void ShowInterstitial() override { log->calls.push_back("banner.interstitial"); }
  CallLog* log;
};

class RecordingMediation : public MediationSdkAdapter {
 public:
  explicit RecordingMediation(CallLog* l) : log(l) {}
  // The second argument is left out of the line; the kind and the consent flag are what the tests
  // compare.
  void Initialize(AdKind kind, const std::string&, bool consent) override {
    log->calls.push_back(std::string("mediation.init ") +
                         (kind == AdKind::Banner ? "banner" : kind == AdKind::Interstitial ? "interstitial" : "video") +
                         (consent ? " consent" : " no-consent"));
  }
  void ShowBanner() override { log->calls.push_back("mediation.banner"); }
  bool ShowInterstitial() override {
    log->calls.push_back("mediation.interstitial");
    // Reports the interstitial as shown, so a caller has no reason to turn to another source.
    return true;
  }
  void LoadInterstitial() override { log->calls.push_back("mediation.load"); }
  // The reward callback is dropped, so no reward arrives through this adapter; the rewards are
  // tested with the house ads.
  void ShowRewardedVideo(std::function<void()>) override { log->calls.push_back("mediation.video"); }
  void HideBanners() override { log->calls.push_back("mediation.hide"); }
  void DisableNetwork(const std::string& name) override { log->calls.push_back("mediation.disable " + name); }
  CallLog* log;
};

class RecordingVideo : public VideoSdkAdapter {
 public:
  explicit RecordingVideo(CallLog* l) : log(l) {}
  void Initialize(const std::string& id, const std::string&) override { log->calls.push_back("video.init " + id); }
  // A video is always on offer, so whether Play is called depends on the controller alone.
  bool IsAdvertisementAvailable() override { return true; }
  void Play(std::function<void()>) override { log->calls.push_back("video.play"); }
  CallLog* log;
};

// KeysNeverReachTheLog searches the log for these two, whole and by their first eight characters,
// and expects the last four of the mediation key.
constexpr const char* kVideoKey = "0123456789abcdef0badc0de";
constexpr const char* kMediationKey = "fedcba9876543210fedcba9876543210fedcba98765a1b2c";

// A server for the two endpoints whose answers each test sets; a missing
// answer closes the connection without one.
class AdsTest : public ::testing::Test {
 protected:
  // Sets up the server before the adapter factory. The handlers run on the server's side, not on
  // the test's thread, and read the answer fields when a request comes, so a test sets its answers
  // before the run that asks for them.
  AdsTest() {
    server.Get("/slots/sourceads.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mu);
      ++sourceRequests;
      lastBundle = req.get_param_value("bundle");
      // Zero leaves the status to the library, which makes it an ordinary success.
      if (sourceStatus) res.status = sourceStatus;
      res.set_content(sourceBody, "text/plain");
    });
    server.Get("/slots/country-code.php", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mu);
      ++consentRequests;
      if (consentStatus) res.status = consentStatus;
      res.set_content(consentBody, "text/plain");
    });
    // Binding comes before the thread starts, so the port is known when Url builds an address. The
    // system picks a free port, which lets several test processes run at once.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // Holds the test back until the server runs, so that the first request is answered and the
    // destructor has a running server to stop.
    WaitFor([this] { return server.is_running(); });
    // The factory is global and keeps a pointer to this fixture and its call log, so the
    // destructor has to take it out again.
    SetAdAdapterFactory([this](GameObject&) {
      AdAdapters a;
      a.banner = std::make_unique<RecordingBanner>(&calls);
      a.mediation = std::make_unique<RecordingMediation>(&calls);
      a.video = std::make_unique<RecordingVideo>(&calls);
      return a;
    });
  }
  // The factory, the settings and the two consent flags are shared by the whole process; left as
  // they are, they would leak into the next test. Stopping the server makes listen_after_bind
  // return, without which the join would wait forever.
  ~AdsTest() override {
    SetAdAdapterFactory(nullptr);
    SetAdsSettings(AdsSettings{});
    Consent::AgreeBool = false;
    Consent::windowClosed = false;
    server.stop();
    thread.join();
  }

  std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  // A false argument leaves that address as AdsSettings has it by default; the keys and built-in
  // ids are set either way. The settings have to be in place before StartRun.
  void UseServer(bool ads = true, bool consent = true) {
    AdsSettings s;
    if (ads) s.sourceUrl = Url("/slots/sourceads.php");
    if (consent) s.consentUrl = Url("/slots/country-code.php");
    s.videoKey = kVideoKey;
    s.mediationKey = kMediationKey;
    s.bannerAppId = "app-builtin";
    s.bannerUnit = "banner-builtin";
    s.interstitialUnit = "inter-builtin";
    SetAdsSettings(s);
  }
  // Makes the profile and runs until the ads are set up (or give up).
  Ads* StartRun(GameRun& run) {
    UserData* u = run.MakeProfile();
    EXPECT_TRUE(u);
    // The controller belongs to the profile, so the pointer returned is good no longer than the
    // run is.
    Ads* a = u ? u->ads.get() : nullptr;
    EXPECT_TRUE(a);
    if (!a) return nullptr;
    // There are two ways to be done: the ads are initialized, or the country-code answer has come
    // and the consent panel is waiting for the player. Without the second, a test that expects the
    // panel would sit here until the wait gives up. The result of the wait is not checked, so
    // tests look at initialized themselves.
    WaitFor([&] {
      run.Frames(1);
      return a->initialized || (a->webPageLoaded && !Consent::windowClosed && ConsentPanelShown());
    });
    run.Frames(2);
    return a;
  }
  // The panel is looked up through the object tagged Player; no such object, or one without a
  // Consent component, counts as not shown.
  static bool ConsentPanelShown() {
    GameObject* g = GameObject::FindWithTag("Player");
    Consent* c = g ? g->GetComponent<Consent>() : nullptr;
    return c && c->panelShown;
  }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex mu;
  std::string sourceBody = "none";
  std::string consentBody = "EU|0";
  int sourceStatus = 0, consentStatus = 0;
  // Atomic because the handlers count on the server's side while the test reads.
  std::atomic<int> sourceRequests{0}, consentRequests{0};
  std::string lastBundle;
  CallLog calls;
};

// With neither address set, the first run stores sources 1, 1, 2 and 2. Source 1 leads to the
// banner adapter, hence "banner.show" and "banner.request" with the built-in ids, and video source
// 2 leads to mediation.
TEST_F(AdsTest, FirstRunOfflineStoresTheDefaultsAndUsesTheBuiltInIds) {
  SetAdsSettings([] {
    AdsSettings s;
    s.bannerAppId = "app-builtin";
    s.bannerUnit = "banner-builtin";
    s.interstitialUnit = "inter-builtin";
    return s;
  }());
  GameRun run;
  Ads* a = StartRun(run);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->initialized);
  EXPECT_EQ(run.store().GetInt(kBannerSourceKey), 1);
  EXPECT_EQ(run.store().GetInt(kInterstitialSourceKey), 1);
  EXPECT_EQ(run.store().GetInt(kVideoSourceKey), 2);
  EXPECT_EQ(run.store().GetInt(kVideoSource2Key), 2);
  EXPECT_EQ(a->keyFromServer, "no");
  EXPECT_TRUE(calls.Has("banner.show banner-builtin"));
  EXPECT_TRUE(calls.Has("banner.request inter-builtin"));
  EXPECT_TRUE(calls.Has("mediation.init video no-consent"));
  // The fixture's server is running all the same, so a zero shows that no request was sent to it.
  EXPECT_EQ(sourceRequests.load(), 0);
  // No endpoint: one quiet line for both, no error shown or logged.
  int lines = 0, errors = 0;
  for (const LogLine& l : run.engine->log().Captured()) {
    // A comparison adds 1 or 0, so each captured line counts at most once.
    lines += l.text.find("address set") != std::string::npos;
    errors += l.level == LogLevel::Error;
  }
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(run.Logged("no ad-source or country-code address set"));
  // Nobody was asked, so no answer may be stored; a stored one would keep the question from being
  // put later.
  EXPECT_FALSE(run.store().HasKey(kAgreeBoolKey));
}

struct ResponseCase {
  const char* name;
  const char* body;
  int stored[4];  // banner, interstitial, video, video2 after the run (stored before: 1, 1, 2, 2)
};

class AdsResponseTest : public AdsTest, public ::testing::WithParamInterface<ResponseCase> {};

// Checks each source twice, in the running controller and in the store, since a refused value must
// reach neither.
TEST_P(AdsResponseTest, SourcesTakeOnlyWhatIsValid) {
  UseServer();
  sourceBody = GetParam().body;
  GameRun run;
  Ads* a = StartRun(run);
  ASSERT_TRUE(a);
  const int* want = GetParam().stored;
  EXPECT_EQ(a->bannerSource, want[0]);
  EXPECT_EQ(a->interstitialSource, want[1]);
  EXPECT_EQ(a->videoSource, want[2]);
  EXPECT_EQ(a->videoSource2, want[3]);
  EXPECT_EQ(run.store().GetInt(kBannerSourceKey), want[0]);
  EXPECT_EQ(run.store().GetInt(kInterstitialSourceKey), want[1]);
  EXPECT_EQ(run.store().GetInt(kVideoSourceKey), want[2]);
  EXPECT_EQ(run.store().GetInt(kVideoSource2Key), want[3]);
  EXPECT_TRUE(a->initialized);
}

// Each position is judged by itself: in "ad|99999999999999999999|3|3|1" the first number is too
// big and the banner keeps its 1, while the other three are taken. In "ad|x|2.5||+3" the first
// three are refused and "+3" is read as 3. An answer that doesn't begin with "ad" and a bar
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, AdsResponseTest,
    ::testing::Values(ResponseCase{"moves_to_mediation_and_video", "ad|2|2|3|1", {2, 2, 3, 1}},
                      ResponseCase{"out_of_range_kept", "ad|0|5|2|2", {1, 1, 2, 2}},
                      ResponseCase{"cut_off_after_two", "ad|3|2", {3, 2, 2, 2}},
                      ResponseCase{"non_numeric_and_empty", "ad|x|2.5||+3", {1, 1, 2, 3}},
                      ResponseCase{"huge_number", "ad|99999999999999999999|3|3|1", {1, 3, 3, 1}},
                      ResponseCase{"line_end_after_number", "ad|3|3|3|2\n", {3, 3, 3, 2}},
                      ResponseCase{"not_ad", "no|3|3|3|2", {1, 1, 2, 2}},
                      ResponseCase{"no_bar", "ad 3 3 3 2", {1, 1, 2, 2}},
                      ResponseCase{"extra_elements", "ad|2|1|2|2|x|y|z||", {2, 1, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first run learns everything from the server and the second, with no address, must find it in
// the store. The number after "net" says how many names follow, here alpha and beta. Because
// keyFromServer is "yes", the server's ids take the place of the built-in ones.
TEST_F(AdsTest, TheAnswerIsKeptForTheNextRunOffline) {
  UseServer();
  sourceBody = "ad|2|2|3|1|net|2|alpha|beta|keyFromServer|yes|orvaneAppId|app-s|orvaneBanner|ban-s";
  TempDir dir;
  {
    GameRun run(dir.path());
    Ads* a = StartRun(run);
    ASSERT_TRUE(a);
    EXPECT_EQ(lastBundle, "com.kelvaro.zenvarraV6");
    EXPECT_TRUE(calls.Has("mediation.disable alpha"));
    EXPECT_TRUE(calls.Has("mediation.disable beta"));
    EXPECT_EQ(a->numOfNet, 2);
    EXPECT_EQ(BannerSdkKeys::androidAppID, "app-s");
    EXPECT_EQ(BannerSdkKeys::androidBannerKey, "ban-s");
    // The default country-code answer, "EU|0", means nobody needs asking, so consent counts as
    // given.
    EXPECT_TRUE(calls.Has("mediation.init banner consent"));
    EXPECT_TRUE(calls.Has("video.init " + std::string(kVideoKey)));
    // Writes the preferences to the directory the second run opens. The block then ends the first
    // run, so the two never have it open together.
    run.engine->prefs().Save();
  }
  calls.calls.clear();
  // Drops both addresses, so the values checked below can't come from a new request.
  UseServer(false, false);
  GameRun run(dir.path());
  Ads* a = StartRun(run);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->bannerSource, 2);
  EXPECT_EQ(a->videoSource, 3);
  EXPECT_EQ(a->videoSource2, 1);
  EXPECT_EQ(a->keyFromServer, "yes");
  EXPECT_EQ(a->orvaneBanner, "ban-s");
}

// The counterpart of the "yes" case: the ids reach the store, but the adapter is still given the
// built-in unit.
TEST_F(AdsTest, ServerIdsWithNoAreStoredButNotUsed) {
  UseServer();
  sourceBody = "ad|1|1|2|2|keyFromServer|no|orvaneAppId|a|orvaneBanner|b|orvaneInterstitial|c";
  GameRun run;
  Ads* a = StartRun(run);
  ASSERT_TRUE(a);
  EXPECT_EQ(run.store().GetString(kOrvaneBannerKey), "b");
  EXPECT_EQ(BannerSdkKeys::androidBannerKey, "banner-builtin");
  EXPECT_TRUE(calls.Has("banner.show banner-builtin"));
}

// Calls the parser directly, without a run. A count of 9 with two elements left takes both as
// names, even the word keyFromServer, which then no longer works as a key. In "ad|net" no count
// follows and "net" is no source number, so nothing is set. A negative count takes no names.
TEST_F(AdsTest, CutOffKeyWordsAndNetCountsAreIgnored) {
  const auto r = ReadAdsSources(SplitElements("ad|1|1|2|2|net|9|only|keyFromServer"));
  EXPECT_EQ(r.disabledNetworks, (std::vector<std::string>{"only", "keyFromServer"}));
  EXPECT_FALSE(r.keyFromServer);
  const auto r2 = ReadAdsSources(SplitElements("ad|net"));
  EXPECT_TRUE(r2.disabledNetworks.empty());
  EXPECT_FALSE(r2.sources[0]);
  const auto r3 = ReadAdsSources(SplitElements("ad|1|1|1|1|net|-4|a"));
  EXPECT_TRUE(r3.disabledNetworks.empty());
}

TEST_F(AdsTest, AFailedRequestKeepsTheSourcesAndLeavesTheVideoSourceAlone) {
  UseServer();
  sourceStatus = 500;
  // A well-formed answer sent with status 500, so the test fails if the body is read in spite of
  // the status.
  sourceBody = "ad|3|3|3|1";
  GameRun run;
  // Stored before StartRun makes the profile, so the controller starts out with it.
  run.store().SetInt(kVideoSourceKey, 3);
  Ads* a = StartRun(run);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->state, Ads::State::ERROR);
  EXPECT_EQ(a->bannerSource, 1);
  // Source 3 would start the video adapter, as in TheAnswerIsKeptForTheNextRunOffline; after a
  // failed request it isn't started, and ShowVideo goes to mediation although 3 is stored.
  EXPECT_FALSE(calls.Has("video.init " + std::string(kVideoKey)));
  calls.calls.clear();
  a->ShowVideo();
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"mediation.video"}));
}

TEST_F(AdsTest, BlockAllAdsLeavesOnlyRewardedVideo) {
  UseServer(false, false);
  GameRun run;
  UserData* u = run.MakeProfile();
  ASSERT_TRUE(u);
  // Has to be set between making the profile and the first frame, before the ads are set up.
  // StartRun does both in one go, so this test runs the frames itself.
  u->BlockAllAds = true;
  Ads* a = u->ads.get();
  WaitFor([&] {
    run.Frames(1);
    return a->initialized;
  });
  // An exact comparison: any call for a banner or an interstitial during set-up would show up as
  // an extra line.
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"mediation.init video no-consent", "mediation.init video no-consent"}));
  a->ShowInterstitial();
  EXPECT_EQ(calls.Count("banner."), 0);
  a->ShowVideo();
  EXPECT_TRUE(calls.Has("mediation.video"));
}

// Interstitial source 2 makes a single call to mediation. Source 1 shows the interstitial and then
// requests the next one, in that order. The log is emptied before each call, so the comparison
// sees that call's lines alone.
TEST_F(AdsTest, InterstitialPacingThroughTheSourceInUse) {
  UseServer();
  sourceBody = "ad|1|2|2|2";
  GameRun run;
  Ads* a = StartRun(run);
  ASSERT_TRUE(a);
  calls.calls.clear();
  a->ShowInterstitial();
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"mediation.interstitial"}));
  // Changed in the running controller, which shows that the source is read at each call and not
  // fixed at set-up.
  a->interstitialSource = 1;
  calls.calls.clear();
  a->ShowInterstitial();
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"banner.interstitial", "banner.request inter-builtin"}));
}

TEST_F(AdsTest, KeysNeverReachTheLog) {
  UseServer();
  // Sources 2 and 3 bring both mediation and the video adapter into use, so both keys have an
  // occasion to be logged.
  sourceBody = "ad|2|2|3|2";
  GameRun run;
  SetAdAdapterFactory(nullptr);  // the house adapters log what they use
  Ads* a = StartRun(run);
  ASSERT_TRUE(a);
  EXPECT_TRUE(run.Logged("…1b2c"));  // the last four characters, no more
  EXPECT_FALSE(run.Logged(kMediationKey));
  // The beginning is searched for too, because a shortened key would get past the search for the
  // whole one.
  EXPECT_FALSE(run.Logged(std::string(kMediationKey).substr(0, 8)));
  EXPECT_FALSE(run.Logged(kVideoKey));
  EXPECT_FALSE(run.Logged(std::string(kVideoKey).substr(0, 8)));
}

TEST_F(AdsTest, PlainHttpOnlyToThisMachine) {
  struct Case {
    const char* url;
    bool usable;
  };
  for (const Case& c : {Case{"https://ads.example.org/slots/sourceads.php", true}, Case{"ads.example.org/x", true},
                        Case{"http://127.0.0.1:8470/slots/sourceads.php", true}, Case{"http://localhost/x", true},
                        Case{"http://[::1]:80/x", true}, Case{"http://ads.example.org/x", false},
                        Case{"http://127.0.0.1.example.org/x", false}, Case{"ftp://127.0.0.1/x", false},
                        Case{"http://127.0.0.1:80@ads.example.org/x", false},
                        Case{"http://localhost@ads.example.org/x", false}, Case{"http://127.0.0.9/x", true},
                        Case{"http://127.0.0.256/x", false}, Case{"not a url at all", false}}) {
    EXPECT_EQ(UsableServiceUrl(c.url), c.usable) << c.url;
  }
}

// ---- the consent question ----

struct ConsentCase {
  const char* name;
  const char* body;
  // Zero stands for an ordinary success, as in the fixture.
  int status;
  bool panel;       // the panel is shown
  bool stored;      // "AgreeBool" = 1 is stored
  bool consent;     // AgreeBool after the question is settled
};

class ConsentTest : public AdsTest, public ::testing::WithParamInterface<ConsentCase> {};

// The part after the bar decides: 1 asks, also with a line end behind it, while 0 or nothing
// stores consent without asking. An answer with no bar, or an error status, neither asks nor
// stores; the ads then start without consent.
TEST_P(ConsentTest, AnswersOfTheCountryCodeEndpoint) {
  UseServer(false, true);
  consentBody = GetParam().body;
  consentStatus = GetParam().status;
  GameRun run;
  Ads* a = StartRun(run);
  ASSERT_TRUE(a);
  EXPECT_EQ(consentRequests.load(), 1);
  EXPECT_EQ(ConsentPanelShown(), GetParam().panel);
  // The open panel is what holds the ads back; in every other case they start.
  EXPECT_EQ(a->initialized, !GetParam().panel);
  EXPECT_EQ(run.store().HasKey(kAgreeBoolKey), GetParam().stored);
  EXPECT_EQ(Consent::AgreeBool, GetParam().consent);
  // With the panel up nothing has been initialized yet, so there is no line to look for.
  if (!GetParam().panel) {
    EXPECT_TRUE(calls.Has(std::string("mediation.init video ") + (GetParam().consent ? "consent" : "no-consent")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentTest,
    ::testing::Values(ConsentCase{"must_ask", "EU|1", 0, true, false, false},
                      ConsentCase{"need_not_ask", "US|0", 0, false, true, true},
                      ConsentCase{"server_error", "EU|1", 503, false, false, false},
                      ConsentCase{"no_bar", "EU", 0, false, false, false},
                      ConsentCase{"cut_off", "EU|", 0, false, true, true},
                      ConsentCase{"line_end", "EU|1\r\n", 0, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Refusing is not final: the text changes and turns yellow, the ads stay off and nothing is
// stored, so Agree can still be chosen on the same panel.
TEST_F(AdsTest, AgreeStoresConsentAndLetsAdsStartDisagreeKeepsThePanel) {
  UseServer(false, true);
  consentBody = "EU|1";
  TempDir dir;
  {
    GameRun run(dir.path());
    Ads* a = StartRun(run);
    ASSERT_TRUE(a);
    Consent* c = GameObject::FindWithTag("Player")->GetComponent<Consent>();
    c->DisAgree();
    // Gives the controller a few frames in which it could wrongly start.
    run.Frames(5);
    EXPECT_FALSE(a->initialized);
    EXPECT_EQ(c->changeText, kConsentRefusedText);
    EXPECT_TRUE(c->changeTextYellow);
    EXPECT_FALSE(run.store().HasKey(kAgreeBoolKey));
    c->Agree();
    // Agree doesn't start the ads at once; the controller picks the answer up in a later frame.
    WaitFor([&] {
      run.Frames(1);
      return a->initialized;
    });
    EXPECT_TRUE(a->initialized);
    EXPECT_TRUE(run.Logged("AgreeBool=True"));
    EXPECT_EQ(run.store().GetInt(kAgreeBoolKey), 1);
    EXPECT_TRUE(calls.Has("mediation.init video consent"));
    run.engine->prefs().Save();
  }
  // The next run asks nobody.
  GameRun run(dir.path());
  Ads* a = StartRun(run);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->initialized);
  // The count still stands at 1 from the first run, so the stored consent was enough.
  EXPECT_EQ(consentRequests.load(), 1);
}

// The first run gets an error, so no answer is stored. The same directory is opened again once the
// server answers properly, and the count of 2 shows the second request.
TEST_F(AdsTest, AFailedQuestionIsAskedAgainNextRun) {
  UseServer(false, true);
  consentStatus = 500;
  TempDir dir;
  {
    GameRun run(dir.path());
    ASSERT_TRUE(StartRun(run));
    run.engine->prefs().Save();
  }
  consentStatus = 0;
  consentBody = "EU|1";
  GameRun run(dir.path());
  ASSERT_TRUE(StartRun(run));
  EXPECT_EQ(consentRequests.load(), 2);
  EXPECT_TRUE(ConsentPanelShown());
}

// ---- the house ads ----

TEST_F(AdsTest, TheRewardedPanelGrantsOnlyWhenTheCountdownHasRunOut) {
  UseServer(false, false);
  // Without a factory the house adapters are used, which draw their own panels through
  // HouseAdLayer. This has to come before StartRun, where the adapters are made.
  SetAdAdapterFactory(nullptr);
  GameRun run;
  Ads* a = StartRun(run);
  ASSERT_TRUE(a);
  HouseAdLayer* layer = GameObject::FindWithTag("Player")->GetComponent<HouseAdLayer>();
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->bannerSource, "banner network");
  int rewards = 0;
  a->ShowVideo([&] { ++rewards; });
  EXPECT_EQ(layer->rewardedSource, "mediation network");
  // Turns seconds into frames; before any time has passed deltaTime may be 0, which can't be
  // divided by, so a sixtieth of a second stands in.
  const float step = run.engine->time().deltaTime > 0 ? run.engine->time().deltaTime : 1.0f / 60;
  GameObject* sound = GameObject::Find("HouseAdSound");
  ASSERT_TRUE(sound && sound->GetComponent<AudioSource>());
  AudioSource* speaker = sound->GetComponent<AudioSource>();
  // The last three seconds tick: three short sounds, nothing before them.
  int ticks = 0;
  bool was = false;
  // Stops half a second short of the end, after the last tick and before the reward.
  for (int i = 0, n = static_cast<int>((kRewardedSeconds - 0.5f) / step); i < n; ++i) {
    run.Frames(1);
    const bool now = speaker->IsPlaying();
    // Counts the moments when sound begins, so a tick that lasts several frames counts once.
    ticks += now && !was;
    was = now;
  }
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(speaker->IsPlaying());
  // One more second carries the countdown about half a second past its end, where the reward must
  // come exactly once.
  run.Frames(static_cast<int>(1.0f / step));
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(speaker->IsPlaying());  // the reward's chime
  layer->CloseRewarded();
  // Skipped early: no reward.
  a->ShowVideo([&] { ++rewards; });
  run.Frames(10);
  layer->CloseRewarded();
  // Runs past the full length after the early close: a countdown still going behind the closed
  // panel would raise rewards to 2.
  run.Frames(static_cast<int>(kRewardedSeconds / step) + 5);
  EXPECT_EQ(rewards, 1);

  a->ShowInterstitial();
  EXPECT_EQ(layer->interstitialSource, "banner network");
  layer->CloseInterstitial();
  EXPECT_FALSE(layer->OverlayOpen());
}

// ---- app-use reports ----

TEST_F(AdsTest, OneConnectAndOneActivationPerStartAndPerResume) {
  UseServer(false, false);
  TempDir dir;
  GameRun run(dir.path());
  ASSERT_TRUE(StartRun(run));
  // Reads the report file afresh at each call. The kinds are sorted, so the comparison doesn't
  // depend on which of the two reports is written first.
  auto lines = [&] {
    std::vector<std::string> kinds;
    std::ifstream in(dir.path() / kAppEventsFile);
    for (std::string l; std::getline(in, l);) {
      // Parsing without exceptions turns a broken line into a value that is no object, so the test
      // fails with a message instead of being thrown out of.
      auto j = nlohmann::json::parse(l, nullptr, false);
      EXPECT_TRUE(j.is_object() && j["time"].is_number());
      kinds.push_back(j.is_object() ? j.value("kind", "") : "");
    }
    std::sort(kinds.begin(), kinds.end());
    return kinds;
  };
  EXPECT_EQ(lines(), (std::vector<std::string>{"activation", "connect"}));
  run.engine->Pause(true);
  run.Frames(3);
  // Pausing by itself writes nothing; the second pair of reports comes with the resume.
  EXPECT_EQ(lines().size(), 2u);
  run.engine->Pause(false);
  run.Frames(3);
  EXPECT_EQ(lines(), (std::vector<std::string>{"activation", "activation", "connect", "connect"}));
}

}  // namespace
}  // namespace zen::test
