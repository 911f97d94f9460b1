/*
 * Owns objects through their scenes and drives behaviours from Awake to OnDestroy. An attached
 * behaviour enters the registry, is awoken at once or when the build scope closes, waits in a
 * queue for Start, and then takes part in the update and GUI passes. Callbacks may create or
 * destroy things at any point, so the code loops by index, holds Refs across calls and sets its
 * flags before calling out. Removed entries leave null slots, which Compact closes once no
 * behaviour pass is running.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace zen {

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  // Null slots are left behind by moved or destroyed objects until Compact closes them.
  for (auto& o : objects_)
    if (o && !o->Destroying() && !o->transform.Parent()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::Objects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && !o->Destroying()) out.push_back(o.get());
  return out;
}

World::World() {
  // Ids count up from 1, so the persistent scene gets 1 and the first active scene, still unnamed,
  // gets 2.
  persistent_.reset(NewScene("DontDestroyOnLoad", true));
  active_.reset(NewScene("", false));
}

World::~World() { Clear(); }

World& World::Get() { return Engine::Get().world(); }

World& World::Of(const GameObject& object) {
  World& w = Get();
  ZEN_ASSERT(w.Owns(object), "an object of another engine's world");
  return w;
}

bool World::Owns(const GameObject& object) const {
  return object.scene_ == active_.get() || object.scene_ == persistent_.get();
}

// Returns a raw pointer that the caller must put into a unique_ptr at once.
Scene* World::NewScene(std::string name, bool persistent) {
  auto* s = new Scene();
  s->name_ = std::move(name);
  s->persistent_ = persistent;
  s->id_ = nextSceneId_++;
  return s;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  Scene& scene = parent && parent->scene_ ? *parent->scene_ : *active_;
  auto obj = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = obj.get();
  // The scene and slot must be set before SetParent, which ends in World::Of and asserts that this
  // world owns the object. The index is the size before the push, so it names the slot about to be
  // filled.
  raw->scene_ = &scene;
  raw->sceneIndex_ = scene.objects_.size();
  scene.objects_.push_back(std::move(obj));
  if (parent) raw->transform.SetParent(&parent->transform, false);
  return raw;
}

void World::MoveToScene(GameObject& root, Scene& to) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  // Ownership moves slot by slot and leaves nulls in the old scene, so the indices of the objects
  // that stay there remain valid. Objects already in the target scene are skipped.
  for (GameObject* g : subtree) {
    Scene* from = g->scene_;
    if (from == &to) continue;
    std::unique_ptr<GameObject> owned = std::move(from->objects_[g->sceneIndex_]);
    g->scene_ = &to;
    g->sceneIndex_ = to.objects_.size();
    to.objects_.push_back(std::move(owned));
  }
}

void World::OnReparented(WorldKey, GameObject& g) {
  Transform* p = g.transform.Parent();
  // An object detached to the root has no parent here and stays in its present scene, so a former
  // child of a persistent object remains persistent.
  if (p && p->gameObject().scene_ != g.scene_) MoveToScene(g, *p->gameObject().scene_);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->Alive()) return;
  // The whole tree moves from its root, because a kept child under a parent in the active scene
  // would be destroyed with that parent.
  GameObject& root = object->transform.Root().gameObject();
  MoveToScene(root, *persistent_);
}

// Lists parents before their children; DestroyImmediate relies on this order when it walks the
// list backwards.
void World::CollectSubtree(GameObject& g, std::vector<GameObject*>& out) const {
  out.push_back(&g);
  for (size_t i = 0; i < g.transform.Children().size(); ++i)
    CollectSubtree(g.transform.Children()[i]->gameObject(), out);
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  for (Scene* s : {active_.get(), persistent_.get()}) {
    // The index and the size read anew on each step let fn create objects: a push may reallocate
    // the vector, and objects added to the scene being walked are visited too.
    for (size_t i = 0; i < s->objects_.size(); ++i) {
      GameObject* g = s->objects_[i].get();
      if (g && !g->destroying_) fn(*g);
    }
  }
}

GameObject* World::Find(std::string_view nameOrPath) const {
  std::string_view first = nameOrPath, rest;
  bool path = false;
  if (size_t slash = nameOrPath.find('/'); slash != std::string_view::npos) {
    path = true;
    first = nameOrPath.substr(0, slash);
    rest = nameOrPath.substr(slash + 1);
  }
  GameObject* found = nullptr;
  // The first name may match an active object at any depth, not just a root. If that object lacks
  // the rest of the path, the walk goes on to the next namesake. ForEachObject cannot stop early,
  // so found turns the remaining calls into no-ops.
  ForEachObject([&](GameObject& g) {
    if (found || g.name != first || !g.ActiveInHierarchy()) return;
    if (!path) {
      found = &g;
      return;
    }
    if (Transform* t = g.transform.Find(rest); t && t->gameObject().ActiveInHierarchy()) found = &t->gameObject();
  });
  return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& g) {
    // The active scene is walked first, so its match wins over one in the persistent scene.
    if (!found && g.tag == tag && g.ActiveInHierarchy()) found = &g;
  });
  return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& g) {
    if (g.tag == tag && g.ActiveInHierarchy()) out.push_back(&g);
  });
  return out;
}

// --- lifecycle --------------------------------------------------------------

void World::OnAttached(WorldKey, Component& c) {
  c.OnAttached();
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  b->registered_ = true;
  // The index lets Unregister clear the slot without a search; Compact rewrites it when entries
  // shift.
  b->registryIndex_ = static_cast<int64_t>(behaviours_.size());
  behaviours_.push_back(b);
  if (buildDepth_ > 0) {
    buildQueue_.emplace_back(b);
    return;
  }
  if (c.gameObject->ActiveInHierarchy()) {
    // Awake may destroy the behaviour, so the Ref is checked before OnEnable. On an inactive
    // object neither runs here; OnActiveChanged awakens it later.
    Ref<Behaviour> ref(b);
    Awaken(*b);
    if (ref) NotifyEnable(*b);
  }
}

void World::EndBuild() {
  if (buildDepth_ == 0) return;
  if (--buildDepth_ > 0) return;
  // The depth is already zero and the queue is moved out, so a build opened inside Awake fills a
  // fresh queue and closes by itself. Each behaviour gets Awake and then OnEnable before the next
  // one in the queue is handled.
  auto queue = std::move(buildQueue_);
  buildQueue_.clear();
  for (auto& ref : queue) {
    Behaviour* b = ref.get();
    if (!b || !b->gameObject->ActiveInHierarchy() || b->gameObject->destroying_) continue;
    if (!b->awoken_) Awaken(*b);
    if (ref) NotifyEnable(*b);
  }
}

void World::Awaken(Behaviour& b) {
  if (b.awoken_) return;
  // All bookkeeping comes before Awake, which may destroy b or lead back here; the flag then stops
  // a second Awake.
  b.awoken_ = true;
  if (!b.pendingStart_) {
    b.pendingStart_ = true;
    pendingStart_.emplace_back(&b);
  }
  b.Awake();
}

void World::NotifyEnable(Behaviour& b) {
  // OnEnable needs an awoken, enabled behaviour on an active object. enableNotified_ pairs it with
  // OnDisable: repeated calls do nothing, and NotifyDisable stays silent unless OnEnable was sent.
  if (b.enableNotified_ || !b.enabled_ || !b.awoken_ || !b.gameObject->ActiveInHierarchy()) return;
  b.enableNotified_ = true;
  b.OnEnable();
}

void World::NotifyDisable(Behaviour& b) {
  if (!b.enableNotified_) return;
  b.enableNotified_ = false;
  b.OnDisable();
}

void World::OnEnabledChanged(WorldKey, Behaviour& b) {
  if (buildDepth_ > 0 && !b.awoken_) return;  // the build queue takes care of it
  if (b.enabled_)
    NotifyEnable(b);
  else
    NotifyDisable(b);
}

void World::OnActiveChanged(WorldKey, GameObject& g, bool nowActive) {
  // Every object below g whose own flag is set changes state with it.
  std::vector<GameObject*> changed;
  // A child whose own flag is off was inactive before and stays so, so the walk skips it with
  // everything below it.
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    changed.push_back(&o);
    for (Transform* c : o.transform.Children())
      if (c->gameObject().activeSelf_) walk(c->gameObject());
  };
  walk(g);
  // The components are collected as Refs before any callback runs, since a callback may destroy
  // some of them or change the hierarchy.
  std::vector<Ref<Component>> comps;
  for (GameObject* o : changed)
    for (auto& c : o->components_) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c || c->gameObject->destroying_) continue;
    c->OnActiveChanged(nowActive);
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || !ref) continue;
    if (nowActive) {
      // An earlier callback in this loop may have switched the object off again.
      if (!c->gameObject->ActiveInHierarchy()) continue;
      if (!b->awoken_) {
        if (buildDepth_ > 0) continue;  // awoken when the build closes
        Awaken(*b);
      }
      if (ref) NotifyEnable(*b);
    } else {
      NotifyDisable(*b);
      if (ref) b->StopAllRoutines();
    }
  }
}

void World::Unregister(WorldKey, Behaviour& b) {
  if (!b.registered_) return;
  b.registered_ = false;
  // The slot is cleared rather than erased, so a running pass keeps its positions. The checks
  // ensure that the slot still holds this behaviour.
  if (b.registryIndex_ >= 0 && static_cast<size_t>(b.registryIndex_) < behaviours_.size() &&
      behaviours_[b.registryIndex_] == &b)
    behaviours_[b.registryIndex_] = nullptr;
}

void World::RunStart() {
  ++iterating_;
  std::vector<Ref<Behaviour>> keep;
  // Taking the queue out lets Awake calls made during Start append to pendingStart_ without
  // disturbing this loop. Behaviours that are inactive or disabled go to keep and are tried again
  // on the next RunStart.
  std::vector<Ref<Behaviour>> batch = std::move(pendingStart_);
  pendingStart_.clear();
  while (!batch.empty()) {
    for (auto& ref : batch) {
      Behaviour* b = ref.get();
      if (!b || b->started_) continue;
      if (!b->IsActiveAndEnabled()) {
        keep.push_back(ref);
        continue;
      }
      b->started_ = true;
      b->pendingStart_ = false;
      b->Start();
    }
    // Objects made during Start also start in this frame.
    batch = std::move(pendingStart_);
    pendingStart_.clear();
  }
  pendingStart_ = std::move(keep);
  --iterating_;
}

void World::RunUpdate() {
  ++iterating_;
  // The count is fixed up front, so behaviours added during the pass wait for the next one.
  // Raising iterating_ holds Compact back, which would otherwise shift entries under the index.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->IsActiveAndEnabled()) b->Update();
  }
  --iterating_;
}

void World::RunLateUpdate() {
  ++iterating_;
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->IsActiveAndEnabled()) b->LateUpdate();
  }
  --iterating_;
}

void World::RunGui() {
  ++iterating_;
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->started_ || !b->IsActiveAndEnabled()) continue;
    if (beforeGui) beforeGui(*b);
    // OnGUI may destroy its own behaviour, and afterGui must not receive a dead one.
    Ref<Behaviour> alive(b);
    b->OnGUI();
    if (afterGui && alive) afterGui(*b);
  }
  --iterating_;
}

// Visits registered behaviours whether or not they are awoken, started or active; callers must
// filter for themselves.
void World::ForEachBehaviour(const std::function<void(Behaviour&)>& fn) {
  ++iterating_;
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b) fn(*b);
  }
  --iterating_;
}

// --- destruction ------------------------------------------------------------

namespace {
const GameObject* OwnerOf(const Object* object) {
  if (auto* g = dynamic_cast<const GameObject*>(object)) return g;
  if (auto* c = dynamic_cast<const Component*>(object)) return c->gameObject;
  return nullptr;
}
}  // namespace

void World::Destroy(Object* object, float delaySeconds, double now) {
  if (!object || !object->Alive()) return;
  if (const GameObject* g = OwnerOf(object)) ZEN_ASSERT(Owns(*g), "destroying an object of another engine's world");
  if (auto* g = dynamic_cast<GameObject*>(object)) g->pendingDestroy_ = true;
  // A negative delay counts as zero: at now = 10, a delay of -2 gives 10 and a delay of 0.5 gives
  // 10.5. ProcessDestroys does the work.
  pendingDestroy_.push_back({Ref<Object>(object), now + std::max(0.0f, delaySeconds)});
}

void World::DestroyImmediate(Object* object) {
  if (!object || !object->Alive()) return;
  if (const GameObject* g = OwnerOf(object)) ZEN_ASSERT(Owns(*g), "destroying an object of another engine's world");
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    if (g->destroying_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(*g, subtree);
    // Marking the whole subtree first makes a nested DestroyImmediate on any of these objects
    // return at once and hides them from ForEachObject.
    for (GameObject* o : subtree) o->destroying_ = true;
    std::vector<Ref<Behaviour>> bs;
    for (GameObject* o : subtree)
      for (auto& c : o->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.emplace_back(b);
    // Every behaviour of the subtree is disabled before any hears OnDestroy.
    for (auto& ref : bs)
      if (Behaviour* b = ref.get()) NotifyDisable(*b);
    for (auto& ref : bs)
      if (Behaviour* b = ref.get()) TearDown(*b);
    // Detach from the parent, then free children before their parents.
    if (Transform* p = g->transform.Parent()) {
      auto& sib = p->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), &g->transform), sib.end());
      g->transform.parent_ = nullptr;
    }
    // The list has parents first, so the reverse walk frees A, B, C as C, B, A.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
      GameObject* o = *it;
      o->transform.children_.clear();
      o->transform.parent_ = nullptr;
      Scene* s = o->scene_;
      // Moving the pointer out empties the slot before the destructor runs; the null stays until
      // Compact.
      std::unique_ptr<GameObject> owned = std::move(s->objects_[o->sceneIndex_]);
      owned.reset();
    }
    return;
  }
  if (auto* c = dynamic_cast<Component*>(object)) {
    GameObject* owner = c->gameObject;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      // OnDisable or OnDestroy may already have removed this component, in which case c must not
      // be touched again.
      Ref<Behaviour> ref(b);
      TearDown(*b);
      if (!ref) return;
    }
    auto& comps = owner->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
      if (it->get() == c) {
        // The component leaves the list before its destructor runs, so the list does not hold an
        // entry that is being destroyed.
        std::unique_ptr<Component> owned = std::move(*it);
        comps.erase(it);
        owned.reset();
        break;
      }
    }
  }
}

void World::TearDown(Behaviour& b) {
  Ref<Behaviour> ref(&b);
  NotifyDisable(b);
  if (!ref) return;
  b.StopAllRoutines();
  // A behaviour that was not awoken gets no OnDestroy. The flag is set before the call, so a
  // nested teardown does not send it twice.
  if (b.awoken_ && !b.destroyNotified_) {
    b.destroyNotified_ = true;
    if (!silentTeardown_) b.OnDestroy();
  }
}

void World::ProcessDestroys(double now) {
  // Repeats because OnDestroy may queue further objects that are already due; these go in the same
  // call.
  for (;;) {
    std::vector<PendingDestroy> due, later;
    for (auto& p : pendingDestroy_) {
      // The object may have gone by another route, or with its parent, since it was queued.
      if (!p.object) continue;
      (p.when <= now + 1e-6 ? due : later).push_back(p);
    }
    // The queue is replaced before anything is destroyed, so requests made by callbacks land in
    // the member and not in the list being walked.
    pendingDestroy_ = std::move(later);
    if (due.empty()) break;
    for (auto& p : due)
      if (Object* o = p.object.get()) DestroyImmediate(o);
  }
  Compact();
}

void World::Compact() {
  if (iterating_ > 0) return;
  size_t w = 0;
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    if (!behaviours_[i]) continue;
    // Survivors slide down in order and learn their new index: A, null, C becomes A, C, and C's
    // index goes from 2 to 1.
    behaviours_[i]->registryIndex_ = static_cast<int64_t>(w);
    behaviours_[w++] = behaviours_[i];
  }
  behaviours_.resize(w);
  for (Scene* s : {active_.get(), persistent_.get()}) {
    size_t k = 0;
    for (size_t i = 0; i < s->objects_.size(); ++i) {
      if (!s->objects_[i]) continue;
      // The index is written first, because the move below leaves slot i null.
      s->objects_[i]->sceneIndex_ = k;
      if (k != i) s->objects_[k] = std::move(s->objects_[i]);
      ++k;
    }
    s->objects_.resize(k);
  }
}

bool World::DestroyRoots(std::initializer_list<Scene*> scenes, const char* what) {
  // OnDestroy may make objects in the scenes being emptied; they go too.
  for (int round = 0; round < kTeardownRounds; ++round) {
    bool any = false;
    for (Scene* s : scenes)
      for (GameObject* root : s->RootObjects()) {
        DestroyImmediate(root);
        any = true;
      }
    if (!any) return true;
  }
  // The last round may have cleared everything without another pass to confirm it, so the roots
  // are counted again before reporting failure.
  size_t left = 0;
  for (Scene* s : scenes) left += s->RootObjects().size();
  if (left == 0) return true;
  Log::Error(Str(what, ": objects were still being made by OnDestroy after ", kTeardownRounds, " rounds; ", left,
                 " more go without their OnDestroy."));
  // With OnDestroy silenced, this final pass cannot set off another round of objects made there.
  // OnDisable is still sent.
  silentTeardown_ = true;
  for (Scene* s : scenes)
    for (GameObject* root : s->RootObjects()) DestroyImmediate(root);
  silentTeardown_ = false;
  return false;
}

void World::ReplaceScene(const std::string& name, const std::function<void()>& build) {
  DestroyRoots({active_.get()}, Str("Loading \"", name, "\"").c_str());
  Compact();
  // The old scene is freed only after its objects are destroyed, because they point to it and
  // their slots live in it.
  active_.reset(NewScene(name, false));
  // Holding Awake until EndBuild lets each behaviour find the complete scene, whatever order build
  // creates it in.
  BeginBuild();
  build();
  EndBuild();
}

void World::Clear() {
  DestroyRoots({active_.get(), persistent_.get()}, "Shut-down");
  // The queues are emptied after the destruction, since callbacks may have added to them.
  // Resetting iterating_ then lets Compact run even if a pass was open.
  pendingDestroy_.clear();
  pendingStart_.clear();
  buildQueue_.clear();
  iterating_ = 0;
  Compact();
}

size_t World::ObjectCount() const {
  size_t n = 0;
  ForEachObject([&](GameObject&) { ++n; });
  return n;
}

size_t World::BehaviourCount() const {
  // Null slots convert to false, so removed behaviours are not counted before Compact has run.
  return static_cast<size_t>(std::count_if(behaviours_.begin(), behaviours_.end(), [](auto* b) { return b; }));
}

}  // namespace zen
