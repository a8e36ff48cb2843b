// Readable C++ type names for the container's errors and log lines ("Common::Sounds::SoundManager"
// rather than the compiler's mangled form).
#pragma once
#include <string>
#include <typeinfo>

namespace engine::di {

// The demangled form of a mangled name; the name itself when it does not demangle.
std::string Demangle(const char* mangled);

template <typename T>
std::string TypeName() {
  return Demangle(typeid(T).name());
}

}  // namespace engine::di
