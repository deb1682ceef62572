#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// A list of actions run together, the way widgets report clicks and changes. Listeners added
// while the event runs wait for the next run; clearing during a run takes effect after it, so a
// listener may safely remove every listener, itself included.
template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener)
    {
        // Growing the list during a run would move the listener that is running.
        (_running > 0 ? _added : _listeners).push_back(std::move(listener));
    }
    void removeAllListeners()
    {
        _added.clear();
        if (_running > 0)
            _clearPending = true;
        else
            _listeners.clear();
    }
    std::size_t listenerCount() const { return _listeners.size() + _added.size(); }

    void invoke(Args... args)
    {
        ++_running;
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count && !_clearPending; ++i)
            _listeners[i](args...);
        if (--_running > 0)
            return;
        if (_clearPending) {
            _clearPending = false;
            _listeners.clear();
        }
        for (Listener& l : _added)
            _listeners.push_back(std::move(l));
        _added.clear();
    }

private:
    std::vector<Listener> _listeners;
    std::vector<Listener> _added;
    int _running = 0;
    bool _clearPending = false;
};
