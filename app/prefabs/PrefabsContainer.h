// Which object template belongs to each character and item, read from the built-in
// "Configs/PrefabsContainer". The getters have the caller's container build the template, so the
// new object is injected like any scene object.
#pragma once
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/prefabs/ColoringItemPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"

namespace Common {

class PrefabsContainer {
 public:
  static constexpr const char* kResourcePath = "Configs/PrefabsContainer";

  std::vector<ColoringItemPrefab> _coloringItemsPrefab;
  std::vector<ColoringItemPrefab> _coloringHubsPrefab;
  std::vector<ColoringItemPrefab> _coloringCharactersPrefab;
  std::vector<ColoringItemPrefab> _coloringNextCharactersPrefab;
  std::vector<ColoringItemPrefab> _interactionCharactersPrefab;
  std::vector<ColoringItemPrefab> _characterInteractionScenes;

  // The asset at `path`; a missing or unreadable one gives empty lists and a log line.
  static PrefabsContainer Load(std::string_view path = kResourcePath);
  // A list that is not a list, or an entry that is not a record, is skipped with a log line; an
  // unknown character or item name reads as None, which no scene asks for.
  static PrefabsContainer FromJson(const std::string& text, std::string_view source = kResourcePath);
  // The same, from a parsed document.
  static PrefabsContainer FromDocument(const nlohmann::json& root, std::string_view source);

  // T is the component the template carries at its root or below: ColoringItem for items and
  // characters, SelectCharacterColoringButton, CharacterInteractionCharacter,
  // CharacterInteractionScene for the others. Null (with a log line) when nothing matches.
  template <typename T>
  T* GetItem(engine::di::Container& c, CharacterID character, ItemId item) const {
    return Create<T>(c, Find(_coloringItemsPrefab, character, &item), "_coloringItemsPrefab", character, &item);
  }
  engine::Transform* GetHub(engine::di::Container& c, CharacterID character) const;
  template <typename T>
  T* GetCharacter(engine::di::Container& c, CharacterID character) const {
    return Create<T>(c, Find(_coloringCharactersPrefab, character, nullptr), "_coloringCharactersPrefab", character,
                     nullptr);
  }
  template <typename T>
  T* GetNextCharacterButtonPrefab(engine::di::Container& c, CharacterID character) const {
    return Create<T>(c, Find(_coloringNextCharactersPrefab, character, nullptr), "_coloringNextCharactersPrefab",
                     character, nullptr);
  }
  template <typename T>
  T* GetCharacterInteraction(engine::di::Container& c, CharacterID character) const {
    return Create<T>(c, Find(_interactionCharactersPrefab, character, nullptr), "_interactionCharactersPrefab",
                     character, nullptr);
  }
  template <typename T>
  T* GetCharacterInteractionScene(engine::di::Container& c, CharacterID character, ItemId item) const {
    return Create<T>(c, Find(_characterInteractionScenes, character, &item), "_characterInteractionScenes", character,
                     &item);
  }

  // First entry in list order for the character (and item, when given).
  static const ColoringItemPrefab* Find(const std::vector<ColoringItemPrefab>& list, CharacterID character,
                                        const ItemId* item);

 private:
  static engine::GameObject* Instantiate(engine::di::Container& c, const ColoringItemPrefab* entry, const char* list,
                                         CharacterID character, const ItemId* item);
  static void Refuse(engine::GameObject* go, const ColoringItemPrefab& entry, const char* component);

  template <typename T>
  static T* Create(engine::di::Container& c, const ColoringItemPrefab* entry, const char* list, CharacterID character,
                   const ItemId* item) {
    engine::GameObject* go = Instantiate(c, entry, list, character, item);
    if (!go) return nullptr;
    if (T* component = go->GetComponentInChildren<T>(true)) return component;
    Refuse(go, *entry, typeid(T).name());
    return nullptr;
  }
};

}  // namespace Common
