#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/world/AnalyticsEvents.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

class AnalyticsService;

// The game's one door to the analytics service. Each screen and decision worth counting sends a
// fixed event name, without parameters, and the controller passes it on unless the player is
// under 13; events sent before the age gate has an answer go through. On the desktop the service
// is AnalyticsService: a file of JSON lines in the data folder, and the collector address of the
// deployment settings when they name one. Kept across scene loads.
class AnalyticsController : public Component, public Singleton<AnalyticsController>, public AnalyticsEvents {
public:
    // The names of this run's events the state dump lists, the newest kept.
    static constexpr std::size_t EventsKept = 1000;

    AnalyticsController();
    ~AnalyticsController() override;

    void onCreate() override;
    // The frame's events go to the collector together.
    void lateTick() override;
    // An application sent away may not come back: what waits goes out now.
    void onAppPause(bool paused) override;
    void onDestroy() override;

    void CustomEvent(std::string_view eventName) override;
    // The same through the instance, for the screens; nothing without one.
    static void Send(std::string_view eventName)
    {
        if (Instance)
            Instance->CustomEvent(eventName);
    }

    // The events passed on in this run, oldest first, and how many were held back for a child.
    const std::deque<std::string>& Events() const { return _events; }
    int Suppressed() const { return _suppressed; }
    const AnalyticsService* Service() const { return _service.get(); }

private:
    void publishState();

    std::unique_ptr<AnalyticsService> _service;
    std::deque<std::string> _events;
    int _suppressed = 0;
};
