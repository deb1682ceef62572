#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

// Observable values published under stable keys for the state dump of headless runs.
// A dotted key ("world.level") names a member of a nested object.
class StateRegistry {
public:
    using Provider = std::function<nlohmann::ordered_json()>;

    // Replaces an earlier provider of the same key. The owner token lets a component withdraw all of its keys.
    void publish(const std::string& key, const void* owner, Provider provider);
    void unpublish(const void* owner);
    nlohmann::ordered_json snapshot() const;
    // One key's value, or the object of the keys under it ("player" gives player.state and the
    // rest, nested as in the snapshot); null when nothing is published there.
    nlohmann::ordered_json select(const std::string& key) const;
    bool has(const std::string& key) const;

private:
    struct Entry {
        std::string key;
        const void* owner;
        Provider provider;
    };
    // Sets the value at a dotted path below root, making the objects on the way.
    static void insert(nlohmann::ordered_json& root, const std::string& path, nlohmann::ordered_json value);

    std::vector<Entry> _entries;
};
