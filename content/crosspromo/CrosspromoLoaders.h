// The two one-at-a-time queues of the promoted apps: info records (AppInfosLoader) and media files
// (ResourcesLoader). A queue drains in order with one operation in flight and stops itself when it
// finds itself empty; the next LoadStart wakes it. A failed operation comes back after a delay that
// doubles from 5 s up to 10 minutes, so a file no server has costs a bounded number of requests.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "content/data/ZlkData.h"
#include "engine/core/Event.h"

namespace ZLK {
class ZlkDataHolder;
class ZlkLoadersFactory;
}  // namespace ZLK

namespace ZLK::Crosspromo {

class CrosspromoLoadManager;

struct AbstractLoadOperation {};

struct AppInfoLoadOperation : AbstractLoadOperation {
  std::string BundleId;
};

struct ResourceLoadOperation : AbstractLoadOperation {
  std::string Url;       // relative to the content root
  std::string SavePath;  // relative to the cache root
};

template <typename T>
class AbstractLoader {
 public:
  virtual ~AbstractLoader() = default;

  void LoadStart() { SetQueueState(true); }
  void LoadNext() {
    if (_loadQueue.empty()) SetQueueState(false);
    else LoadNextOperation();
  }
  std::optional<T> GetNextLoadOperation() {
    if (_loadQueue.empty()) return std::nullopt;
    T op = std::move(_loadQueue.front());
    _loadQueue.pop_front();
    return op;
  }
  void SetQueueState(bool active) {
    if (!active) {
      _loadQueueActive = false;
      return;
    }
    if (_loadQueueActive) return;
    _loadQueueActive = true;
    LoadNext();
  }

  const std::deque<T>& Queue() const { return _loadQueue; }
  bool Active() const { return _loadQueueActive; }

 protected:
  virtual void LoadNextOperation() = 0;

  std::deque<T> _loadQueue;
  bool _loadQueueActive = false;
};

// Failures per key and the delay before the next attempt: 5 s, 10 s, 20 s ... at most 10 minutes.
class RetryBackoff {
 public:
  static constexpr double kFirstDelaySeconds = 5.0;
  static constexpr double kMaxDelaySeconds = 600.0;

  // Counts a failure and answers how long to wait before trying again.
  double Failed(const std::string& key);
  void Succeeded(const std::string& key) { _failures.erase(key); }
  int Failures(const std::string& key) const;

 private:
  std::map<std::string, int> _failures;
};

class AppInfosLoader : public AbstractLoader<AppInfoLoadOperation> {
 public:
  AppInfosLoader(ZlkDataHolder* holder, ZlkLoadersFactory* factory, CrosspromoLoadManager* manager)
      : _zlkDataHolder(holder), _zlkLoadersFactory(factory), _crosspromoLoadManager(manager) {}

  // The requested id and its record: the record is kept under the id that was asked for, whatever
  // id the server wrote into it.
  engine::Event<const std::string&, std::shared_ptr<Data::AppInfoData>> OnAppInfoLoaded;

  void AddToQueue(const std::string& bundleId, bool highPriority);
  void AddToQueue(const std::vector<std::string>* bundleIds);
  // Empties the queue and forgets the pending retries; an operation in flight finishes normally.
  void ResetQueue();

  const RetryBackoff& Backoff() const { return _backoff; }

 protected:
  void LoadNextOperation() override;

 private:
  void AppInfoLoadHandler(const std::string& bundleId, std::shared_ptr<Data::AppInfoData> appInfoData);
  void FailedLoad(const std::string& bundleId);

  ZlkDataHolder* _zlkDataHolder;
  ZlkLoadersFactory* _zlkLoadersFactory;
  CrosspromoLoadManager* _crosspromoLoadManager;
  RetryBackoff _backoff;
  std::set<std::string> _waiting;  // ids whose retry is scheduled
  int _generation = 0;             // bumped by ResetQueue, so older retries do nothing
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

class ResourcesLoader : public AbstractLoader<ResourceLoadOperation> {
 public:
  explicit ResourcesLoader(CrosspromoLoadManager* manager) : _crosspromoLoadManager(manager) {}

  // The saved cache path.
  engine::Event<const std::string&> OnResourceLoaded;

  // The app's media, in this order: banner (video or image by BannerType), interstitial image,
  // rewarded video, big icon, small icon. With `skipCached`, a file already in the cache is not
  // fetched again.
  void AddToQueue(const std::string& bundleId, const Data::AppInfoData& appInfoData, const std::string& rawLanguageCode,
                  bool skipCached);
  // Skipped when an operation with the same address is queued, in flight or waits for its retry.
  void AddToQueue(const std::string& url, const std::string& savePath);
  void ResetQueue();

  const RetryBackoff& Backoff() const { return _backoff; }

 protected:
  void LoadNextOperation() override;

 private:
  void ImageLoadHandler(bool success, const ResourceLoadOperation& operation);

  CrosspromoLoadManager* _crosspromoLoadManager;
  RetryBackoff _backoff;
  std::set<std::string> _waiting;
  std::string _inFlightUrl;  // the transfer under way; a record that arrives again meanwhile does not queue it twice
  int _generation = 0;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace ZLK::Crosspromo
