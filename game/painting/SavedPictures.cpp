/*
 * Decodes saved pictures on workers before the parts ask for them. Prefetch submits a job for each
 * existing file and keeps its future in a store under the save path; Take removes that future,
 * waits for it and turns the pixels into a texture. A mutex guards the store, and Take releases it
 * before waiting. A null from Take tells the caller to read the file itself.
 */
#include "game/painting/SavedPictures.h"

#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include "app/files/FileManager.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"

namespace GameMechanicsStorage::NewShapeColoring::SavedPictures {
namespace {

// A file claiming more than this is not decoded ahead; the part's own load refuses it with a reason.
constexpr long long kMaxPixels = 4096LL * 4096;

struct Decoded {
  std::vector<engine::Color32> pixels;
  int width = 0, height = 0;
  bool ok = false;
};

struct Store {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_future<std::shared_ptr<Decoded>>> ahead;
};

Store& Pictures() {
  static Store* store = new Store;  // never destroyed: a worker may still finish at exit
  return *store;
}

std::shared_ptr<Decoded> Decode(const std::string& file) {
  auto d = std::make_shared<Decoded>();
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0;
  // The product is taken in long long: 70,000 by 70,000 is 4,900,000,000, more than a 32-bit int
  // holds.
  if (bytes.empty() || !engine::Png::ReadSize(bytes.data(), bytes.size(), w, h) || w <= 0 || h <= 0 ||
      static_cast<long long>(w) * h > kMaxPixels)
    return d;
  d->ok = engine::Png::Decode(bytes.data(), bytes.size(), d->pixels, d->width, d->height);
  return d;
}

}  // namespace

void Prefetch(const std::vector<std::string>& savePaths, engine::JobBatch& batch) {
  Store& store = Pictures();
  std::lock_guard lock(store.mutex);
  // Pictures that nobody took since the last call are dropped, so one decoded before a newer save
  // isn't carried over.
  store.ahead.clear();
  engine::BackgroundJobs& jobs = engine::BackgroundJobs::Current();
  for (const std::string& path : savePaths) {
    if (path.empty() || store.ahead.count(path)) continue;
    // Resolved here: the data folder belongs to the main thread's run.
    if (!Common::Utils::FileManager::IsFileExists(path)) continue;
    auto job = jobs.Submit([file = Common::Utils::FileManager::GetFileFullPath(path)] { return Decode(file); });
    store.ahead[path] = job;
    batch.Add(job);
  }
}

std::shared_ptr<engine::Texture> Take(const std::string& savePath, int width, int height) {
  Store& store = Pictures();
  std::shared_future<std::shared_ptr<Decoded>> job;
  {
    std::lock_guard lock(store.mutex);
    auto it = store.ahead.find(savePath);
    if (it == store.ahead.end()) return nullptr;
    // Taken out under the lock, so a decoded picture is handed out once; a second Take for the
    // same path returns null.
    job = std::move(it->second);
    store.ahead.erase(it);
  }
  std::shared_ptr<Decoded> d;
  try {
    d = job.get();  // the same pixels whenever they arrive
  } catch (const std::exception& e) {
    engine::Log::Warning("saved picture " + savePath + ": decoding it ahead failed (" + e.what() + "); reading it now");
    return nullptr;
  }
  if (!d || !d->ok || d->width != width || d->height != height) return nullptr;
  // The pixels can be moved out because the entry has left the store and no later Take can meet
  // the emptied vector.
  return engine::Texture::Adopt(width, height, std::move(d->pixels));
}

}  // namespace GameMechanicsStorage::NewShapeColoring::SavedPictures
