#include "content/loader/ZlkWebLoader.h"

#include <cctype>
#include <memory>
#include <utility>

#include "app/localization/ILocalizationController.h"
#include "content/loader/Consts.h"
#include "content/loader/ContentDomain.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"

namespace ZLK::Loader {
namespace {
std::string Label(ServerId id) {
  auto name = Common::Utils::StringEnumConverter::NameOf(id);
  std::string text = name ? std::string(*name) : "cdn";
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

struct Pending {
  bool done = false;
  engine::net::HttpResponse response;
};
}  // namespace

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

std::optional<ServerId> ZlkWebLoader::NextServer(ServerId failed) const {
  if (failed == ServerId::Cdn) return ServerId::Zlk;
  if (failed != ServerId::Zlk) return std::nullopt;
  // Read now, not at the start: a language changed in between is honoured.
  if (!_localizationController) return std::nullopt;
  return Consts::RegionFor(_localizationController->CurrentRawLanguageCode());
}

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
    pending->response = r;
    pending->done = true;
  });
  while (!pending->done) co_await engine::NextFrame{};
  if (pending->response.ok()) {
    if (success) success(pending->response);
    co_return;
  }
  if (auto next = NextServer(server)) {
    StartCoroutine(LoadFromZlk(std::move(url), std::move(success), std::move(fail), *next, mode, maxBodyBytes));
    co_return;
  }
  if (fail) fail();
}

}  // namespace ZLK::Loader
