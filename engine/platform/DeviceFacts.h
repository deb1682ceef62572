#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the machine says about itself: model, identity, system, processor and memory.
// Reads /proc, /sys and /etc; every reader falls back quietly when a file is missing.
class DeviceFacts {
public:
    struct Memory {
        std::uint64_t residentBytes = 0;   // the process's resident set
        std::uint64_t reservedBytes = 0;   // taken by the heap allocator from the system
        std::uint64_t allocatedBytes = 0;  // held by the heap allocator for live blocks
        std::uint64_t systemBytes = 0;     // the machine's physical memory
    };

    static std::string deviceModel();
    // A stable text that identifies this machine without revealing its machine id.
    static std::string uniqueIdentifier();
    // The hex SHA-256 of the application's salt followed by the machine id.
    static std::string identifierFor(std::string_view machineId);
    static std::string operatingSystem();
    static std::string processorType();
    static int processorCount();
    // Reads /proc into stack buffers, so a debug overlay can call it every update without allocating.
    static Memory memory();

    // "Key:   1234 kB" lines as found in /proc/meminfo and /proc/self/status; bytes, or nullopt.
    static std::optional<std::uint64_t> kilobyteField(std::string_view text, std::string_view key);
};
