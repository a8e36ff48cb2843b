/*
 * Fetches content over HTTPS and keeps checked asset bundles in the cache. Load and
 * LoadAssetBundle only start coroutines. LoadFromZlk asks one server and starts itself again with
 * the next until one answers or none is left. LoadBundle looks in the cache first, and otherwise
 * downloads through LoadFromZlk, then checks, opens, stores and hands over the bundle. Both
 * callbacks may be empty, and at most one of them is called per request.
 */
#include "content/loader/ZlkWebLoader.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <utility>

#include "app/files/FileManager.h"
#include "app/localization/ILocalizationController.h"
#include "content/assetbundles/AssetBundle.h"
#include "content/loader/Consts.h"
#include "content/loader/ContentDomain.h"
#include "content/loader/SafeId.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"

namespace ZLK::Loader {
namespace {
// A server without a name gets the cdn label. The cast to unsigned char is needed because
// std::tolower is undefined for most negative values.
std::string Label(ServerId id) {
  auto name = Common::Utils::StringEnumConverter::NameOf(id);
  std::string text = name ? std::string(*name) : "cdn";
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string BundleMismatchOf(const std::string& bytes, const std::string& hash, uint32_t crc) {
  return Zlk::AssetBundles::BundleMismatch(bytes, hash, crc);
}

// Owned jointly by the HTTP callback and the waiting coroutine, so the answer has a place to go
// even if the coroutine is gone first.
struct Pending {
  bool done = false;
  engine::net::HttpResponse response;
};
}  // namespace

// The controller may be absent; NextServer then ends the chain after Zlk.
void ZlkWebLoader::Inject(engine::di::Container& c) {
  _localizationController = c.TryResolve<Localization::ILocalizationController>();
}

std::string ZlkWebLoader::GetServerUrl(const std::string& url, ServerId serverId) {
  return "https://" + Label(serverId) + "." + ContentDomain::Get() + "/vantrel/" + url;
}

void ZlkWebLoader::Load(const std::string& url, SuccessCallback successCallback, FailCallback failCallback,
                        size_t maxBodyBytes) {
  StartCoroutine(LoadFromZlk(url, std::move(successCallback), std::move(failCallback), ServerId::Cdn, LoadMode::Default,
                             maxBodyBytes));
}

// The order is Cdn, Zlk, then the region of the current language. A failed region server matches
// neither of the first two, so the chain ends there.
std::optional<ServerId> ZlkWebLoader::NextServer(ServerId failed) const {
  if (failed == ServerId::Cdn) return ServerId::Zlk;
  if (failed != ServerId::Zlk) return std::nullopt;
  // Read now, not at the start: a language changed in between is honoured.
  if (!_localizationController) return std::nullopt;
  return Consts::RegionFor(_localizationController->CurrentRawLanguageCode());
}

// Parameters are taken by value because the coroutine outlives the call that started it, and
// references could dangle across a wait.
engine::Coroutine ZlkWebLoader::LoadFromZlk(std::string url, SuccessCallback success, FailCallback fail,
                                            ServerId server, LoadMode mode, size_t maxBodyBytes) {
  if (url.empty()) {
    // The path builders refused an id: nothing is asked of any server.
    co_await engine::NextFrame{};
    engine::Log::Warning("ZlkWebLoader: no path to load; failed without a request");
    if (fail) fail();
    co_return;
  }
  auto pending = std::make_shared<Pending>();
  engine::net::HttpRequest request;
  request.url = GetServerUrl(url, server);
  request.timeoutSeconds = mode == LoadMode::AssetBundle ? kAssetBundleTimeoutSeconds : kDefaultTimeoutSeconds;
  request.maxBodyBytes = maxBodyBytes;
  engine::net::Http::Get(request, [pending](const engine::net::HttpResponse& r) {
    // Stored before done is set, because the waiting loop goes on to read the response once done
    // is true.
    pending->response = r;
    pending->done = true;
  });
  while (!pending->done) co_await engine::NextFrame{};
  if (pending->response.ok()) {
    if (success) success(pending->response);
    co_return;
  }
  if (auto next = NextServer(server)) {
    // Both callbacks move on to the next attempt: if Cdn fails and Zlk answers, success runs once
    // and fail not at all.
    StartCoroutine(LoadFromZlk(std::move(url), std::move(success), std::move(fail), *next, mode, maxBodyBytes));
    co_return;
  }
  if (fail) fail();
}

// An empty hash is refused like any other bad one. The name voice_en with hash ab12 ends in
// /AssetBundles/voice_en/ab12.bundle, so each name has its own folder.
std::string ZlkWebLoader::GetAssetBundleCachePath(const std::string& name, const std::string& hash) {
  if (!IsSafeId(name) || !IsSafeId(hash)) return "";
  return std::string(Consts::ZlkFolder) + "/AssetBundles/" + name + "/" + hash + ".bundle";
}

void ZlkWebLoader::LoadAssetBundle(const std::string& url, const std::string& name, const std::string& hash,
                                   uint32_t crc, BundleCallback successCallback, FailCallback failCallback) {
  StartCoroutine(LoadBundle(url, name, hash, crc, std::move(successCallback), std::move(failCallback)));
}

engine::Coroutine ZlkWebLoader::LoadBundle(std::string url, std::string name, std::string hash, uint32_t crc,
                                           BundleCallback success, FailCallback fail) {
  using Common::Utils::FileManager;
  using Zlk::AssetBundles::AssetBundle;
  co_await engine::NextFrame{};
  const std::string cachePath = GetAssetBundleCachePath(name, hash);
  // An empty url fails here even when a cached copy exists.
  if (url.empty() || cachePath.empty()) {
    engine::Log::Warning("ZlkWebLoader: the bundle \"" + engine::Log::Echo(name, 64, true) + "\" with hash \"" +
                         engine::Log::Echo(hash, 64, true) + "\" has no plain path; not loaded");
    if (fail) fail();
    co_return;
  }
  auto open = [&name](const std::string& bytes, const char* from) -> std::shared_ptr<AssetBundle> {
    std::string error;
    auto bundle = AssetBundle::FromArchive(name, bytes, error);
    if (!bundle)
      engine::Log::Warning("ZlkWebLoader: the bundle " + name + " from " + from + " is unreadable: " + error);
    return bundle;
  };
  if (FileManager::IsFileExists(cachePath)) {
    const std::vector<uint8_t> raw = FileManager::LoadBytes(cachePath);
    const std::string bytes(raw.begin(), raw.end());
    // Hash and crc are compared before parsing, so a damaged copy does not reach FromArchive.
    const std::string mismatch = BundleMismatchOf(bytes, hash, crc);
    if (mismatch.empty()) {
      if (auto bundle = open(bytes, "the cache")) {
        if (success) success(std::move(bundle));
        co_return;
      }
    } else {
      engine::Log::Warning("ZlkWebLoader: the cached bundle " + name + " is not the pinned one (" + mismatch +
                           "); fetched again");
    }
    // Reached after a mismatch and also after an unreadable archive; both go on to the download.
    FileManager::DeleteFile(cachePath);
  }
  struct Answer {
    bool done = false, ok = false;
    std::string body;
  };
  auto answer = std::make_shared<Answer>();
  // The nested load brings the server fallback with it, under the bundle timeout and size cap. Its
  // fail callback leaves ok false, which tells the two outcomes apart after the wait.
  StartCoroutine(LoadFromZlk(
      url,
      [answer](const engine::net::HttpResponse& r) {
        answer->body = r.body;
        answer->ok = answer->done = true;
      },
      [answer] { answer->done = true; }, ServerId::Cdn, LoadMode::AssetBundle, AssetBundle::kMaxBytes));
  while (!answer->done) co_await engine::NextFrame{};
  if (!answer->ok) {
    engine::Log::Warning("ZlkWebLoader: the bundle " + name + " could not be downloaded from " + url);
    if (fail) fail();
    co_return;
  }
  const std::string mismatch = BundleMismatchOf(answer->body, hash, crc);
  if (!mismatch.empty()) {
    engine::Log::Warning("ZlkWebLoader: the downloaded bundle " + name + " is not the pinned one (" + mismatch +
                         "); not used");
    if (fail) fail();
    co_return;
  }
  auto bundle = open(answer->body, "the server");
  if (!bundle) {
    if (fail) fail();
    co_return;
  }
  // One copy per name: the copies of older hashes go.
  std::error_code ignored;
  // Runs only once the new bundle has matched and opened, so a failed download leaves the older
  // copies in place.
  const std::filesystem::path folder = std::filesystem::path(FileManager::GetFileFullPath(cachePath)).parent_path();
  if (std::filesystem::is_directory(folder, ignored))
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
      std::filesystem::remove(entry.path(), ignored);
  // A failed write costs only the cached copy: the bundle is already open in memory and is still
  // reported as a success.
  if (!FileManager::SaveBytes(cachePath, std::vector<uint8_t>(answer->body.begin(), answer->body.end())))
    engine::Log::Warning("ZlkWebLoader: the bundle " + name + " could not be cached; it is fetched again next time");
  if (success) success(std::move(bundle));
}

}  // namespace ZLK::Loader
