#include "game/state/SaveGameFile.h"

#include "engine/crypto/Sha256.h"
#include "game/util/StringExtension.h"

#include <array>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t HexDigits = 2 * std::tuple_size_v<Sha256::Digest>;

std::array<char, HexDigits> hexDigest(std::string_view text)
{
    static constexpr char Digits[] = "0123456789abcdef";
    const Sha256::Digest digest = Sha256::digest(StringExtension::UpToLast(text, SaveGameFile::DigestKey));
    std::array<char, HexDigits> hex{};
    for (size_t i = 0; i < digest.size(); ++i) {
        hex[2 * i] = Digits[digest[i] >> 4];
        hex[2 * i + 1] = Digits[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace

std::string SaveGameFile::Digest(std::string_view text)
{
    const std::array<char, HexDigits> hex = hexDigest(text);
    return std::string(hex.data(), hex.size());
}

std::string SaveGameFile::Write(SaveGameData& record)
{
    std::string text;
    Write(record, text);
    return text;
}

void SaveGameFile::Write(SaveGameData& record, std::string& text)
{
    // The old digest lies after the cut anyway; clearing it keeps the key the last occurrence even
    // if the old value happened to contain the key's text.
    record.HashOfContents.clear();
    record.WriteJsonText(text);
    const std::array<char, HexDigits> hex = hexDigest(text);
    record.HashOfContents.assign(hex.data(), hex.size());
    // The text ends in the empty digest's quotes and the closing line, `""\n}`: the digest goes
    // between the quotes, which is the text the record now writes (hex digits need no escaping).
    text.insert(text.size() - 3, hex.data(), hex.size());
}

std::optional<SaveGameFile::Contents> SaveGameFile::Read(std::string_view text)
{
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text.remove_prefix(ByteOrderMark.size());
    std::vector<std::string> mended;
    std::optional<SaveGameData> record = SaveGameData::FromJsonText(text, &mended);
    if (!record)
        return std::nullopt;
    const bool matches = Digest(text) == record->HashOfContents;
    return Contents{std::move(*record), matches, std::move(mended)};
}
