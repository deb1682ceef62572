#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one persisted record of the game: progress, settings, coins, owned skins, mission counters,
// ad state and the digest of the file it came from. The fields keep their order in the file.
// The two enumeration fields hold the enumeration's number (UIPrivacyController::AgeRangeType,
// MissionController::MissionType), so this record does not depend on the code that reads them.
struct SaveGameData {
    // One element per shop item and per mission.
    static constexpr size_t ArrayLength = 50;
    // The domains a read record is held to. The counters the game steps one at a time stay far
    // enough below the int32 limit that no step can overflow them; no player comes near these.
    static constexpr std::int32_t MaxLevel = 9999;
    static constexpr std::int32_t MaxCount = 1'000'000'000;
    static constexpr size_t MaxGameOverScores = 10;
    // Far more games than the publisher will ever cross-promote.
    static constexpr size_t MaxCrossPromotionPids = 100;
    static constexpr std::int32_t MaxAgeRangeType = 3;  // UIPrivacyController::AgeRangeType::EighteenAndOlder
    static constexpr const char* DefaultAdsTemporarilyDisabledTimeLeft = "03/27/2001 04:13:10 PM";

    std::string Version;
    std::int32_t Score = 0;
    std::int32_t HighScore = 0;
    std::int32_t GamePlayCounter = 0;
    std::vector<std::int32_t> GameOverScoreList;
    std::int32_t Level = 1;
    float AlphaModifier = 0.0f;
    bool BackgroundMusicEnabled = true;
    bool SoundEffectsEnabled = true;
    float BackgroundMusicVolume = 0.75f;
    float SoundEffectsVolume = 0.75f;
    bool VibrateEnabled = true;
    bool TutorialEnabled = true;
    std::vector<std::int32_t> CrossPromotionUsedPidList;
    std::int32_t AgeRangeType = 0;
    bool UIRateGameEnabled = true;
    std::int64_t UIRateGameNextShowTime = 0;
    std::int32_t Coin = 0;
    std::int32_t CurrentEquippedShopItem = 0;
    std::array<bool, ArrayLength> OwnShopItemArray = defaultOwnShopItemArray();
    std::int32_t CurrentMissionType = 0;
    std::array<std::int32_t, ArrayLength> MissionCounterArray{};
    std::array<std::int32_t, ArrayLength> MissionClaimedCounterArray{};
    bool AdsEnabled = true;
    std::int32_t AdsDelayCounter = 1;
    bool AdsTemporarilyDisabled = false;
    std::string AdsTemporarilyDisabledTimeLeft = DefaultAdsTemporarilyDisabledTimeLeft;
    std::string HashOfContents;

    // Back to the values of a game reset. Version, UIRateGameEnabled, UIRateGameNextShowTime,
    // AdsEnabled, AdsDelayCounter and HashOfContents survive, so a bought ad removal is kept.
    // The caller then resets the mission controller's counters, re-equips the default skin and saves.
    void ResetGame();
    // Called at the start of every run; the record keeps everything.
    void NewGameReset() {}

    // The record as a JSON object, members in field order.
    nlohmann::ordered_json ToJson() const;
    // The pretty-printed text of the file: four spaces, one member or element per line, invalid
    // UTF-8 replaced. WriteJsonText puts the same text into a caller's buffer, so a save that
    // reuses one does not allocate.
    std::string ToJsonText() const;
    void WriteJsonText(std::string& text) const;
    // A record from any standard JSON object: unknown members are ignored, an absent member keeps
    // the new record's value, an array is cut or padded to its 50 elements, and every field is then
    // held to its domain (ClampToDomains). Anything that is not such an object, or a member of the
    // wrong type or out of its type's range, gives nullopt. `mended`, when given, gets one line per
    // field that had to change. The text is read with JsonReader's limits, MaxFileBytes long at most.
    static constexpr size_t MaxFileBytes = 1 << 20;
    static std::optional<SaveGameData> FromJson(const nlohmann::ordered_json& json,
                                                std::vector<std::string>* mended = nullptr);
    static std::optional<SaveGameData> FromJsonText(std::string_view text, std::vector<std::string>* mended = nullptr);

    // Brings every field into its domain: Level 1 to MaxLevel; the scores and coins 0 or more
    // (GameController stops coins at the int32 limit); the play, mission and ad-delay counters 0 to
    // MaxCount; the volumes and AlphaModifier 0 to 1; the equipped skin and the mission within
    // their tables; an AgeRangeType outside its table back to None (0), so the age is asked again;
    // claimed flags 0 or 1; UIRateGameNextShowTime within the calendar; the score list at most
    // MaxGameOverScores long (the newest kept), the followed games at most MaxCrossPromotionPids.
    // Adds one line per changed field to `mended` when given.
    void ClampToDomains(std::vector<std::string>* mended = nullptr);

    bool operator==(const SaveGameData&) const = default;

private:
    static constexpr std::array<bool, ArrayLength> defaultOwnShopItemArray()
    {
        std::array<bool, ArrayLength> owned{};
        owned[0] = true;
        return owned;
    }
};
