// The world: every loaded object, the scenes that own them, and the object
// and behaviour lifecycle. One per engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace zen {

class Behaviour;
class Component;
class GameObject;
class Transform;

// Only the object model can make one, so only it can call the world's
// lifecycle hooks below.
class WorldKey {
  friend class Behaviour;
  friend class GameObject;
  friend class Transform;
  WorldKey() = default;
};

class Scene {
 public:
  const std::string& Name() const { return name_; }
  bool IsPersistent() const { return persistent_; }
  std::vector<GameObject*> RootObjects() const;
  // Every live object of the scene in creation order.
  std::vector<GameObject*> Objects() const;
  int64_t Id() const { return id_; }

 private:
  friend class World;
  std::string name_;
  bool persistent_ = false;
  int64_t id_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;  // null slots are compacted at frame end
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Get();
  // The world of `object`, which must be the current engine's.
  static World& Of(const GameObject& object);
  // True when `object` lives in one of this world's scenes.
  bool Owns(const GameObject& object) const;

  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }

  GameObject* CreateObject(std::string name, GameObject* parent);
  void Destroy(Object* object, float delaySeconds, double now);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* object);

  void ForEachObject(const std::function<void(GameObject&)>& fn) const;
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  // Replaces the active scene: every object not kept by DontDestroyOnLoad is
  // destroyed, then `build` fills the new scene (Awake held until it ends).
  void ReplaceScene(const std::string& name, const std::function<void()>& build);
  // Destroys everything, persistent objects included (engine shut-down).
  void Clear();

  // Frame phases.
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void RunGui();
  void ProcessDestroys(double now);
  void ForEachBehaviour(const std::function<void(Behaviour&)>& fn);

  // Build scopes (see GameObject::BeginBuild).
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool Building() const { return buildDepth_ > 0; }

  // Called around each behaviour's OnGUI (the GUI resets its state there).
  std::function<void(Behaviour&)> beforeGui, afterGui;

  size_t ObjectCount() const;
  size_t BehaviourCount() const;

  // Called by the object model.
  void OnAttached(WorldKey, Component& c);
  void OnActiveChanged(WorldKey, GameObject& g, bool nowActive);
  void OnReparented(WorldKey, GameObject& g);
  void OnEnabledChanged(WorldKey, Behaviour& b);
  void Unregister(WorldKey, Behaviour& b);

  // Rounds of destruction a scene change or shut-down runs while OnDestroy
  // keeps making objects; after them the rest go without their OnDestroy.
  static constexpr int kTeardownRounds = 8;

 private:
  // The one way a behaviour is taken down: disabled, routines stopped, and
  // OnDestroy once if it was awoken (skipped on the silent last round).
  void TearDown(Behaviour& b);
  // Destroys every root of `scenes` until no new ones appear, at most
  // kTeardownRounds times; returns false when the limit was reached.
  bool DestroyRoots(std::initializer_list<Scene*> scenes, const char* what);
  void Awaken(Behaviour& b);
  void NotifyEnable(Behaviour& b);
  void NotifyDisable(Behaviour& b);
  void CollectSubtree(GameObject& g, std::vector<GameObject*>& out) const;
  void MoveToScene(GameObject& root, Scene& to);
  void Compact();
  Scene* NewScene(std::string name, bool persistent);

  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  int64_t nextSceneId_ = 1;
  int buildDepth_ = 0;
  std::vector<Ref<Behaviour>> buildQueue_;
  std::vector<Behaviour*> behaviours_;  // registry in creation order; null when gone
  std::vector<Ref<Behaviour>> pendingStart_;
  struct PendingDestroy {
    Ref<Object> object;
    double when;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  int iterating_ = 0;
  bool silentTeardown_ = false;
};

}  // namespace zen
