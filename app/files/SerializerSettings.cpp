/*
 * Keeps a per-thread pointer to the settings in force, with one shared default behind it.
 */
#include "app/files/SerializerSettings.h"

namespace Common::Utils {
namespace {
const SerializerSettings kDefault{};
thread_local const SerializerSettings* t_current = nullptr;
}  // namespace

const SerializerSettings& SerializerSettings::Current() { return t_current ? *t_current : kDefault; }

// Only the address is kept, so `settings` must outlive the scope. Scopes nest and must end in
// reverse order on the thread that made them.
SerializerSettings::Scope::Scope(const SerializerSettings& settings) : previous_(t_current) { t_current = &settings; }

SerializerSettings::Scope::~Scope() { t_current = previous_; }

}  // namespace Common::Utils
