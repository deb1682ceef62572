#include "engine/core/StateRegistry.h"

#include <algorithm>

void StateRegistry::publish(const std::string& key, const void* owner, Provider provider)
{
    for (Entry& e : _entries) {
        if (e.key == key) {
            e.owner = owner;
            e.provider = std::move(provider);
            return;
        }
    }
    _entries.push_back({key, owner, std::move(provider)});
}

void StateRegistry::unpublish(const void* owner)
{
    std::erase_if(_entries, [owner](const Entry& e) { return e.owner == owner; });
}

bool StateRegistry::has(const std::string& key) const
{
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.key == key; });
}

nlohmann::ordered_json StateRegistry::snapshot() const
{
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const Entry& e : _entries) {
        nlohmann::ordered_json* node = &root;
        size_t start = 0;
        for (size_t dot = e.key.find('.'); dot != std::string::npos; dot = e.key.find('.', start)) {
            node = &(*node)[e.key.substr(start, dot - start)];
            start = dot + 1;
        }
        (*node)[e.key.substr(start)] = e.provider();
    }
    return root;
}
