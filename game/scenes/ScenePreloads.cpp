/*
 * Works out which image files a level will want and hands the lists to a job batch. Helpers
 * collect plain paths from the content catalogue; those for colouring and interaction depend on
 * the child's current choice, which is read when the preload runs, not at registration.
 * Interaction also fetches saved pictures, through a separate prefetcher. When a scene starts to
 * show other art, its list here has to change with it.
 */
#include "game/scenes/ScenePreloads.h"

#include <string>
#include <vector>

#include "app/scenes/ScenePreload.h"
#include "app/session/SessionService.h"
#include "game/content/ContentCatalog.h"
#include "game/content/ManifestPicture.h"
#include "game/painting/SavedPictures.h"

namespace game {
namespace {

using Paths = std::vector<std::string>;

// The two lists must be different objects, as inserting a vector into itself is not allowed.
// Duplicates are kept.
void Append(Paths& to, const Paths& more) { to.insert(to.end(), more.begin(), more.end()); }

// The choice the next scene is built for; the defaults when no session is bound.
SessionData Choice(engine::di::Container& c) {
  // Returned by value, so the caller works on its own copy of the choice.
  auto* session = c.TryResolve<SessionService>();
  return session ? session->Data() : SessionData{};
}

// The characters' whole pictures, as the menu and the choice show them.
Paths SelectCharacterArt() {
  Paths out;
  for (CharacterID character : content::kCharacters)
    Append(out, content::PreviewImage(content::CharacterArtFolder(character)));
  return out;
}

Paths ColoringArt(const SessionData& data) {
  // Any mode but Character needs one item's pictures only. Character mode takes the character, its
  // hub and a preview of each item.
  if (data.DrawMode != DrawMode::Character)
    return content::PictureImages(content::ItemArtFolder(data.CharacterId, data.ItemId));
  Paths out = content::PictureImages(content::CharacterArtFolder(data.CharacterId));
  Append(out, content::PictureImages(content::HubArtFolder(data.CharacterId)));
  for (ItemId item : content::kItems)
    Append(out, content::PreviewImage(content::ItemArtFolder(data.CharacterId, item)));
  return out;
}

Paths InteractionArt(const SessionData& data) {
  Paths out = content::PictureImages(content::CharacterArtFolder(data.CharacterId));
  Append(out, content::PictureImages(content::ItemArtFolder(data.CharacterId, data.ItemId)));
  // Previews cover all characters, the chosen one included, on top of its full pictures.
  for (CharacterID character : content::kCharacters)
    Append(out, content::PreviewImage(content::CharacterArtFolder(character)));
  return out;
}

// Where the parts of the interaction scene's character and item keep the child's pictures.
Paths InteractionSaves(const SessionData& data) {
  // A folder whose manifest fails to load adds nothing, and parts without a save path are skipped,
  // so the result can be empty.
  Paths out;
  for (const std::string& folder :
       {content::CharacterArtFolder(data.CharacterId), content::ItemArtFolder(data.CharacterId, data.ItemId)})
    if (auto m = content::LoadManifest(folder))
      for (const content::ManifestPart& part : m->parts)
        if (!part.savePath.empty()) out.push_back(part.savePath);
  return out;
}

}  // namespace

void RegisterScenePreloads() {
  // The menu shows the same pictures as the choice.
  ScenePreload::Register(LevelId::MainMenu, [](engine::di::Container&, engine::JobBatch& batch) {
    content::PrefetchImages(SelectCharacterArt(), batch);
  });
  ScenePreload::Register(LevelId::SelectCharacter, [](engine::di::Container&, engine::JobBatch& batch) {
    content::PrefetchImages(SelectCharacterArt(), batch);
  });
  ScenePreload::Register(LevelId::Coloring, [](engine::di::Container& c, engine::JobBatch& batch) {
    content::PrefetchImages(ColoringArt(Choice(c)), batch);
  });
  ScenePreload::Register(LevelId::CharacterInteraction, [](engine::di::Container& c, engine::JobBatch& batch) {
    // Read once, so that the art and the saved pictures belong to the same character and item.
    const SessionData data = Choice(c);
    content::PrefetchImages(InteractionArt(data), batch);
    GameMechanicsStorage::NewShapeColoring::SavedPictures::Prefetch(InteractionSaves(data), batch);
  });
}

}  // namespace game
