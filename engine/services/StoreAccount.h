#pragma once

#include "engine/files/BackgroundFile.h"

#include <string>
#include <string_view>
#include <vector>

// The player's account with the desktop store: the products bought for good (non-consumables),
// kept in Store.json in the data folder so that a restore finds them after a fresh install of the
// game's own save. Read when the store starts; written in the background whenever it changes.
// A file that cannot be read counts as an account that owns nothing, and is replaced only when
// something is bought.
class StoreAccount {
public:
    static constexpr const char* FileName = "Store.json";
    static constexpr std::size_t MaxFileBytes = 64 << 10;

    // Reads the file of the data folder.
    void load();
    bool owns(std::string_view productId) const;
    void add(const std::string& productId);
    const std::vector<std::string>& owned() const { return _owned; }

    // The account's text, and the owned ids read from one: false unless it is {"owned": [ids...]}.
    static std::string toText(const std::vector<std::string>& owned);
    static bool fromText(std::string_view text, std::vector<std::string>& owned);

private:
    std::vector<std::string> _owned;
    BackgroundFile _file;
    std::string _text;
};
