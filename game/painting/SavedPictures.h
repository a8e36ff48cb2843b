// The child's saved pictures decoded ahead of the scene that shows them (the interaction scene
// shows every part finished): a switch decodes them on a worker, and a part's load at start takes
// the pixels instead of reading and decoding its file on the main thread.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class JobBatch;
class Texture;
}  // namespace engine

namespace GameMechanicsStorage::NewShapeColoring::SavedPictures {

// Starts decoding the pictures saved at `savePaths` (data-folder paths, as parts name them) and
// adds the jobs to `batch`; a path with no file yet is skipped. Called once a switch: pictures
// decoded for an earlier switch and never taken are dropped.
void Prefetch(const std::vector<std::string>& savePaths, engine::JobBatch& batch);
// The picture decoded ahead for `savePath`, taken out, if it decoded to width x height; null
// otherwise, and the caller reads the file itself (which logs what is wrong with it).
std::shared_ptr<engine::Texture> Take(const std::string& savePath, int width, int height);

}  // namespace GameMechanicsStorage::NewShapeColoring::SavedPictures
