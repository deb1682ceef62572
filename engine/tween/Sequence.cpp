/*
 * Builds a timeline by handing children and their start times to the current TweenManager. With no
 * manager or no live record, the calls do nothing and still return the handle, so a chain carries
 * on.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

Sequence Sequence::create()
{
    TweenManager* manager = TweenManager::current();
    return manager ? Sequence(manager->create(TweenRecord::Kind::Sequence)) : Sequence();
}

Sequence& Sequence::put(TweenId child, float at, bool becomesLast)
{
    TweenManager* manager = TweenManager::current();
    // Only a placed child moves lastStart, and a join leaves it, so several joins in a row share
    // one start.
    if (manager && manager->place(_id, child, at) && becomesLast)
        record()->lastStart = std::max(0.0f, at);
    return *this;
}

float Sequence::lastStart() const
{
    const TweenRecord* r = record();
    return r ? r->lastStart : 0.0f;
}

Sequence& Sequence::appendInterval(float seconds)
{
    if (TweenRecord* r = record())
        r->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback)
{
    return insertCallback(length(), std::move(callback));
}

Sequence& Sequence::insertCallback(float atTime, std::function<void()> callback)
{
    if (!record())
        return *this;
    Tween call = Tween::delayedCall(0.0f, std::move(callback));
    // Placed without put, so lastStart stays and a later join still pairs with the tween before
    // the callback.
    if (!TweenManager::current()->place(_id, call.id(), atTime))
        call.kill();  // never let it fire on its own
    return *this;
}
