/*
 * Reads the machine's network state from the operating system: its interfaces, one record per
 * name, and the addresses its own host name resolves to. How the machine is reachable is judged
 * from a list passed in, without a system call. A failed call gives an empty result, not an error,
 * and an empty interface list counts as not reachable. The lists the system allocates are freed
 * here after their contents have been copied.
 */
#include "engine/platform/NetworkFacts.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>

namespace {

bool isModem(const std::string& name)
{
    // Searching backwards from position 0 can match only at the start, so "ppp0" is a modem and
    // "xppp0" is not.
    for (const char* prefix : {"wwan", "rmnet", "ccmni", "pdp", "ppp"})
        if (name.rfind(prefix, 0) == 0)
            return true;
    return false;
}

bool isIp(const sockaddr* address)
{
    // getifaddrs may list an interface with a null address, so the pointer is tested before the
    // family is read.
    return address && (address->sa_family == AF_INET || address->sa_family == AF_INET6);
}

}  // namespace

std::vector<NetworkFacts::Interface> NetworkFacts::interfaces()
{
    std::vector<Interface> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return result;
    // getifaddrs lists an interface once per address; merge them by name.
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        const std::string name = entry->ifa_name ? entry->ifa_name : "";
        auto it = std::find_if(result.begin(), result.end(), [&](const Interface& i) { return i.name == name; });
        if (it == result.end()) {
            result.push_back({name, false, false, false});
            // push_back may move the elements and invalidate the iterator, so it is taken again
            // from the end.
            it = result.end() - 1;
        }
        // Each entry can only add facts: a link-layer entry followed by an IPv4 entry for the same
        // name leaves hasAddress true.
        it->up = it->up || (entry->ifa_flags & IFF_UP);
        it->loopback = it->loopback || (entry->ifa_flags & IFF_LOOPBACK);
        it->hasAddress = it->hasAddress || isIp(entry->ifa_addr);
    }
    freeifaddrs(list);
    return result;
}

NetworkFacts::Reachability NetworkFacts::reachabilityOf(const std::vector<Interface>& interfaces)
{
    Reachability best = Reachability::NotReachable;
    for (const Interface& i : interfaces) {
        if (!i.up || i.loopback || !i.hasAddress)
            continue;
        // A local network settles the answer at once, while a modem is only remembered, since a
        // later interface may outrank it: wwan0 followed by eth0 gives the local network.
        if (!isModem(i.name))
            return Reachability::ReachableViaLocalAreaNetwork;
        best = Reachability::ReachableViaCarrierDataNetwork;
    }
    return best;
}

std::string NetworkFacts::hostName()
{
    char name[256] = {};
    // The last byte is held back and stays zero, because a truncated name may come without a
    // terminator.
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::vector<NetworkFacts::HostAddress> NetworkFacts::hostAddresses()
{
    std::vector<HostAddress> result;
    const std::string name = hostName();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;  // one entry per address, not one per socket type
    addrinfo* list = nullptr;
    if (name.empty() || getaddrinfo(name.c_str(), nullptr, &hints, &list) != 0)
        return result;
    for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        HostAddress address;
        if (entry->ai_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr, text, sizeof text);
        } else if (entry->ai_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(entry->ai_addr)->sin6_addr, text, sizeof text);
            address.family = AddressFamily::InterNetworkV6;
        } else {
            continue;
        }
        address.address = text;
        // The resolver may return an address twice; the first one is kept, which preserves its
        // order.
        const bool seen = std::any_of(result.begin(), result.end(),
                                      [&](const HostAddress& a) { return a.address == address.address; });
        if (!seen)
            result.push_back(std::move(address));
    }
    freeaddrinfo(list);
    return result;
}
