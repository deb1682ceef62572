#pragma once

#include <string_view>

// The analytics service as the world sees it: named events, nothing more. The analytics controller
// lives in a layer above the world, so the scene hands the world this view of it.
class AnalyticsEvents {
public:
    // Records one event; whether it is sent (the player's age allows it) is the service's business.
    virtual void CustomEvent(std::string_view eventName) = 0;

protected:
    ~AnalyticsEvents() = default;
};
