#include "engine/core/HookList.h"

#include <algorithm>

std::size_t HookList::find(std::uint64_t serial) const
{
    const auto it = std::lower_bound(_entries.begin(), _entries.end(), serial,
                                     [](const Entry& e, std::uint64_t s) { return e.serial < s; });
    return static_cast<std::size_t>(it - _entries.begin());
}

void HookList::add(Component& component, std::uint64_t serial)
{
    const std::size_t at = find(serial);
    if (at < _entries.size() && _entries[at].serial == serial) {
        // Back before its slot was compacted away (off and on again in one frame).
        if (!_entries[at].component)
            --_holes;
        _entries[at].component = &component;
        return;
    }
    _entries.insert(_entries.begin() + static_cast<std::ptrdiff_t>(at), Entry{serial, &component});
    // Everything from the insertion on moved one place: so did the component being visited.
    if (_cursor != NotWalking && at <= _cursor)
        ++_cursor;
}

void HookList::remove(std::uint64_t serial)
{
    const std::size_t at = find(serial);
    if (at < _entries.size() && _entries[at].serial == serial && _entries[at].component) {
        _entries[at].component = nullptr;
        ++_holes;
    }
}

void HookList::compact()
{
    if (_holes == 0 || _cursor != NotWalking)
        return;
    std::erase_if(_entries, [](const Entry& e) { return e.component == nullptr; });
    _holes = 0;
}
