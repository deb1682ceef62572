/*
 * Keeps a flat list of keyed callbacks and turns it into nested JSON on request. Publishing and
 * withdrawing edit the list; snapshot and select call the stored providers at that moment, so the
 * values are as fresh as the call. Entries stay in the order of first publication, and the ordered
 * JSON carries that order into the output.
 */
#include "engine/core/StateRegistry.h"

#include <algorithm>

void StateRegistry::publish(const std::string& key, const void* owner, Provider provider)
{
    // Replacing in place keeps keys unique, which lets select stop at its first exact match.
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

void StateRegistry::insert(nlohmann::ordered_json& root, const std::string& path, nlohmann::ordered_json value)
{
    nlohmann::ordered_json* node = &root;
    size_t start = 0;
    // For "world.level" the loop steps into "world", which operator[] creates if absent, and
    // leaves "level" for the assignment below.
    for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
        node = &(*node)[path.substr(start, dot - start)];
        start = dot + 1;
    }
    (*node)[path.substr(start)] = std::move(value);
}

nlohmann::ordered_json StateRegistry::snapshot() const
{
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const Entry& e : _entries)
        insert(root, e.key, e.provider());
    return root;
}

nlohmann::ordered_json StateRegistry::select(const std::string& key) const
{
    nlohmann::ordered_json group;
    for (const Entry& e : _entries) {
        if (e.key == key)
            return e.provider();
        // The dot test keeps "player" from matching "players.x".
        if (e.key.size() > key.size() && e.key.starts_with(key) && e.key[key.size()] == '.')
            insert(group, e.key.substr(key.size() + 1), e.provider());
    }
    return group;
}
