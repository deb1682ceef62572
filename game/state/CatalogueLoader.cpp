/*
 * Loads a catalogue file into one JSON object and hands its dictionaries to the read templates of
 * the header, logging what it has to leave out. open has to succeed first, since it fills the
 * _root that entriesOf searches. Entries refused during a read go through reportEntry, which also
 * records their names in _leftOut, and reportMissing consults that list later, so it belongs after
 * the reads.
 */
#include "game/state/CatalogueLoader.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/JsonReader.h"
#include "engine/render/AssetPath.h"

#include <algorithm>
#include <charconv>


std::string CatalogueLoader::pathOf(std::string_view fileName)
{
    return AssetPath::resolve(std::string(Folder) + "/" + std::string(fileName));
}

std::optional<int> CatalogueLoader::numberedIndex(std::string_view name, std::string_view prefix, int count)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    int number = 0;
    // from_chars accepts a minus sign but no plus, and stops at the first character that is no
    // digit, so only comparing end rejects "ShopItem7x". An empty rest yields an error code, which
    // has to be tested before front(), as an empty view has no first character.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // "ShopItem01" and "ShopItem+1" are not names of the enumeration.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.front() == '0' || number < 1 || number > count)
        return std::nullopt;
    return number - 1;
}

std::string CatalogueLoader::quoted(std::string_view name)
{
    std::string text(1, '"');
    text.append(name);
    text.push_back('"');
    return text;
}

std::string CatalogueLoader::numberedName(std::string_view prefix, int index)
{
    return std::string(prefix) + std::to_string(index + 1);
}

CatalogueLoader::CatalogueLoader(std::string title, std::string path) : _title(std::move(title)), _path(std::move(path)) {}

bool CatalogueLoader::open(std::initializer_list<std::string_view> dictionaries)
{
    const FileSystem::ReadResult file = FileSystem::read(_path, MaxFileBytes);
    std::string problem;
    std::optional<Json> root;
    if (file.status == FileSystem::ReadStatus::Read)
        root = JsonReader::parse<Json>(file.text, MaxFileBytes, problem);
    else if (file.status == FileSystem::ReadStatus::TooLarge)
        problem = "larger than " + std::to_string(MaxFileBytes) + " bytes";
    // Valid JSON of another shape, such as a list, is turned into the same empty root as a failed
    // parse, so one branch below reports both.
    if (root && !root->is_object()) {
        problem = "not one JSON object";
        root.reset();
    }
    if (!root) {
        Log::warning(_title + " " + _path + (problem.empty() ? " cannot be read" : " is malformed (" + problem + ")") +
                     "; it is empty.");
        return false;
    }
    // Entries are handed out as pointers into _root, so it has to outlive every read.
    _root = std::move(*root);
    for (const auto& [name, value] : _root.items())
        if (std::find(dictionaries.begin(), dictionaries.end(), name) == dictionaries.end())
            report(quoted(name) + " is no part of the catalogue; left out.");
    return true;
}

const CatalogueLoader::Json* CatalogueLoader::entriesOf(std::string_view dictionary) const
{
    // Until open succeeds _root is null, and find on a null value gives end(), so each dictionary
    // then counts as missing.
    const auto found = _root.find(std::string(dictionary));
    const std::string name = quoted(dictionary);
    if (found == _root.end())
        report(name + " is missing; it has no entries.");
    else if (!found->is_object())
        report(name + " is not an object; it has no entries.");
    else if (found->empty())
        report(name + " has no entries.");
    else
        return &*found;
    return nullptr;
}

void CatalogueLoader::report(const std::string& what) const
{
    Log::warning(_title + " " + _path + ": " + what);
}

void CatalogueLoader::reportEntry(const std::string& name, const std::string& problem)
{
    report(quoted(name) + " " + problem + "; left out.");
    _leftOut.push_back(name);
}

bool CatalogueLoader::leftOut(std::string_view name) const
{
    return std::find(_leftOut.begin(), _leftOut.end(), name) != _leftOut.end();
}
