#pragma once

#include "engine/core/Log.h"

#include <exception>

// Runs f; an exception it throws ends up in the log notification instead of leaving the frame loop.
template <class F> void guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        Log::exception(e.what());
    } catch (...) {
        Log::exception("unknown exception");
    }
}
