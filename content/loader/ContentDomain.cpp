/*
 * Keeps the content domain in the current RunContext, starting from kDefault.
 */
#include "content/loader/ContentDomain.h"

#include <utility>

#include "engine/core/RunContext.h"

namespace ZLK::Loader {
namespace {
struct ContentDomainState {
  std::string domain = ContentDomain::kDefault;
};
ContentDomainState& S() { return engine::RunContext::Current().get<ContentDomainState>(); }
}  // namespace

// Refers to the stored string itself, so a later Set changes it.
const std::string& ContentDomain::Get() { return S().domain; }
void ContentDomain::Set(std::string domain) { S().domain = std::move(domain); }

}  // namespace ZLK::Loader
