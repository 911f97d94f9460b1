/*
 * Runs a throw of physics dice from creation to a final value. Roll makes the dice inactive and
 * queues them; Update releases them one by one with a push and a spin, then waits until each has
 * lain still long enough. The rolling flag stays true until the queue and the list of moving dice
 * are both empty. A die that leaves the table or rolls too long is queued again, and laid flat
 * once its rethrows are used up, so a throw cannot go on for ever. Call Clear before a new Roll,
 * or Value adds the old dice too.
 */
#include "game/minigames/dice/dice.h"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

namespace zen {

RollingDie::RollingDie(GameObject* g, std::string n, std::string m, Vec3 spawn, Vec3 f)
    : gameObject(g), die(g ? g->GetComponent<Die>() : nullptr), name(std::move(n)), mat(std::move(m)),
      spawnPoint(spawn), force(f) {}

bool RollingDie::rolling() const {
  const Die* d = die.get();
  return d && d->rolling();
}

int RollingDie::value() const {
  // The last value read is kept, so a die whose object has gone with its scene still reports it.
  if (const Die* d = die.get()) lastValue_ = d->value;
  return lastValue_;
}

void Dice::Roll(const std::string& diceText, const std::string& mat, Vec3 spawnPoint, Vec3 force) {
  // If nothing gets queued, because of a bad text or a missing template, the next Update finds
  // both lists empty and sets this back to false.
  rolling = true;
  const auto parsed = dice::ParseDiceText(diceText);
  if (!parsed) return;
  Vec3 position = spawnPoint;
  for (int i = 0; i < parsed->count; ++i) {
    position.x += 2 * Random::Value() - 1;
    position.y += 2 * Random::Value() - 1;
    position.y += 2 * Random::Value() - 1;
    GameObject* die = prefab(parsed->dieType, position, {}, {3, 3, 3}, mat);
    // Every die of a text is of the one type: without its template the rest
    // of the roll cannot be made either.
    if (!die) break;
    const float rx = 360 * Random::Value(), ry = 360 * Random::Value(), rz = 360 * Random::Value();
    die->transform.Rotate({rx, ry, rz});
    die->SetActive(false);
    auto entry = std::make_shared<RollingDie>(die, parsed->dieType, mat, position, force);
    allDice.push_back(entry);
    rollQueue.push_back(entry);
  }
}

int Dice::Value(const std::string& dieType) {
  int sum = 0;
  for (const RollingDiePtr& d : allDice)
    if (dieType.empty() || d->name == dieType) sum += d->value();
  return valueMultiplier * sum;
}

void Dice::Clear() {
  for (const RollingDiePtr& d : allDice)
    if (GameObject* g = d->gameObject.get()) Destroy(g);
  allDice.clear();
  rollingDice.clear();
  rollQueue.clear();
  rolling = false;
}

GameObject* Dice::prefab(const std::string& name, Vec3 position, Vec3 rotation, Vec3 scale,
                         const std::string& mat) {
  const std::string path = "Prefabs/" + name;
  std::shared_ptr<Template> t = Resources::Registry().Has(path) ? Resources::Load<Template>(path) : nullptr;
  if (!t) {
    Log::Error("Prefab " + name + " not found!");
    return nullptr;
  }
  GameObject* g = Instantiate(*t, {}, Quat::Identity());
  if (!mat.empty()) {
    if (MaterialPtr m = material(mat))
      if (auto* r = g->GetComponent<MeshRenderer>()) r->SetMaterials({m});
  }
  g->transform.SetPosition(position);
  g->transform.Rotate(rotation);
  g->transform.localScale = scale;
  return g;
}

MaterialPtr Dice::material(const std::string& matName) {
  // matNames and materials are parallel: one index serves both, so they must grow and be cleared
  // together. A failed search is not kept and runs again next time.
  for (size_t i = 0; i < matNames.size(); ++i)
    if (matNames[i] == matName) return materials[i];
  const ResourceRegistry& res = Resources::Registry();
  auto load = [&](const std::string& path) { return res.Has(path) ? res.Load<Material>(path) : nullptr; };
  MaterialPtr found;
  const size_t dash = matName.find('-');
  if (dash != std::string::npos) {
    const std::string first = matName.substr(0, dash);
    // "d6-red-dots" is first sought as Materials/d6/d6-red-dots and, if that is missing, directly
    // under Materials.
    if (!first.empty() && std::tolower(static_cast<unsigned char>(first[0])) == 'd')
      found = load("Materials/" + first + "/" + matName);
  }
  if (!found) found = load("Materials/" + matName);
  if (found) {
    matNames.push_back(matName);
    materials.push_back(found);
  }
  return found;
}

// Unlike Clear, this forgets the dice without destroying their objects.
void Dice::ResetRun() {
  rolling = true;
  valueMultiplier = dice::kValueMultiplier;
  matNames.clear();
  materials.clear();
  rollQueue.clear();
  allDice.clear();
  rollingDice.clear();
}

bool Dice::IsRolling() {
  // Stillness must last restSeconds, as a die can stop for an instant at the top of a bounce or on
  // an edge. Asking also removes the settled dice from the list.
  std::erase_if(rollingDice, [this](const RollingDiePtr& d) { return !d->rolling() && d->stillFor >= restSeconds; });
  return !rollingDice.empty();
}

void Dice::Update() {
  if (!rolling) return;
  const float dt = Time::DeltaTime();
  rollTime += dt;
  // Comes first because it advances stillFor, which IsRolling reads below, and may put a die back
  // in the queue, which keeps rolling true.
  KeepThrowBounded(dt);
  // rollSpeed is the wait in seconds between two releases, not a velocity.
  if (!rollQueue.empty() && rollTime > rollSpeed) {
    RollingDiePtr entry = rollQueue.front();
    if (GameObject* g = entry->gameObject.get()) {
      g->SetActive(true);
      if (auto* rb = g->GetComponent<Rigidbody>()) {
        rb->AddForce(entry->force, ForceMode::Impulse);
        // The spin grows with the die's size: scale (3, 3, 3) has length about 5.2, so each
        // component lies between -260 and 0.
        const float m = g->transform.localScale.Length();
        const float r1 = Random::Value(), r2 = Random::Value(), r3 = Random::Value();
        rb->AddTorque({-50 * r1 * m, -50 * r2 * m, -50 * r3 * m}, ForceMode::Impulse);
      }
    }
    entry->thrownFor = 0;
    entry->stillFor = 0;
    rollingDice.push_back(entry);
    rollQueue.erase(rollQueue.begin());
    rollTime = 0;
  } else if (rollQueue.empty() && !IsRolling()) {
    rolling = false;
  }
}

void Dice::KeepThrowBounded(float dt) {
  // Zero extents mean no table was set; only the time limit then applies.
  const bool checkArea = tableArea.extents != Vec3{};
  // A copy, because ThrowAgain and LayFlat erase from rollingDice during the loop.
  const std::vector<RollingDiePtr> thrown = rollingDice;
  for (const RollingDiePtr& entry : thrown) {
    GameObject* g = entry->gameObject.get();
    if (!g) {
      entry->stillFor = restSeconds;  // gone with its scene: nothing to wait for
      continue;
    }
    entry->thrownFor += dt;
    entry->stillFor = entry->rolling() ? 0 : entry->stillFor + dt;
    const bool leftTable = checkArea && !tableArea.Contains(g->transform.Position());
    const bool tooLong = entry->thrownFor > maxRollSeconds;
    if (!leftTable && !tooLong) continue;
    if (entry->rethrows < maxRethrows) ThrowAgain(entry, leftTable);
    else LayFlat(entry);
  }
}

void Dice::ThrowAgain(const RollingDiePtr& entry, bool leftTable) {
  GameObject* g = entry->gameObject.get();
  ++entry->rethrows;
  entry->thrownFor = 0;
  Log::Info(Str("Die ", entry->name, leftTable ? " left the table" : " was still rolling", "; thrown again"));
  g->SetActive(false);
  g->transform.SetPosition(entry->spawnPoint);
  g->transform.SetRotation(Quat::Euler(360 * Random::Value(), 360 * Random::Value(), 360 * Random::Value()));
  if (auto* rb = g->GetComponent<Rigidbody>()) {
    rb->velocity = {};
    rb->angularVelocity = {};
  }
  std::erase(rollingDice, entry);
  rollQueue.insert(rollQueue.begin(), entry);
}

void Dice::LayFlat(const RollingDiePtr& entry) {
  GameObject* g = entry->gameObject.get();
  Die* die = entry->die.get();
  Log::Info(Str("Die ", entry->name, " did not come to rest; laid flat"));
  // The face that points most nearly up is turned to point straight up.
  Quat rot = g->transform.Rotation();
  Vec3 best = Vec3::Up();
  // Lower than any unit vector's y, so the first side takes over; the sides end at the first zero
  // HitVector.
  float bestY = -2;
  for (int side = 1; die && die->HitVector(side) != Vec3{}; ++side) {
    const Vec3 w = (rot * die->HitVector(side)).Normalized();
    if (w.y > bestY) {
      bestY = w.y;
      best = w;
    }
  }
  const Vec3 axis = Cross(best, Vec3::Up());
  const float s = axis.Length();
  // Below this length the face already points up and the axis has no usable direction.
  if (s > 1e-5f) {
    const float degrees = std::atan2(s, Dot(best, Vec3::Up())) * kRad2Deg;
    rot = Quat::AngleAxis(degrees, axis) * rot;
  }
  g->transform.SetRotation(rot.Normalized());
  Vec3 p = g->transform.Position();
  const float half = 0.5f * g->transform.localScale.y;
  if (tableArea.extents != Vec3{}) {
    const Vec3 lo = tableArea.Min(), hi = tableArea.Max();
    // Keeps the whole die inside the area: at scale 3 its centre stays 1.5 from each edge.
    // std::clamp needs the area to be at least one die wide and deep.
    p.x = std::clamp(p.x, lo.x + half, hi.x - half);
    p.z = std::clamp(p.z, lo.z + half, hi.z - half);
    p.y = lo.y + half;
  }
  g->transform.SetPosition(p);
  if (auto* rb = g->GetComponent<Rigidbody>()) {
    rb->velocity = {};
    rb->angularVelocity = {};
    // Kinematic, so that physics cannot tip it again.
    rb->isKinematic = true;
  }
  if (die && die->localHit()) die->GetValue();
  entry->stillFor = restSeconds;
  std::erase(rollingDice, entry);
}

}  // namespace zen
