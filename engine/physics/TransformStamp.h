#pragma once

#include "engine/core/Transform.h"

#include <algorithm>
#include <cstdint>

// The newest change stamp on a transform and its parents, up to (not including) stop: whether
// anything that places the transform changed since a cache took Transform::latestChangeStamp().
inline std::uint64_t newestChangeStamp(const Transform& from, const Transform* stop = nullptr)
{
    std::uint64_t stamp = 0;
    for (const Transform* t = &from; t && t != stop; t = t->parent())
        stamp = std::max(stamp, t->changeStamp());
    return stamp;
}
