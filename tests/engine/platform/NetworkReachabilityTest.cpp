/*
 * Checks the decision whether a device is online, first on hand-built interface lists and then
 * through the forced answer. FakeList turns a row's entries into a linked ifaddrs list whose head
 * goes straight to AnyInterfaceOnline, so those rows do not depend on the machine's network. The
 * second test compares IsReachable with Probe, which holds only while no answer is forced, and it
 * leaves true forced when it ends.
 */
#include "engine/platform/NetworkReachability.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <vector>

using engine::NetworkReachability;

namespace {

struct Iface {
  const char* name;
  unsigned flags;
  int family;  // AF_UNSPEC: no address
};

struct ProbeCase {
  const char* what;
  std::vector<Iface> interfaces;
  bool online;
};

// An interface list as getifaddrs gives it, linked in order.
class FakeList {
 public:
  // Both vectors get their full size before the loop, because the nodes keep raw pointers into
  // them; growing either one later would leave ifa_next and ifa_addr dangling.
  explicit FakeList(const std::vector<Iface>& list) : nodes_(list.size()), addrs_(list.size()) {
    for (size_t i = 0; i < list.size(); ++i) {
      nodes_[i].ifa_name = const_cast<char*>(list[i].name);
      nodes_[i].ifa_flags = list[i].flags;
      addrs_[i].ss_family = static_cast<sa_family_t>(list[i].family);
      // getifaddrs may report an entry without an address as a null ifa_addr, so the code under
      // test has to check the pointer before it reads the family.
      nodes_[i].ifa_addr = list[i].family == AF_UNSPEC ? nullptr : reinterpret_cast<sockaddr*>(&addrs_[i]);
      nodes_[i].ifa_next = i + 1 < list.size() ? &nodes_[i + 1] : nullptr;
    }
  }
  const ifaddrs* head() const { return nodes_.empty() ? nullptr : &nodes_[0]; }

 private:
  std::vector<ifaddrs> nodes_;
  std::vector<sockaddr_storage> addrs_;
};

constexpr unsigned kLive = IFF_UP | IFF_RUNNING;

}  // namespace

TEST(NetworkReachabilityTest, OnlineNeedsALiveInterfaceOtherThanLoopbackWithAnAddress) {
  const ProbeCase cases[] = {
      {"no interfaces", {}, false},
      {"loopback alone", {{"lo", kLive | IFF_LOOPBACK, AF_INET}, {"lo", kLive | IFF_LOOPBACK, AF_INET6}}, false},
      {"wired with IPv4", {{"lo", kLive | IFF_LOOPBACK, AF_INET}, {"eth0", kLive, AF_INET}}, true},
      {"wireless with IPv6 only", {{"wlan0", kLive, AF_INET6}}, true},
      {"up but no carrier", {{"eth0", IFF_UP, AF_INET}}, false},
      {"running but taken down", {{"eth0", IFF_RUNNING, AF_INET}}, false},
      {"link-layer entry only", {{"eth0", kLive, AF_PACKET}}, false},
      {"no address yet", {{"eth0", kLive, AF_UNSPEC}}, false},
      {"a later interface counts", {{"eth0", IFF_UP, AF_INET}, {"rmnet0", kLive, AF_INET}}, true},
  };
  for (const ProbeCase& c : cases) {
    FakeList list(c.interfaces);
    EXPECT_EQ(NetworkReachability::AnyInterfaceOnline(list.head()), c.online) << c.what;
  }
}

TEST(NetworkReachabilityTest, AForcedAnswerWinsOverTheProbeUntilTheRunEnds) {
  EXPECT_FALSE(NetworkReachability::forced());
  EXPECT_EQ(NetworkReachability::IsReachable(), NetworkReachability::Probe());
  NetworkReachability::SetForced(false);
  EXPECT_FALSE(NetworkReachability::IsReachable());
  NetworkReachability::SetForced(true);
  EXPECT_TRUE(NetworkReachability::IsReachable());
}
