/*
 * Runs an ad's load and keeps its events until they are handed over. load() starts the network's
 * delay, advance() counts it down to Loaded or Failed and queues the matching event, and
 * deliverEvents() calls the listeners in order. The state changes at once, so it can be ahead of
 * the events the game has heard.
 */
#include "engine/services/AdUnit.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/AdNetwork.h"

AdUnit::~AdUnit() = default;

void AdUnit::load(const AdRequest& request)
{
    AdNetwork* network = AdNetwork::current();
    // A failed or shown ad passes this test and may load again.
    if (!network || _state == State::Loading || _state == State::Loaded)
        return;
    _request = request;
    network->requested(*this);
    _state = State::Loading;
    _loadError.clear();
    _loadTimeLeft = network->behaviour().loadSeconds;
}

void AdUnit::advance(float seconds, AdNetwork& network)
{
    if (_state != State::Loading)
        return;
    _loadTimeLeft -= seconds;
    if (_loadTimeLeft > 0.0f)
        return;
    // The fill is asked for only when the internet is reachable, so being offline is reported
    // first.
    if (Application::internetReachability() == Application::NetworkReachability::NotReachable)
        _loadError = "Network error";
    else if (!network.filled())
        _loadError = "No fill";
    _state = _loadError.empty() ? State::Loaded : State::Failed;
    queue(_loadError.empty() ? Event::Loaded : Event::FailedToLoad);
}

void AdUnit::queue(Event event)
{
    // Slots are freed only at the end of a delivery pass, so events queued by listeners count
    // towards the same eight.
    if (_queued == QueueLength) {
        Log::warning("Ad network: an ad had more events waiting than it keeps; the newest was dropped.");
        return;
    }
    _queue[_queued++] = event;
}

void AdUnit::deliverEvents()
{
    // A listener may replace this ad; its owner's reference goes, this one keeps it alive.
    const std::shared_ptr<AdUnit> self = shared_from_this();
    std::size_t next = 0;
    // Events a listener queues are handed over in the same pass, after the ones before them.
    while (next < _queued)
        deliver(_queue[next++]);
    std::copy(_queue.begin() + static_cast<std::ptrdiff_t>(next), _queue.begin() + static_cast<std::ptrdiff_t>(_queued),
              _queue.begin());
    _queued -= next;
}

void AdUnit::deliver(Event event)
{
    switch (event) {
    case Event::Loaded: _loaded.invoke(); break;
    case Event::FailedToLoad: _failedToLoad.invoke(_loadError); break;
    case Event::Opening: _opening.invoke(); break;
    case Event::Rewarded: deliverReward(); break;
    case Event::LeftApplication: _leftApplication.invoke(); break;
    case Event::Closed: _closed.invoke(); break;
    }
}
