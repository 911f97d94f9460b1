// The dice roller: parses a dice text, makes the dice from their templates
// ("Prefabs/d6") and materials ("Materials/d6/d6-red-dots"), queues them and
// throws them one by one a little more than `rollSpeed` apart, and sums the
// faces read once they rest. Its lists and flags are static, so they live
// for the whole run, across scene changes; the scene's roller object runs
// the per-frame release step.
//
// A die is at rest once it has not been rolling for `restSeconds`.
//
// A throw always ends. A die that leaves the table's area, or is still
// moving `maxRollSeconds` after it was thrown, is thrown again from its
// spawn point; after `maxRethrows` such throws it is laid flat where it is,
// on the face nearest the top, and held there, so a roll can never wait for
// ever.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/minigames/dice/die.h"

namespace zen {

class GameObject;

// One die of a roll.
class RollingDie {
 public:
  RollingDie(GameObject* gameObject, std::string name, std::string mat, Vec3 spawnPoint, Vec3 force);

  Ref<GameObject> gameObject;
  Ref<Die> die;           // found when the record is made
  std::string name;       // die type, "d6"
  std::string mat;        // material name
  Vec3 spawnPoint;
  Vec3 force;
  float thrownFor = 0;    // seconds since it was last thrown
  float stillFor = 0;     // seconds it has not been rolling, without a break
  int rethrows = 0;

  bool rolling() const;
  // The die's reading; the last one seen once its object is gone.
  int value() const;

 private:
  mutable int lastValue_ = 0;
};
using RollingDiePtr = std::shared_ptr<RollingDie>;

class Dice : public Behaviour {
 public:
  static constexpr int MOUSE_LEFT_BUTTON = 0;
  static constexpr int MOUSE_RIGHT_BUTTON = 1;
  static constexpr int MOUSE_MIDDLE_BUTTON = 2;

  float rollSpeed = 0.25f;
  static inline bool rolling = true;
  static inline int valueMultiplier = dice::kValueMultiplier;
  float rollTime = 0;
  static inline std::vector<std::string> matNames;
  static inline std::vector<MaterialPtr> materials;
  static inline std::vector<RollingDiePtr> rollQueue;
  static inline std::vector<RollingDiePtr> allDice;
  static inline std::vector<RollingDiePtr> rollingDice;

  // Where a die must stay (world box above the felt); no check while empty.
  Bounds tableArea;
  float maxRollSeconds = 8;
  int maxRethrows = 2;
  // A thrown die counts as at rest once it has stayed still this long: a
  // die tipping over an edge pauses for a moment at the top, and read then
  // it would show no face.
  float restSeconds = 0.5f;

  static void Roll(const std::string& dice, const std::string& mat, Vec3 spawnPoint, Vec3 force);
  // multiplier x the sum of the faces of `dieType` ("" for every die).
  static int Value(const std::string& dieType);
  static void Clear();
  static GameObject* prefab(const std::string& name, Vec3 position, Vec3 rotation, Vec3 scale,
                            const std::string& mat);
  static MaterialPtr material(const std::string& matName);
  // Back to the state of a fresh run (the statics of a new application).
  static void ResetRun();

  bool IsRolling();
  void Update() override;

 private:
  void KeepThrowBounded(float dt);
  void ThrowAgain(const RollingDiePtr& entry, bool leftTable);
  void LayFlat(const RollingDiePtr& entry);
};

}  // namespace zen
