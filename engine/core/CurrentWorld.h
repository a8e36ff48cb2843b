// The current world's everyday calls, for headers (templates mostly) that must not include
// World.h: it is a heavy header and a change to it would otherwise rebuild most of the tree.
#pragma once
#include <string>

namespace engine {

class Clock;  // engine/core/Time.h
class GameObject;
class Transform;

class CurrentWorld {
 public:
  static bool Exists();
  static Clock& clock();
  static GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // At the end of the frame, as World::Destroy.
  static void Destroy(GameObject* go);
  // See World::BeginDeferAwake.
  static void BeginDeferAwake();
  static void EndDeferAwake();
  static double UnscaledTime();
};

// Shorthands for the current world.
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
void Destroy(GameObject* go);

}  // namespace engine
