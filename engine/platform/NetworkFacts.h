#pragma once

#include <string>
#include <vector>

// The machine's network as the game sees it: whether any link is up, and its own addresses.
class NetworkFacts {
public:
    enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
    enum class AddressFamily { InterNetwork, InterNetworkV6 };

    struct Interface {
        std::string name;
        bool up = false;
        bool loopback = false;
        bool hasAddress = false;  // an IPv4 or IPv6 address is assigned
    };
    struct HostAddress {
        std::string address;  // dotted IPv4 or textual IPv6
        AddressFamily family = AddressFamily::InterNetwork;
    };

    static std::vector<Interface> interfaces();
    // Any up, non-loopback interface with an address makes the network reachable; a mobile
    // modem's interface counts as carrier data, anything else as the local network.
    static Reachability reachabilityOf(const std::vector<Interface>& interfaces);
    static Reachability reachability() { return reachabilityOf(interfaces()); }

    static std::string hostName();
    // The addresses a lookup of the machine's own host name returns, in the resolver's order.
    static std::vector<HostAddress> hostAddresses();
};
