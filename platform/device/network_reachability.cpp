/*
 * Walks the system's interface list until one is up, running and not loopback; a failed query
 * counts as none.
 */
#include "platform/device/network_reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>

namespace sw {

bool HasNetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An entry can come without an address; it is passed over.
        if (!a->ifa_addr) continue;
        const unsigned flags = a->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

}  // namespace sw
