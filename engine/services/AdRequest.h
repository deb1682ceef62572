#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What an ad request tells the network about its audience, in the phone ad SDK's terms: whether
// the app asks for child-directed treatment, and text extras the network reads by name
// ("max_ad_content_rating").
struct AdRequest {
    bool tagForChildDirectedTreatment = false;
    std::vector<std::pair<std::string, std::string>> extras;

    AdRequest& addExtra(std::string key, std::string value)
    {
        extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    // The value of an extra, or nullptr.
    const std::string* extra(std::string_view key) const
    {
        const auto found = std::find_if(extras.begin(), extras.end(), [key](const auto& e) { return e.first == key; });
        return found == extras.end() ? nullptr : &found->second;
    }
};
