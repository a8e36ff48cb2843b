// Whether the device has a network: some interface other than loopback is up and running. Nothing
// is sent anywhere; a run can force the answer (--offline, the input script's offline / online).
// Kept per run (engine/core/RunContext.h).
#pragma once
#include <optional>

struct ifaddrs;

namespace engine {

class NetworkReachability {
 public:
  // The forced answer when one is set, else the probe's.
  static bool IsReachable();
  // Forces the answer for the rest of the run; nothing goes back to probing.
  static void SetForced(std::optional<bool> reachable);
  static std::optional<bool> forced();
  // Asks the system's interface list now. When it cannot be read, says reachable (with a log
  // line): an unknown network is left to the browser or store to find out.
  static bool Probe();
  // The rule over an interface list: one that is up, running, not loopback and has an address.
  static bool AnyInterfaceOnline(const ifaddrs* list);
};

}  // namespace engine
