#pragma once

#include <cstdint>
#include <string>

// One promoted game of the cross-promotion service: its id with the service, its icon's address and its store
// page.
struct CrossPromotionGameData {
    std::int32_t Pid = 0;
    std::string ImageURL;
    std::string RedirectURL;
};
