#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "app/prefabs/PrefabsContainer.h"
#include "engine/core/Prefabs.h"
#include "tests/app/AppWorldFixture.h"

using namespace Common;

namespace {

// Stands for the component a real template carries (ColoringItem and the like).
class Marker : public engine::Component {
 public:
  std::string label;
  bool injected = false;
  // Leaves a trace of injection, which a test can read later without any real dependency in the
  // container.
  void Inject(engine::di::Container&) override { injected = true; }
};
class Other : public engine::Component {};

// The label is captured by value because the builder is kept in the registry and runs long after
// this function has returned.
engine::PrefabBuilder MarkedTemplate(std::string label) {
  return [label](engine::Transform* parent) {
    auto* root = engine::World::Get().CreateGameObject(label, parent);
    // Below the root, as art usually sits under a holder object.
    auto* child = engine::World::Get().CreateGameObject("art", root->transform());
    // The component sits on the child, so GetItem and GetCharacter can only succeed if they search
    // below the root of the created object.
    child->AddComponent<Marker>()->label = label;
    return root;
  };
}

class PrefabsContainerTest : public app_test::AppWorldFixture {
 protected:
  // Test/Prefabs/Missing is named in kAsset but not registered here; the unregistered template row
  // depends on that gap.
  PrefabsContainerTest() {
    for (const char* path : {"Test/Prefabs/VorloItem1", "Test/Prefabs/VorloItem1Again", "Test/Prefabs/TumikItem2",
                             "Test/Prefabs/VorloHub", "Test/Prefabs/VorloCharacter"})
      engine::Prefabs::Register(path, MarkedTemplate(path));
  }

  // Entries a and b share one key to test list order, and c mixes a lower-case name with a numeric
  // item. In d only the character is unknown, in e only the item, so each field can be seen to
  // fall back by itself. The last list is given as a record to test a wrong shape.
  static constexpr const char* kAsset = R"({
    "_coloringItemsPrefab": [
      {"_name": "a", "_character": "Vorlo", "_item": "Item1", "_loadPath": "Test/Prefabs/VorloItem1"},
      {"_name": "b", "_character": "Vorlo", "_item": "Item1", "_loadPath": "Test/Prefabs/VorloItem1Again"},
      {"_name": "c", "_character": "tumik", "_item": 2, "_loadPath": "Test/Prefabs/TumikItem2"},
      {"_name": "d", "_character": "Zorg", "_item": "Item3", "_loadPath": "Test/Prefabs/VorloItem1"},
      {"_name": "e", "_character": "Plinn", "_item": "Item9", "_loadPath": "Test/Prefabs/VorloItem1"},
      "not a record"
    ],
    "_coloringHubsPrefab": [
      {"_character": "Vorlo", "_item": "Item5", "_loadPath": "Test/Prefabs/VorloHub"},
      {"_character": "Reeva", "_loadPath": "Test/Prefabs/Missing"}
    ],
    "_coloringCharactersPrefab": [{"_character": "Vorlo", "_loadPath": "Test/Prefabs/VorloCharacter"}],
    "_interactionCharactersPrefab": {"_character": "Vorlo"}
  })";
};

}  // namespace

TEST_F(PrefabsContainerTest, LooksUpByCharacterAndItemAndInjectsTheNewObject) {
  PrefabsContainer prefabs = PrefabsContainer::FromJson(kAsset, "test");
  engine::di::Container c;
  Marker* item = prefabs.GetItem<Marker>(c, CharacterID::Vorlo, ItemId::Item1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->label, "Test/Prefabs/VorloItem1") << "the first entry in list order wins";
  EXPECT_TRUE(item->injected);
  Marker* tumik = prefabs.GetItem<Marker>(c, CharacterID::Tumik, ItemId::Item2);
  // The asset says "tumik" and 2, which must read as CharacterID::Tumik and ItemId::Item2.
  ASSERT_NE(tumik, nullptr) << "names read in any case, numbers as values";
  EXPECT_EQ(tumik->label, "Test/Prefabs/TumikItem2");
  Marker* character = prefabs.GetCharacter<Marker>(c, CharacterID::Vorlo);
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->label, "Test/Prefabs/VorloCharacter");
}

TEST_F(PrefabsContainerTest, HubsAreKeyedByCharacterAloneAndNeverCached) {
  PrefabsContainer prefabs = PrefabsContainer::FromJson(kAsset, "test");
  engine::di::Container c;
  // The hub entry for Vorlo also names Item5, yet the lookup passes no item and must still match.
  engine::Transform* first = prefabs.GetHub(c, CharacterID::Vorlo);
  engine::Transform* second = prefabs.GetHub(c, CharacterID::Vorlo);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Two calls must give two objects, so a caller owns its hub's state and cannot disturb an
  // earlier one.
  EXPECT_NE(first, second);
  EXPECT_EQ(first->gameObject()->name(), "Test/Prefabs/VorloHub");
}

TEST_F(PrefabsContainerTest, UnknownNamesReadAsNoneAndBadShapesAreSkipped) {
  PrefabsContainer prefabs = PrefabsContainer::FromJson(kAsset, "test");
  // Six elements go in and five come out. Entries with unknown names keep their place, which is
  // why indexes 3 and 4 below still mean d and e.
  ASSERT_EQ(prefabs._coloringItemsPrefab.size(), 5u) << "the entry that is not a record is skipped";
  EXPECT_EQ(prefabs._coloringItemsPrefab[3]._character, CharacterID::None);
  EXPECT_EQ(prefabs._coloringItemsPrefab[3]._item, ItemId::Item3);
  EXPECT_EQ(prefabs._coloringItemsPrefab[4]._item, ItemId::None);
  EXPECT_TRUE(Logged("\"Zorg\""));
  EXPECT_TRUE(Logged("\"Item9\""));
  EXPECT_TRUE(Logged("not a record"));
  EXPECT_TRUE(prefabs._interactionCharactersPrefab.empty());
  EXPECT_TRUE(Logged("_interactionCharactersPrefab is not a list"));
  EXPECT_EQ(prefabs._coloringHubsPrefab[0]._item, ItemId::Item5) << "kept, though not looked at";
}

TEST_F(PrefabsContainerTest, MissingEntriesTemplatesAndComponentsGiveNothing) {
  PrefabsContainer prefabs = PrefabsContainer::FromJson(kAsset, "test");
  engine::di::Container c;
  // Each row pairs a request that must return null with a piece of the message it must log, so a
  // failure for the wrong reason does not pass.
  struct Row {
    const char* what;
    std::function<bool()> createsNothing;
    const char* logged;
  };
  const std::vector<Row> rows = {
      {"no entry", [&] { return !prefabs.GetItem<Marker>(c, CharacterID::Gobbi, ItemId::Item1); }, "Gobbi/Item1"},
      {"wrong item", [&] { return !prefabs.GetItem<Marker>(c, CharacterID::Tumik, ItemId::Item1); }, "Tumik/Item1"},
      {"empty list",
       [&] { return !prefabs.GetCharacterInteractionScene<Marker>(c, CharacterID::Vorlo, ItemId::Item1); },
       "_characterInteractionScenes"},
      {"unregistered template", [&] { return !prefabs.GetHub(c, CharacterID::Reeva); }, "Test/Prefabs/Missing"},
      {"template without the component", [&] { return !prefabs.GetCharacter<Other>(c, CharacterID::Vorlo); }, "has no"},
  };
  // The lambdas run here and not while the table is built, so each request logs after its own
  // clear.
  for (const Row& r : rows) {
    // Without this, a message left by an earlier row could satisfy the check of a later one.
    problems.clear();
    EXPECT_TRUE(r.createsNothing()) << r.what;
    EXPECT_TRUE(Logged(r.logged)) << r.what;
  }
  // Destruction takes effect during a step, so the object made in the last row can only be looked
  // for afterwards. Its root carries the path as its name, which is what Find searches for.
  Step();
  EXPECT_EQ(world.Find("Test/Prefabs/VorloCharacter"), nullptr) << "the half-made object is gone";
}

TEST_F(PrefabsContainerTest, UnreadableAssetsGiveEmptyLists) {
  // The first two texts do not parse at all. The other two are valid JSON but not records, and
  // must end in the same message.
  for (const char* text : {"", "{", "[1, 2]", "null"}) {
    problems.clear();
    PrefabsContainer prefabs = PrefabsContainer::FromJson(text, "test");
    EXPECT_TRUE(prefabs._coloringItemsPrefab.empty()) << text;
    EXPECT_TRUE(Logged("not a JSON record")) << text;
  }
  // A missing resource takes the same way out as bad text: a container with empty lists and a
  // logged problem, not an exception.
  PrefabsContainer missing = PrefabsContainer::Load("Configs/NoSuchContainer");
  EXPECT_TRUE(missing._coloringHubsPrefab.empty());
  EXPECT_TRUE(Logged("resource Configs/NoSuchContainer is missing"));
}

TEST_F(PrefabsContainerTest, ShippedAssetCoversEveryCharacterAndItem) {
  PrefabsContainer prefabs = PrefabsContainer::Load();
  // Loading must log nothing, so an unknown name or a wrongly shaped entry in the shipped asset
  // already fails here.
  EXPECT_TRUE(problems.empty());
  const CharacterID characters[] = {CharacterID::Vorlo, CharacterID::Tumik, CharacterID::Plinn, CharacterID::Reeva,
                                    CharacterID::Gobbi};
  const ItemId items[] = {ItemId::Item1, ItemId::Item2, ItemId::Item3, ItemId::Item4, ItemId::Item5};
  std::set<std::string> paths;
  for (CharacterID ch : characters) {
    for (const auto* list : {&prefabs._coloringHubsPrefab, &prefabs._coloringCharactersPrefab,
                             &prefabs._coloringNextCharactersPrefab, &prefabs._interactionCharactersPrefab}) {
      // A null item means a match by character alone, as these four lists are keyed. The lists
      // below are keyed by both and pass a pointer to the item.
      const ColoringItemPrefab* entry = PrefabsContainer::Find(*list, ch, nullptr);
      ASSERT_NE(entry, nullptr);
      paths.insert(entry->LoadPath());
    }
    for (ItemId item : items)
      for (const auto* list : {&prefabs._coloringItemsPrefab, &prefabs._characterInteractionScenes}) {
        const ColoringItemPrefab* entry = PrefabsContainer::Find(*list, ch, &item);
        ASSERT_NE(entry, nullptr);
        paths.insert(entry->LoadPath());
      }
  }
  // The set drops duplicates, so a shared path lowers the count. Five characters in four lists
  // give 20 paths, and 25 pairs in two lists give 50, so 70 are expected.
  EXPECT_EQ(paths.size(), 5u * 4 + 5u * 5 * 2) << "every entry has its own template";
  EXPECT_EQ(PrefabsContainer::Find(prefabs._coloringCharactersPrefab, CharacterID::Vorlo, nullptr)->LoadPath(),
            "Characters/Vorlo/Coloring");
}
