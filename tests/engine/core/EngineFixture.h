/*
 * Gives each test its own engine with time and log reset, and steps it so that frame time and the
 * real-time clock advance by the same amount.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

// A fresh engine per test, stepped at a fixed 60 Hz.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Time::reset(); Log::reset(); }
    ~EngineTest() override { Log::reset(); }

    void frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i) {
            _realtime += dt;
            engine.runFrame(dt, _realtime);
        }
    }

    Engine engine;
    double _realtime = 0.0;
};
