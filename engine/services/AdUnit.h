#pragma once

#include "engine/services/AdRequest.h"
#include "engine/ui/UIEvent.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

class AdNetwork;

// What every ad of the desktop ad network shares, as the phone SDK shapes it: an ad unit id, a
// load that answers after the network's delay (filled or not, by its fill rate), and the events.
// Events never reach the game inside a frame's hooks: they wait in the ad and AdNetwork hands them
// over at the end of the frame.
//
// Ads are shared objects (see create() in each kind): the network keeps a weak reference to each
// ad that loads, so an owner may replace an ad from inside one of its own events.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    enum class State { Empty, Loading, Loaded, Failed, Shown };
    enum class Event { Loaded, FailedToLoad, Opening, Rewarded, LeftApplication, Closed };

    virtual ~AdUnit();
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    const std::string& adUnitId() const { return _adUnitId; }
    State state() const { return _state; }
    bool isLoaded() const { return _state == State::Loaded; }
    // The last request this ad was loaded with.
    const AdRequest& request() const { return _request; }
    // Why the last load failed ("No fill", "Network error"); empty otherwise.
    const std::string& loadError() const { return _loadError; }

    UIEvent<>& onAdLoaded() { return _loaded; }
    UIEvent<const std::string&>& onAdFailedToLoad() { return _failedToLoad; }
    UIEvent<>& onAdOpening() { return _opening; }
    UIEvent<>& onAdClosed() { return _closed; }
    UIEvent<>& onAdLeftApplication() { return _leftApplication; }

    // The network's side: the load's delay runs on, then the events that wait are handed over.
    void advance(float seconds, AdNetwork& network);
    void deliverEvents();
    void queue(Event event);
    void setState(State state) { _state = state; }

protected:
    explicit AdUnit(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}

    // Starts a load with this request, unless one runs or an ad waits to be shown.
    void load(const AdRequest& request);
    virtual void deliverReward() {}

    std::string _adUnitId;

private:
    static constexpr std::size_t QueueLength = 8;

    void deliver(Event event);

    State _state = State::Empty;
    AdRequest _request;
    std::string _loadError;
    float _loadTimeLeft = 0.0f;
    std::array<Event, QueueLength> _queue{};
    std::size_t _queued = 0;
    UIEvent<> _loaded;
    UIEvent<const std::string&> _failedToLoad;
    UIEvent<> _opening;
    UIEvent<> _closed;
    UIEvent<> _leftApplication;
};
