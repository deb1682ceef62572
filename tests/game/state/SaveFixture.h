#pragma once

#include "engine/platform/Application.h"
#include "game/state/SaveGameController.h"
#include "game/state/SaveGameFile.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/engine/files/WrittenFile.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <string>

// Readable failures: a record prints as its JSON.
inline void PrintTo(const SaveGameData& record, std::ostream* os)
{
    *os << record.ToJson().dump();
}

// A fresh engine and a fresh data folder per test, with helpers to write save files by hand.
class SaveTest : public EngineTest {
protected:
    std::string savePath() const { return folder.file("GameData.dat"); }
    std::string damagedPath() const { return folder.file("GameData.dat.damaged"); }

    std::string readSave() const { return readWrittenFile(savePath()).value_or(""); }
    void writeSave(const std::string& text) const { std::ofstream(savePath(), std::ios::binary) << text; }

    SaveGameController& startController()
    {
        return engine.scene().createObject("SaveGameController").addComponent<SaveGameController>();
    }

    // SHA-256 through OpenSSL's one-call digest, of the text cut after the last key as the file
    // format defines it: kept independent of the game's own digest code.
    static std::string independentDigest(const std::string& text)
    {
        const size_t at = text.rfind("HashOfContents");
        const std::string kept = (at == std::string::npos || at == 0) ? text : text.substr(0, at + 14);
        unsigned char digest[32];
        size_t length = 0;
        EVP_Q_digest(nullptr, "SHA256", nullptr, kept.data(), kept.size(), digest, &length);
        static const char* digits = "0123456789abcdef";
        std::string hex;
        for (size_t i = 0; i < length; ++i) {
            hex += digits[digest[i] >> 4];
            hex += digits[digest[i] & 15];
        }
        return hex;
    }

    // Fills the first empty string after the last key with the text's digest, as a save would.
    static std::string sign(std::string text)
    {
        const size_t key = text.rfind("HashOfContents");
        const size_t value = text.find("\"\"", key);
        return text.insert(value + 1, independentDigest(text));
    }

    // The text a save of this record writes, signed, as the current version would write it.
    static std::string signedText(SaveGameData record)
    {
        record.HashOfContents.clear();
        return sign(record.ToJsonText());
    }

    static SaveGameData defaultRecordOfThisVersion()
    {
        SaveGameData record;
        record.Version = Application::version();
        return record;
    }

    // A default record as a save stamps it, whatever digest it was given.
    static void expectDefaultRecord(const SaveGameData& record)
    {
        SaveGameData expected = defaultRecordOfThisVersion();
        expected.HashOfContents = record.HashOfContents;
        EXPECT_EQ(record, expected);
    }

    TempFolder folder;
};
