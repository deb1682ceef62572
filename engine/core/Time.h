#pragma once

#include <cstdint>

// Frame timing of the running engine. One process runs one engine, so these are static;
// the engine advances them once per frame and tests reset them with reset().
class Time {
public:
    static float deltaTime() { return _deltaTime; }               // scaled frame time, seconds
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float timeScale() { return _timeScale; }
    static void setTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
    static double time() { return _time; }                        // scaled time since start-up
    static double unscaledTime() { return _unscaledTime; }
    static double realtimeSinceStartup() { return _realtimeSinceStartup; }
    // Scaled time since the scene was loaded; 0 all through the scene's first frame.
    static double timeSinceLevelLoad() { return _time - _levelLoadTime; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static void setFixedDeltaTime(float step) { _fixedDeltaTime = step; }
    static std::uint64_t frameCount() { return _frameCount; }

    // Engine side.
    static void beginFrame(float unscaledDelta, double realtime);
    static void markLevelLoaded()
    {
        _levelLoadTime = _time;
        _levelLoadPending = true;
    }
    static void reset();

private:
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline float _timeScale = 1.0f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline double _realtimeSinceStartup = 0.0;
    static inline double _levelLoadTime = 0.0;
    static inline bool _levelLoadPending = false;  // the next frame is the loaded scene's first
    static inline float _fixedDeltaTime = 0.02f;
    static inline std::uint64_t _frameCount = 0;
};
