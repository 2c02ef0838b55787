#pragma once
// Whether the machine could reach a network, from its interfaces: one that is
// up, is not the loopback and has an address counts.
#include <string>
#include <vector>

namespace eng {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct NetworkInterface {
    std::string name;
    bool up = false;
    bool loopback = false;
    bool hasAddress = false;  // an IPv4 or IPv6 address is assigned
};

class NetworkStatus {
public:
    // Reads the interfaces now (getifaddrs).
    static NetworkReachability check();
    static std::vector<NetworkInterface> interfaces();
    static NetworkReachability classify(const std::vector<NetworkInterface>& interfaces);
};

} // namespace eng
