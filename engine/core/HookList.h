#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Component;

// The components that take part in one per-frame walk (tick, lateTick, ...), kept in creation order:
// only those whose class has the hook and that are active and enabled, so a walk visits nothing
// else. A component joining during a walk is visited in that walk when it stands after the one
// being visited and was made before the walk began; one leaving is skipped from then on.
class HookList {
public:
    HookList() { _entries.reserve(256); }

    void add(Component& component, std::uint64_t serial);
    void remove(std::uint64_t serial);
    std::size_t size() const { return _entries.size() - _holes; }

    // Calls f on each member made before serialLimit, in creation order. Not re-entrant.
    template <class F> void forEach(std::uint64_t serialLimit, F&& f)
    {
        compact();
        for (_cursor = 0; _cursor < _entries.size(); ++_cursor) {
            const Entry entry = _entries[_cursor];
            if (entry.serial >= serialLimit)
                break;
            if (entry.component)
                f(*entry.component);
        }
        _cursor = NotWalking;
        compact();
    }

private:
    struct Entry {
        std::uint64_t serial;
        Component* component;  // null once it left; the slot goes at the next compaction
    };
    static constexpr std::size_t NotWalking = static_cast<std::size_t>(-1);

    std::size_t find(std::uint64_t serial) const;
    void compact();

    std::vector<Entry> _entries;
    std::size_t _holes = 0;
    std::size_t _cursor = NotWalking;
};
