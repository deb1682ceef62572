// libFuzzer target for the save file reader: any bytes must either be refused or yield a record
// that writes out and reads back to the same record with a matching digest.
#include "game/state/SaveGameFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<SaveGameFile::Contents> contents = SaveGameFile::Read(text);
    if (!contents)
        return 0;
    SaveGameData record = contents->record;
    const std::string written = SaveGameFile::Write(record);
    const std::optional<SaveGameFile::Contents> again = SaveGameFile::Read(written);
    if (!again || !again->digestMatches || again->record != record)
        std::abort();
    SaveGameData copy = again->record;
    if (SaveGameFile::Write(copy) != written)
        std::abort();
    return 0;
}
