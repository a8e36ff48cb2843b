// One spoken line waiting or speaking in the voice queue.
#pragma once
#include <functional>
#include <string>
#include <utility>

namespace Common::Sounds {

class Voice {
 public:
  Voice(std::string key, std::string tag, std::function<void()> callback, int priority)
      : _key(std::move(key)), _tag(std::move(tag)), _callback(std::move(callback)), _priority(priority) {}

  const std::string& Key() const { return _key; }
  const std::string& Tag() const { return _tag; }
  // Run when the voice is over, however it ended; may be empty.
  const std::function<void()>& Callback() const { return _callback; }
  int Priority() const { return _priority; }

 private:
  std::string _key;
  std::string _tag;
  std::function<void()> _callback;
  int _priority;
};

}  // namespace Common::Sounds
