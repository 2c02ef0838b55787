/*
 * Merges the system's address list into one record per interface name, then judges reachability
 * from those records. It looks only at local interface state and sends nothing.
 */
#include "engine/platform/NetworkStatus.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

namespace eng {

std::vector<NetworkInterface> NetworkStatus::interfaces()
{
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    // A failed read gives an empty list, which classify turns into NotReachable.
    if (getifaddrs(&list) != 0) return out;
    // getifaddrs lists an interface once per address (and once for its link).
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const NetworkInterface& i) { return i.name == a->ifa_name; });
        if (it == out.end()) {
            NetworkInterface fresh;
            fresh.name = a->ifa_name;
            out.push_back(std::move(fresh));
            it = out.end() - 1;
        }
        // Flags add up over an interface's entries, so a link entry followed by an IPv4 entry ends
        // as one record with hasAddress set.
        it->up = it->up || (a->ifa_flags & IFF_UP) != 0;
        it->loopback = it->loopback || (a->ifa_flags & IFF_LOOPBACK) != 0;
        // ifa_addr may be null, so it is tested before its family is read.
        if (a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6))
            it->hasAddress = true;
    }
    freeifaddrs(list);
    return out;
}

NetworkReachability NetworkStatus::classify(const std::vector<NetworkInterface>& interfaces)
{
    for (const auto& i : interfaces)
        if (i.up && !i.loopback && i.hasAddress) return NetworkReachability::ReachableViaLocalAreaNetwork;
    return NetworkReachability::NotReachable;
}

NetworkReachability NetworkStatus::check() { return classify(interfaces()); }

} // namespace eng
