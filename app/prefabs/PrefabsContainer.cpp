/*
 * Reads six lists of template entries from JSON and builds objects from them on request. Loading
 * goes from Load or FromJson into FromDocument, which fills each list through ReadList. A getter
 * then passes the result of Find to Instantiate, which checks the entry and its path before the
 * container builds anything. Faults in the data are logged and cost an entry or a list, while a
 * failed request ends in null.
 */
#include "app/prefabs/PrefabsContainer.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/CurrentWorld.h"
#include "engine/core/Prefabs.h"
#include "engine/storage/Resources.h"

namespace Common {

namespace {

using Utils::StringEnumConverter;

// Names the wanted character, and the item when one is given, for log lines; a value without a
// name shows as "?".
std::string Describe(CharacterID character, const ItemId* item) {
  std::string text(StringEnumConverter::NameOf(character).value_or("?"));
  if (item) text += "/" + std::string(StringEnumConverter::NameOf(*item).value_or("?"));
  return text;
}

// An unknown name reads as None, which no scene asks for.
template <typename E>
E ReadEnum(const nlohmann::json& entry, const char* key, std::string_view source) {
  auto it = entry.find(key);
  // A missing key is quiet, unlike a present but unusable value, which is logged below.
  if (it == entry.end()) return E::None;
  std::optional<E> value;
  if (it->is_string()) value = StringEnumConverter::Parse<E>(it->get<std::string>());
  // The cast accepts any integer, so the IsDefined check that follows is what keeps undeclared
  // values out.
  if (it->is_number_integer()) value = static_cast<E>(it->get<int>());
  if (value && StringEnumConverter::IsDefined(*value)) return *value;
  engine::Log::Warning(std::string(source) + ": " + key + " " + it->dump() + " names nothing; read as None");
  return E::None;
}

// A missing key and a value of another type both give an empty string, without a log line.
std::string ReadString(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void ReadList(const nlohmann::json& root, const char* key, std::vector<ColoringItemPrefab>& out,
              std::string_view source) {
  auto it = root.find(key);
  // An absent list is allowed and leaves `out` empty without a word.
  if (it == root.end()) return;
  if (!it->is_array()) {
    engine::Log::Error(std::string(source) + ": " + key + " is not a list; left empty");
    return;
  }
  for (const auto& entry : *it) {
    if (!entry.is_object()) {
      engine::Log::Error(std::string(source) + ": an entry of " + key + " is not a record; skipped");
      continue;
    }
    // Fields that are missing do not drop the entry: it is kept with None or empty strings in
    // their place.
    ColoringItemPrefab prefab;
    prefab._name = ReadString(entry, "_name");
    prefab._character = ReadEnum<CharacterID>(entry, "_character", source);
    prefab._item = ReadEnum<ItemId>(entry, "_item", source);
    prefab._loadPath = ReadString(entry, "_loadPath");
    out.push_back(std::move(prefab));
  }
}

}  // namespace

PrefabsContainer PrefabsContainer::Load(std::string_view path) {
  // Missing or broken, no templates are known.
  std::optional<nlohmann::json> root = engine::Resources::LoadJson(path, "PrefabsContainer");
  // FromDocument is not reached without a document, so the result has six empty lists.
  if (!root) return {};
  return FromDocument(*root, path);
}

PrefabsContainer PrefabsContainer::FromJson(const std::string& text, std::string_view source) {
  // With exceptions turned off, broken text parses to a discarded value. That is not an object, so
  // FromDocument logs it and returns empty lists.
  return FromDocument(nlohmann::json::parse(text, nullptr, false), source);
}

PrefabsContainer PrefabsContainer::FromDocument(const nlohmann::json& root, std::string_view source) {
  PrefabsContainer container;
  if (!root.is_object()) {
    engine::Log::Error(std::string(source) + ": not a JSON record; no templates are known");
    return container;
  }
  ReadList(root, "_coloringItemsPrefab", container._coloringItemsPrefab, source);
  ReadList(root, "_coloringHubsPrefab", container._coloringHubsPrefab, source);
  ReadList(root, "_coloringCharactersPrefab", container._coloringCharactersPrefab, source);
  ReadList(root, "_coloringNextCharactersPrefab", container._coloringNextCharactersPrefab, source);
  ReadList(root, "_interactionCharactersPrefab", container._interactionCharactersPrefab, source);
  ReadList(root, "_characterInteractionScenes", container._characterInteractionScenes, source);
  return container;
}

// The result points into `list` and is valid only while that list is alive and unchanged. A null
// `item` matches on the character alone, so for two entries of one character the earlier wins
// whatever its item.
const ColoringItemPrefab* PrefabsContainer::Find(const std::vector<ColoringItemPrefab>& list, CharacterID character,
                                                 const ItemId* item) {
  for (const auto& entry : list)
    if (entry._character == character && (!item || entry._item == *item)) return &entry;
  return nullptr;
}

engine::Transform* PrefabsContainer::GetHub(engine::di::Container& c, CharacterID character) const {
  // A hub is needed only for its transform, so this skips Create and its search for a component.
  engine::GameObject* go =
      Instantiate(c, Find(_coloringHubsPrefab, character, nullptr), "_coloringHubsPrefab", character, nullptr);
  return go ? go->transform() : nullptr;
}

engine::GameObject* PrefabsContainer::Instantiate(engine::di::Container& c, const ColoringItemPrefab* entry,
                                                  const char* list, CharacterID character, const ItemId* item) {
  // Find's null is passed straight in by the callers, so this is where a missing entry gets its
  // log line, with the list's name.
  if (!entry) {
    engine::Log::Error("PrefabsContainer: " + std::string(list) + " has no entry for " + Describe(character, item));
    return nullptr;
  }
  // Checked before Get so that an unregistered path is reported together with the list and
  // character that led to it.
  if (!engine::Prefabs::Has(entry->_loadPath)) {
    engine::Log::Error("PrefabsContainer: no template at '" + entry->_loadPath + "' (" + list + ", " +
                       Describe(character, item) + ")");
    return nullptr;
  }
  engine::GameObject* go = c.InstantiatePrefab(engine::Prefabs::Get(entry->_loadPath));
  if (!go) engine::Log::Error("PrefabsContainer: template '" + entry->_loadPath + "' built nothing");
  return go;
}

// Called by Create once the object is built but lacks the wanted component. `go` is given up here,
// and the caller returns null instead of it.
void PrefabsContainer::Refuse(engine::GameObject* go, const ColoringItemPrefab& entry, const char* component) {
  engine::Log::Error("PrefabsContainer: template '" + entry._loadPath + "' has no " + component);
  // Nothing half-made stays in the scene.
  engine::CurrentWorld::Destroy(go);
}

}  // namespace Common
