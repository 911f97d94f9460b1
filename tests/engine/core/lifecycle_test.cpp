// Object lifecycle, frame order, look-ups, destruction and scene loads.
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "tests/engine/test_support.h"

namespace zen::test {
namespace {

// The callback fills in the journal and id before Awake runs, which is why even the first line a
// probe logs carries its id. The probe keeps a bare pointer to the journal, so the journal must
// outlive it.
Probe* MakeProbe(Journal& j, const std::string& id, GameObject* parent = nullptr) {
  GameObject* g = GameObject::Create(id, parent);
  return g->AddComponentWith<Probe>([&](Probe& p) {
    p.journal = &j;
    p.id = id;
  });
}

TEST(Lifecycle, CallbacksRunInFrameOrder) {
  Journal j;  // outlives the engine, which still calls back on teardown
  Engine engine(QuietOptions());
  MakeProbe(j, "a");
  MakeProbe(j, "b");
  // Awake and OnEnable have already run by the time MakeProbe returns, with no Step needed. They
  // come in pairs, object by object.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  j.Clear();
  engine.Step();
  // From here the order is by phase: all Starts, then all Updates, and so on, with objects in
  // creation order inside each phase.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate", "a.OnGUI", "b.OnGUI"}));
  j.Clear();
  engine.Step();
  // Start runs once per object, so the second frame opens with an Update.
  EXPECT_EQ(j.lines.front(), "a.Update");
}

TEST(Lifecycle, ObjectsMadeDuringStartStartInTheSameFrame) {
  Journal j;  // outlives the engine, which still calls back on teardown
  Engine engine(QuietOptions());
  Probe* a = MakeProbe(j, "a");
  // The child is created while the Start pass is already under way, so that pass has to pick up
  // objects added to it.
  a->onStart = [&](Probe&) { MakeProbe(j, "child-of-start"); };
  engine.Step();
  auto& l = j.lines;
  // Gives the index of a line in the journal, or the journal's size when the line is absent, which
  // is higher than any real index.
  auto pos = [&](const std::string& s) { return std::find(l.begin(), l.end(), s) - l.begin(); };
  EXPECT_LT(pos("child-of-start.Start"), pos("a.Update"));
  EXPECT_LT(pos("child-of-start.Start"), static_cast<long>(l.size()));
  EXPECT_LT(pos("a.Update"), pos("child-of-start.Update"));
}

TEST(Lifecycle, ObjectsMadeDuringUpdateStartNextFrameBeforeTheirFirstUpdate) {
  Journal j;  // outlives the engine, which still calls back on teardown
  Engine engine(QuietOptions());
  Probe* a = MakeProbe(j, "a");
  bool made = false;
  a->onUpdate = [&](Probe&) {
    // Without the flag each Update of a would add another "late" object.
    if (!made) MakeProbe(j, "late");
    made = true;
  };
  engine.Step();
  // Awake belongs to the moment of creation, so it is logged in this frame, while Start and Update
  // wait for the next one.
  EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), "late.Awake"), j.lines.end());
  EXPECT_EQ(std::find(j.lines.begin(), j.lines.end(), "late.Update"), j.lines.end());
  EXPECT_EQ(std::find(j.lines.begin(), j.lines.end(), "late.Start"), j.lines.end());
  j.Clear();
  engine.Step();
  // The pending Start comes before everything else in the frame, a.Update included.
  EXPECT_EQ(j.lines[0], "late.Start");
  EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), "late.Update"), j.lines.end());
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndSafeDuringIteration) {
  Journal j;  // outlives the engine, which still calls back on teardown
  Engine engine(QuietOptions());
  Probe* a = MakeProbe(j, "a");
  Probe* b = MakeProbe(j, "b");
  Probe* c = MakeProbe(j, "c");
  engine.Step();
  // Refs are used because the bare pointers b and c dangle once the objects are gone. A Ref can
  // still be asked and then reads as false.
  Ref<GameObject> bObj(b->gameObject);
  Ref<Probe> cRef(c);
  // a destroys b (deferred) and c (at once) while the update loop runs.
  a->onUpdate = [&](Probe&) {
    if (bObj) Destroy(bObj.get());
    // By now b is only marked, but c is taken out of the world in the middle of the Update pass,
    // before its own turn has come.
    if (cRef) DestroyImmediate(cRef->gameObject);
  };
  // The first frame logged c.Update too. Clearing the journal leaves only the second frame for the
  // checks below.
  j.Clear();
  engine.Step();
  EXPECT_FALSE(bObj);
  EXPECT_FALSE(cRef);
  auto has = [&](const std::string& s) { return std::find(j.lines.begin(), j.lines.end(), s) != j.lines.end(); };
  EXPECT_TRUE(has("b.Update"));       // still this frame
  EXPECT_TRUE(has("b.LateUpdate"));
  EXPECT_TRUE(has("b.OnDestroy"));
  EXPECT_FALSE(has("c.Update"));      // gone at once
  EXPECT_TRUE(has("c.OnDisable"));
  // Three objects less b and c leaves a alone.
  EXPECT_EQ(engine.world().ObjectCount(), 1u);
}

TEST(Lifecycle, DestroyingAParentTakesItsChildrenAndDelayedDestroyWaits) {
  Journal j;  // outlives the engine, which still calls back on teardown
  Engine engine(QuietOptions());
  Probe* parent = MakeProbe(j, "p");
  Probe* child = MakeProbe(j, "c", parent->gameObject);
  // Only the parent is destroyed by name, so this Ref shows whether the child went with it.
  Ref<Probe> childRef(child);
  GameObject* timed = GameObject::Create("timed");
  Ref<GameObject> timedRef(timed);
  // At 60 frames a second, 0.5 s is 30 frames: one step below, 28 in the loop and a last one that
  // reaches the deadline.
  Destroy(timed, 0.5f);
  Destroy(parent->gameObject);
  engine.Step();
  EXPECT_FALSE(childRef);
  for (int i = 0; i < 28; ++i) engine.Step();  // 29 frames: 0.483 s
  EXPECT_TRUE(timedRef);
  engine.Step();  // 0.5 s
  EXPECT_FALSE(timedRef);
}

TEST(Lifecycle, ActiveFlagsGovernCallbacksAndLookups) {
  Journal j;  // outlives the engine, which still calls back on teardown
  Engine engine(QuietOptions());
  GameObject* root = GameObject::Create("root");
  // The parent is switched off first, so the probe is created under an inactive hierarchy and its
  // callbacks are held back.
  root->SetActive(false);
  Probe* p = MakeProbe(j, "p", root);
  EXPECT_TRUE(j.lines.empty());  // Awake waits until the object is active
  // Find passes over objects that are not active in the hierarchy, even if their own flag is on.
  EXPECT_EQ(GameObject::Find("p"), nullptr);
  engine.Step();
  EXPECT_TRUE(j.lines.empty());
  // The callbacks held back since creation run inside this call, without waiting for a frame.
  root->SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  EXPECT_EQ(GameObject::Find("p"), p->gameObject);
  // A slash in the name makes Find follow a path from parent to child.
  EXPECT_EQ(GameObject::Find("root/p"), p->gameObject);
  EXPECT_EQ(root->FindChild("p"), p->gameObject);
  j.Clear();
  root->SetActive(false);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"p.OnDisable"}));
  // ActiveSelf is the object's own flag, which nobody touched. ActiveInHierarchy also needs every
  // parent to be on, so switching off the root turns it false here.
  EXPECT_FALSE(p->gameObject->ActiveInHierarchy());
  EXPECT_TRUE(p->gameObject->ActiveSelf());
  EXPECT_EQ(root->FindChild("p"), p->gameObject);  // child look-up sees inactive ones
}

TEST(Lifecycle, FindByTagAndType) {
  Journal j;  // outlives the engine, which still calls back on teardown
  Engine engine(QuietOptions());
  GameObject* a = GameObject::Create("a");
  a->tag = "Player";
  GameObject* b = GameObject::Create("b");
  b->tag = "Player";
  // b has the same tag but is inactive, so the tag look-ups below must return a alone.
  b->SetActive(false);
  Probe* p = MakeProbe(j, "p");
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(FindObjectOfType<Probe>(), p);
  EXPECT_EQ(GameObject::FindWithTag("player"), nullptr);  // tags are case-sensitive
}

TEST(Lifecycle, InstantiateNamesTheCloneAndRunsAwakeAfterTheBuilder) {
  Journal j;  // outlives the engine, which still calls back on teardown
  Engine engine(QuietOptions());
  // The builder runs inside Instantiate on the new object. Awake waits until it returns, so it may
  // add components, set their fields and create children in any order.
  Template t{"UserData", [&](GameObject& g) {
               g.tag = "Player";
               auto* p = g.AddComponent<Probe>();
               // Fields set here are in place when Awake runs.
               p->journal = &j;
               p->id = "clone";
               GameObject::Create("CoinInfo", &g);
             }};
  GameObject* g = Instantiate(t, {1, 2, 3});
  EXPECT_EQ(g->name, "UserData(Clone)");
  EXPECT_EQ(g->transform.Position(), (Vec3{1, 2, 3}));
  // The lines carry the id "clone" and reached the journal, so both fields were set before Awake
  // ran.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"clone.Awake", "clone.OnEnable"}));
  ASSERT_NE(g->FindChild("CoinInfo"), nullptr);
  EXPECT_EQ(GameObject::Find("UserData(Clone)"), g);
}

TEST(Lifecycle, SceneLoadKeepsPersistentObjectsAndStopsTheRest) {
  Journal j;  // outlives the engine, which still calls back on teardown
  Engine engine(QuietOptions());
  engine.scenes().Register("one", [&](Scene&) { MakeProbe(j, "one"); });
  engine.scenes().Register("two", [&](Scene&) { MakeProbe(j, "two"); });
  ASSERT_TRUE(engine.LoadSceneNow("one"));
  Probe* keeper = MakeProbe(j, "keeper");
  // The child is not marked persistent itself. It must survive because its parent is.
  GameObject::Create("keeper-child", keeper->gameObject);
  DontDestroyOnLoad(keeper->gameObject);
  engine.Step();
  j.Clear();
  SceneManager::LoadScene("two");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "one");  // loads at the next frame
  // This one step destroys scene "one", builds "two" and runs the Start of the new objects, all in
  // the same frame.
  engine.Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "two");
  auto has = [&](const std::string& s) { return std::find(j.lines.begin(), j.lines.end(), s) != j.lines.end(); };
  EXPECT_TRUE(has("one.OnDestroy"));
  EXPECT_TRUE(has("two.Awake"));
  EXPECT_TRUE(has("two.Start"));
  EXPECT_TRUE(has("keeper.Update"));
  EXPECT_FALSE(has("keeper.OnDestroy"));
  EXPECT_NE(GameObject::Find("keeper/keeper-child"), nullptr);
  EXPECT_EQ(GameObject::Find("one"), nullptr);
}

// Makes one more of itself when destroyed: a scene change must still end.
struct Respawner : Behaviour {
  // A shared counter owned by the test. Each Respawner hands the pointer on to the next, so the
  // integer must outlive the engine.
  int* made = nullptr;
  void OnDestroy() override {
    ++*made;
    GameObject::Create("again")->AddComponentWith<Respawner>([&](Respawner& r) { r.made = made; });
  }
};

TEST(Lifecycle, ASceneLoadEndsWhenOnDestroyKeepsMakingObjects) {
  // Declared before the engine, because OnDestroy still writes to it during shut-down.
  int made = 0;
  Engine engine(QuietOptions());
  engine.log().StartCapture();
  engine.scenes().Register("one", [&](Scene&) {
    GameObject::Create("first")->AddComponentWith<Respawner>([&](Respawner& r) { r.made = &made; });
  });
  engine.scenes().Register("two", [](Scene&) { GameObject::Create("calm"); });
  ASSERT_TRUE(engine.LoadSceneNow("one"));
  engine.Step();
  ASSERT_TRUE(engine.LoadSceneNow("two"));
  // Each teardown round destroys one Respawner, which makes the next, so the counter equals the
  // number of rounds allowed before the load goes on regardless.
  EXPECT_EQ(made, World::kTeardownRounds);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "two");
  // The object made in the last round must not leak into the new scene either.
  EXPECT_EQ(GameObject::Find("again"), nullptr);
  EXPECT_NE(GameObject::Find("calm"), nullptr);
  EXPECT_TRUE(engine.log().Contains("Loading \"two\": objects were still being made by OnDestroy"));
  engine.Step();
  // Shut-down is bounded the same way.
  engine.scenes().RequestLoad("one", "");
  engine.Step();
  // Scene "one" is loaded again with a fresh Respawner. The reset makes the counter cover only the
  // rounds run by Quit.
  made = 0;
  engine.Quit();
  EXPECT_EQ(made, World::kTeardownRounds);
  EXPECT_TRUE(engine.log().Contains("Shut-down: objects were still being made by OnDestroy"));
}

TEST(Lifecycle, UnknownSceneLeavesTheCurrentOneRunning) {
  Engine engine(QuietOptions());
  engine.log().StartCapture();
  engine.scenes().Register("one", [](Scene&) { GameObject::Create("thing"); });
  engine.LoadSceneNow("one");
  // The request is accepted here and turned down in the next step. The name has to be checked
  // before teardown starts, or "thing" would already be gone.
  SceneManager::LoadScene("nowhere");
  engine.Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "one");
  EXPECT_NE(GameObject::Find("thing"), nullptr);
  ASSERT_FALSE(engine.log().Captured().empty());
  EXPECT_EQ(engine.log().Captured().back().level, LogLevel::Error);
  EXPECT_TRUE(engine.log().Contains("\"nowhere\" is not in the build"));
}

TEST(Lifecycle, PauseResumeAndQuitReachEveryBehaviourPersistentOnesIncluded) {
  // Declared outside the block, so the lines logged by Quit and by the engine's destructor can be
  // read once the engine is gone.
  Journal j;
  {
    Engine engine(QuietOptions());
    engine.scenes().Register("one", [&](Scene&) { MakeProbe(j, "scene"); });
    engine.LoadSceneNow("one");
    Probe* keeper = MakeProbe(j, "keeper");
    DontDestroyOnLoad(keeper->gameObject);
    engine.Step();
    j.Clear();
    engine.Pause(true);
    engine.Pause(false);
    engine.Quit();
    engine.Step();  // no frames after quit
  }
  // Exact counts catch repeats as well as gaps: OnDestroy must not run once in Quit and again when
  // the engine is destroyed.
  auto count = [&](const std::string& s) { return std::count(j.lines.begin(), j.lines.end(), s); };
  for (const std::string id : {"scene", "keeper"}) {
    EXPECT_EQ(count(id + ".Pause"), 1) << id;
    EXPECT_EQ(count(id + ".Resume"), 1) << id;
    EXPECT_EQ(count(id + ".Quit"), 1) << id;
    EXPECT_EQ(count(id + ".OnDestroy"), 1) << id;
    // The journal was cleared after the only live frame, so a single Update here would mean that
    // the step after Quit ran a frame.
    EXPECT_EQ(count(id + ".Update"), 0) << id;
  }
}

TEST(Lifecycle, RefsReadAsMissingAfterDestruction) {
  Engine engine(QuietOptions());
  GameObject* g = GameObject::Create("x");
  Ref<GameObject> r(g);
  Ref<Transform> none;
  EXPECT_TRUE(r);
  // From here g dangles and must not be touched; only the Ref may be asked.
  DestroyImmediate(g);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.get(), nullptr);
}

TEST(LifecycleDeathTest, UsingADestroyedRefOrAnotherWorldsObjectStopsWithAClearMessage) {
  // This style runs the test binary afresh for each death check instead of only forking, which
  // matters when other threads may exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Engine engine(QuietOptions());
        Ref<GameObject> ref(GameObject::Create("gone"));
        DestroyImmediate(ref.get());
        ref->SetActive(false);
      },
      "Ref used after its object was destroyed");
  // The inner engine is created last and is the current one, so the object from the outer engine
  // does not belong to the world that Destroy acts on.
  EXPECT_DEATH(
      {
        Engine outer(QuietOptions());
        GameObject* foreign = GameObject::Create("outer");
        Engine inner(QuietOptions());
        Destroy(foreign);
      },
      "another engine's world");
}

TEST(Lifecycle, TransformHierarchyKeepsWorldPoseWhenReparented) {
  Engine engine(QuietOptions());
  GameObject* parent = GameObject::Create("parent");
  parent->transform.localPosition = {10, 0, 0};
  parent->transform.localScale = {2, 2, 2};
  parent->transform.SetEulerAngles({0, 0, 90});
  GameObject* child = GameObject::Create("child");
  child->transform.localPosition = {1, 1, 0};
  // Reparenting keeps the world position (1, 1, 0), so the local one has to change: the offset
  // from the parent is (-9, 1, 0), turned back by 90 degrees (1, 9, 0), and halved (0.5, 4.5, 0).
  child->transform.SetParent(&parent->transform);
  Vec3 p = child->transform.Position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  // Traced through the parent: scaled to (2, 0, 0), turned to (0, 2, 0), then moved by (10, 0, 0)
  // to (10, 2, 0).
  child->transform.localPosition = {1, 0, 0};  // local x is world y, doubled
  p = child->transform.Position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
}

}  // namespace
}  // namespace zen::test
