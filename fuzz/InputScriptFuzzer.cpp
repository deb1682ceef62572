// libFuzzer target for the input script reader: any text is either refused with a message that
// names its line, or gives actions in frame order whose points are finite.
#include "engine/host/InputScript.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<InputScript> script = InputScript::parse(text, error);
    if (!script) {
        if (error.rfind("line ", 0) != 0)
            std::abort();
        return 0;
    }
    int frame = 1;
    for (const InputScript::Action& action : script->actions()) {
        if (action.frame < frame || action.line < 1)
            std::abort();
        frame = action.frame;
        if (action.point && (!std::isfinite(action.point->x) || !std::isfinite(action.point->y)))
            std::abort();
    }
    return 0;
}
