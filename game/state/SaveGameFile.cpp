#include "game/state/SaveGameFile.h"

#include "engine/crypto/Sha256.h"
#include "game/util/StringExtension.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string SaveGameFile::Digest(std::string_view text)
{
    return Sha256::hexDigest(StringExtension::RemoveEverythingAfterLast(text, DigestKey));
}

std::string SaveGameFile::Write(SaveGameData& record)
{
    // The old digest lies after the cut anyway; clearing it keeps the key the last occurrence even
    // if the old value happened to contain the key's text.
    record.HashOfContents.clear();
    record.HashOfContents = Digest(record.ToJsonText());
    return record.ToJsonText();
}

std::optional<SaveGameFile::Contents> SaveGameFile::Read(std::string_view text)
{
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text.remove_prefix(ByteOrderMark.size());
    std::optional<SaveGameData> record = SaveGameData::FromJsonText(text);
    if (!record)
        return std::nullopt;
    const bool matches = Digest(text) == record->HashOfContents;
    return Contents{std::move(*record), matches};
}
