/*
 * Advances the scaled and unscaled clocks by one frame and restores the defaults on reset.
 */
#include "engine/core/Time.h"

void Time::beginFrame(float unscaledDelta, double realtime)
{
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _time += _deltaTime;
    // Must follow the advance of _time, or the first frame would already report its own delta
    // since the load.
    if (_levelLoadPending) {
        _levelLoadTime = _time;
        _levelLoadPending = false;
    }
    _realtimeSinceStartup = realtime;
    ++_frameCount;
}

void Time::reset()
{
    _deltaTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    _timeScale = 1.0f;
    _time = 0.0;
    _unscaledTime = 0.0;
    _realtimeSinceStartup = 0.0;
    _levelLoadTime = 0.0;
    _levelLoadPending = false;
    _fixedDeltaTime = 0.02f;
    _frameCount = 0;
}
