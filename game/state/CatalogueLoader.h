#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reads one of the game's catalogues: a JSON file of game data under the assets' catalogues folder,
// holding one object whose members are the catalogue's dictionaries, each an object of entries
// keyed by the name of an enumeration value ({"ShopItemDictionary": {"ShopItem1": {...}}}).
// Reading is strict, and whatever cannot be read is left out with one log line naming the file and
// the entry, so the game starts with the rest: an unreadable file leaves the catalogue empty, a
// malformed entry only itself. Each catalogue brings a reader for its entries (CatalogueEntry
// helps with the usual ones); this does the file, the keys and the reporting.
class CatalogueLoader {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* Folder = "catalogues";
    // Far above any catalogue of the game, which are a few kilobytes each.
    static constexpr std::size_t MaxFileBytes = 1 << 20;

    // The catalogue file of this name under the assets root.
    static std::string pathOf(std::string_view fileName);
    // The index of a numbered enumeration value from its name ("ShopItem7" with the prefix
    // "ShopItem" is 6), or nullopt for a name of another form or beyond the count.
    static std::optional<int> numberedIndex(std::string_view name, std::string_view prefix, int count);
    static std::string numberedName(std::string_view prefix, int index);
    // A name as the log shows it, in double quotes.
    static std::string quoted(std::string_view name);

    // title names the catalogue in the log ("Shop catalogue").
    CatalogueLoader(std::string title, std::string path);

    // Reads the file, which must hold one JSON object; false, with one log line, when it is missing,
    // unreadable, larger than MaxFileBytes, nested too deep or no JSON object. A member that is none
    // of the given dictionaries is reported and left out.
    bool open(std::initializer_list<std::string_view> dictionaries);

    // The entries of one dictionary that keyOf names and readEntry accepts; every other one is left
    // out with a log line. keyOf: std::optional<Key>(std::string_view name). readEntry:
    // std::optional<Entry>(const Json& value, std::string& problem), which on refusal says what is
    // wrong in a few words ("has no Title"). A dictionary that is absent, no object or empty is
    // reported once and gives no entries.
    template <class Key, class Entry, class KeyOf, class ReadEntry>
    std::map<Key, Entry> read(std::string_view dictionary, KeyOf keyOf, ReadEntry readEntry);
    // The same in the order of the file, for a catalogue whose order means something; a key that
    // comes twice keeps its last entry, in the place of its first.
    template <class Key, class Entry, class KeyOf, class ReadEntry>
    std::vector<std::pair<Key, Entry>> readInOrder(std::string_view dictionary, KeyOf keyOf, ReadEntry readEntry);

    // One log line naming each of the first `expected` keys that the entries lack, except those
    // already reported as left out: each fault of the file gets one line.
    template <class Key, class Entry, class NameOf>
    void reportMissing(const std::map<Key, Entry>& entries, int expected, NameOf nameOf) const;

    // Whether read() found an entry of this name and left it out.
    bool leftOut(std::string_view name) const;

    // A log line about the file: "Shop catalogue PATH: what".
    void report(const std::string& what) const;

private:
    // The dictionary's entries, or null (reported) when it has none to read.
    const Json* entriesOf(std::string_view dictionary) const;
    void reportEntry(const std::string& name, const std::string& problem);

    std::string _title;
    std::string _path;
    Json _root;
    std::vector<std::string> _leftOut;
};

template <class Key, class Entry, class KeyOf, class ReadEntry>
std::map<Key, Entry> CatalogueLoader::read(std::string_view dictionary, KeyOf keyOf, ReadEntry readEntry)
{
    std::map<Key, Entry> entries;
    for (auto& [key, entry] : readInOrder<Key, Entry>(dictionary, keyOf, readEntry))
        entries.insert_or_assign(key, std::move(entry));
    return entries;
}

template <class Key, class Entry, class KeyOf, class ReadEntry>
std::vector<std::pair<Key, Entry>> CatalogueLoader::readInOrder(std::string_view dictionary, KeyOf keyOf,
                                                                ReadEntry readEntry)
{
    std::vector<std::pair<Key, Entry>> entries;
    const Json* object = entriesOf(dictionary);
    if (!object)
        return entries;
    for (const auto& [name, value] : object->items()) {
        const std::optional<Key> key = keyOf(name);
        std::string problem = "is no entry of " + std::string(dictionary);
        std::optional<Entry> entry = key ? readEntry(value, problem) : std::nullopt;
        if (!entry) {
            reportEntry(name, problem);
            continue;
        }
        const auto same =
            std::find_if(entries.begin(), entries.end(), [&key](const auto& e) { return e.first == *key; });
        if (same == entries.end())
            entries.emplace_back(*key, std::move(*entry));
        else
            same->second = std::move(*entry);
    }
    return entries;
}

template <class Key, class Entry, class NameOf>
void CatalogueLoader::reportMissing(const std::map<Key, Entry>& entries, int expected, NameOf nameOf) const
{
    std::string names;
    int count = 0;
    for (int i = 0; i < expected; ++i) {
        if (entries.contains(static_cast<Key>(i)) || leftOut(nameOf(static_cast<Key>(i))))
            continue;
        if (count++ > 0)
            names += ", ";
        names += quoted(nameOf(static_cast<Key>(i)));
    }
    if (count > 0)
        report(names + (count == 1 ? " is" : " are") + " missing.");
}
