// libFuzzer target for the deployment settings reader: any bytes are either refused with a reason
// or give settings, the same ones every time.
#include "game/state/DeploymentSettings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<DeploymentSettings> settings = DeploymentSettings::parse(text, &error);
    if (!settings) {
        if (error.empty())
            std::abort();
        return 0;
    }
    const std::optional<DeploymentSettings> again = DeploymentSettings::parse(text);
    if (!again || again->houseAdAesKey() != settings->houseAdAesKey() ||
        again->iosGlintcrestId() != settings->iosGlintcrestId() ||
        !(again->currencyColor() == settings->currencyColor()))
        std::abort();
    return 0;
}
