/*
 * Keeps the owned ids in memory and mirrors them to a JSON file. load() has to run before add(),
 * since it sets the path that add() writes to.
 */
#include "engine/services/StoreAccount.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/JsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

void StoreAccount::load()
{
    _owned.clear();
    _file.setPath(FileSystem::path(FileName));
    const FileSystem::ReadResult file = FileSystem::read(_file.path(), MaxFileBytes);
    // No file yet is an ordinary new account, so it brings no warning.
    if (file.status == FileSystem::ReadStatus::Missing)
        return;
    if (file.status != FileSystem::ReadStatus::Read || !fromText(file.text, _owned))
        Log::warning(std::string("Store: the account file ") + _file.path() +
                     " cannot be read; the account owns nothing until something is bought.");
}

bool StoreAccount::owns(std::string_view productId) const
{
    return std::find(_owned.begin(), _owned.end(), productId) != _owned.end();
}

void StoreAccount::add(const std::string& productId)
{
    if (owns(productId))
        return;
    // The whole list is written again for each new id; an id already owned causes no write.
    _owned.push_back(productId);
    _text = toText(_owned);
    _file.write(_text);
}

std::string StoreAccount::toText(const std::vector<std::string>& owned)
{
    return nlohmann::ordered_json{{"owned", owned}}.dump(4) + "\n";
}

bool StoreAccount::fromText(std::string_view text, std::vector<std::string>& owned)
{
    std::string problem;
    const std::optional<nlohmann::json> json = JsonReader::parse<nlohmann::json>(text, MaxFileBytes, problem);
    if (!json || !json->is_object())
        return false;
    const auto list = json->find("owned");
    if (list == json->end() || !list->is_array())
        return false;
    // Gathered apart, so a refused text leaves the caller's list untouched. One wrong entry
    // refuses it all: {"owned": ["a", 3]} gives false, not a list holding just "a".
    std::vector<std::string> ids;
    for (const nlohmann::json& id : *list) {
        if (!id.is_string())
            return false;
        ids.push_back(id.get<std::string>());
    }
    owned = std::move(ids);
    return true;
}
