/*
 * Answers whether the device is online from a value forced for the run or, when none is set, from
 * a new walk of the system's interface list. IsReachable chooses between the two, Probe obtains
 * and frees the list, and AnyInterfaceOnline applies the rule without touching the system, so it
 * also works on a hand-built list.
 */
#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"

namespace engine {
namespace {
struct ReachabilityState {
  std::optional<bool> forced;
};
ReachabilityState& S() { return RunContext::Current().get<ReachabilityState>(); }
}  // namespace

bool NetworkReachability::AnyInterfaceOnline(const ifaddrs* list) {
  // Both bits are required: an interface switched on but without a working link is up yet not
  // running.
  constexpr unsigned kLive = IFF_UP | IFF_RUNNING;
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    if ((i->ifa_flags & kLive) != kLive || (i->ifa_flags & IFF_LOOPBACK)) continue;
    // A link without an address (a cable in, no lease yet) carries nothing.
    if (!i->ifa_addr) continue;
    int family = i->ifa_addr->sa_family;
    // An interface can appear once per address; entries of other families, such as link-layer
    // ones, don't count.
    if (family == AF_INET || family == AF_INET6) return true;
  }
  return false;
}

bool NetworkReachability::Probe() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    Log::Warning(std::string("NetworkReachability: cannot list the network interfaces (") + std::strerror(errno) +
                 "); taken as online");
    return true;
  }
  bool online = AnyInterfaceOnline(list);
  freeifaddrs(list);
  return online;
}

bool NetworkReachability::IsReachable() {
  // This tests whether a value is present, not the value itself, so a forced false returns offline
  // instead of falling through to the probe.
  if (auto f = S().forced) return *f;
  return Probe();
}

void NetworkReachability::SetForced(std::optional<bool> reachable) {
  S().forced = reachable;
  if (reachable) Log::Info(std::string("NetworkReachability: network forced ") + (*reachable ? "online" : "offline"));
}

std::optional<bool> NetworkReachability::forced() { return S().forced; }

}  // namespace engine
