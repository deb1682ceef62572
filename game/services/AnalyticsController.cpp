/*
 * Event names enter through CustomEvent, which asks for the age answer at every call, and go on to
 * the service and to a bounded list that the state dump reads. Only the instance that wins the
 * singleton claim builds a service, so the pointer is tested before use.
 */
#include "game/services/AnalyticsController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AnalyticsService.h"
#include "game/services/UIPrivacyController.h"
#include "game/state/DeploymentSettings.h"

#include <nlohmann/json.hpp>

AnalyticsController::AnalyticsController() = default;
AnalyticsController::~AnalyticsController() = default;

void AnalyticsController::onCreate()
{
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    _service = std::make_unique<AnalyticsService>(DeploymentSettings::current().analyticsCollectorUrl());
    publishState();
}

void AnalyticsController::lateTick()
{
    if (_service)
        _service->update();
}

void AnalyticsController::onAppPause(bool paused)
{
    if (paused && _service)
        _service->update();
}

void AnalyticsController::onDestroy()
{
    if (Engine* engine = Engine::instance())
        engine->state().unpublish(this);
}

void AnalyticsController::CustomEvent(std::string_view eventName)
{
    // A held-back event is only counted: it reaches neither the service nor the list, and is not
    // sent later.
    if (UIPrivacyController::YoungerThanThirteen()) {
        ++_suppressed;
        return;
    }
    if (_service)
        _service->customEvent(eventName);
    // Dropping before the append caps the list: with 1000 names held, the oldest goes and the new
    // one makes 1000 again.
    if (_events.size() == EventsKept)
        _events.pop_front();
    _events.emplace_back(eventName);
}

void AnalyticsController::publishState()
{
    using Json = nlohmann::ordered_json;
    StateRegistry& state = Engine::instance()->state();
    state.publish("analytics.events", this, [this] { return Json(_events); });
    state.publish("analytics.suppressed", this, [this] { return Json(_suppressed); });
}
