// The state of one run, one object per type, in the style of EnTT's per-registry context: input,
// UI, tween and animator systems, preferences, audio, screen, folders, settings and whatever a later
// module adds, all in one place. An object is made on first get(), or put with emplace(); the store
// destroys them together, in reverse order of creation, when the run ends. Modules add state by
// keeping a type of their own here (no change to this file): RunContext::Current().get<MyState>().
// There is one current run: the innermost RunScope's, else the process's own. A test that wants a
// clean start opens a RunScope (tests get one per case from tests/support/FreshRunPerTest.cpp).
#pragma once
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

class RunContext {
 public:
  RunContext() = default;
  ~RunContext() { Clear(); }
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  // The current run's context; every facade of per-run state reaches its state through it.
  static RunContext& Current();

  // The T of this run, made (default constructed) on first use.
  template <typename T>
  T& get() {
    std::lock_guard lock(mutex_);
    if (T* found = FindLocked<T>()) return *found;
    // Made before it is stored: whatever its constructor makes first is created first and so
    // destroyed after it.
    auto made = std::unique_ptr<T>(new T());
    T& ref = *made;
    Store<T>(std::move(made));
    return ref;
  }
  // The T of this run if there is one, made with `args` otherwise (an existing one is kept).
  template <typename T, typename... Args>
  T& emplace(Args&&... args) {
    std::lock_guard lock(mutex_);
    if (T* found = FindLocked<T>()) return *found;
    auto made = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T& ref = *made;
    Store<T>(std::move(made));
    return ref;
  }
  // The T of this run, or null; never makes one.
  template <typename T>
  T* find() {
    std::lock_guard lock(mutex_);
    return FindLocked<T>();
  }
  template <typename T>
  bool contains() {
    return find<T>() != nullptr;
  }
  // Destroys the T of this run; false when there was none.
  template <typename T>
  bool erase() {
    std::unique_ptr<Entry> gone;
    {
      std::lock_guard lock(mutex_);
      const size_t key = Key<T>();
      if (key >= byKey_.size() || !byKey_[key]) return false;
      byKey_[key] = nullptr;
      for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if ((*it)->key == key) {
          gone = std::move(*it);
          entries_.erase(it);
          break;
        }
    }
    return gone != nullptr;  // destroyed here, outside the lock, as it may reach the context
  }

  // Destroys everything, newest first. An object made meanwhile by a destructor goes too.
  void Clear();
  size_t size() const;

 private:
  struct Entry {
    explicit Entry(size_t k, void* v) : key(k), value(v) {}
    virtual ~Entry() = default;
    size_t key;
    void* value;
  };
  template <typename T>
  struct Holder final : Entry {
    explicit Holder(std::unique_ptr<T> v) : Entry(Key<T>(), v.get()), owned(std::move(v)) {}
    std::unique_ptr<T> owned;
  };

  // A small number per type, the same in every context: lookups index a vector, as facades look
  // their state up on every call.
  static size_t NextKey();
  template <typename T>
  static size_t Key() {
    static const size_t key = NextKey();
    return key;
  }
  template <typename T>
  T* FindLocked() {
    const size_t key = Key<T>();
    return key < byKey_.size() && byKey_[key] ? static_cast<T*>(byKey_[key]->value) : nullptr;
  }
  template <typename T>
  void Store(std::unique_ptr<T> value) {
    entries_.push_back(std::make_unique<Holder<T>>(std::move(value)));
    const size_t key = Key<T>();
    if (key >= byKey_.size()) byKey_.resize(key + 1, nullptr);
    byKey_[key] = entries_.back().get();
  }

  // Recursive: an object's constructor may reach other objects of the same run.
  mutable std::recursive_mutex mutex_;
  std::vector<std::unique_ptr<Entry>> entries_;  // in order of creation
  std::vector<Entry*> byKey_;
};

// A fresh run for its lifetime: its context is the current one until the scope ends, then it is
// destroyed (while still current, so destructors reach their own run) and the previous run is
// current again. Scopes nest.
class RunScope {
 public:
  RunScope();
  ~RunScope();
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
  RunContext& context() { return context_; }

 private:
  RunContext context_;
  RunContext* previous_;
};

}  // namespace engine
