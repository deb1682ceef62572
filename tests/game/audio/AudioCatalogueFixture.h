#pragma once

#include "engine/core/Log.h"
#include "game/audio/AudioAsset.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/engine/files/TempFolder.h"

#include <fstream>
#include <string>

// A data folder with short clips (two music tracks of 1 s and 0.5 s, a 0.2 s effect) and a
// catalogue file naming them.
class AudioCatalogueTest : public AudioTest {
protected:
    AudioCatalogueTest()
    {
        writeWave(folder.file("music1.wav"), 1, 8000, 16, std::vector<int>(8000, 1000));
        writeWave(folder.file("music2.wav"), 1, 8000, 16, std::vector<int>(4000, 1000));
        writeWave(folder.file("effect.wav"), 1, 8000, 16, std::vector<int>(1600, 1000));
    }

    std::string clip(const char* name) const { return folder.file(name); }

    // Writes the catalogue and reads it, clips loaded.
    AudioAsset catalogue(const std::string& json)
    {
        std::ofstream(folder.file("audio.json"), std::ios::binary) << json;
        AudioAsset asset = AudioAsset::read(folder.file("audio.json"));
        asset.loadAll();
        return asset;
    }

    // Both tracks and every effect on the test clips, each effect at volume 0.5.
    std::string fullCatalogue() const
    {
        std::string effects;
        for (size_t i = 0; i < AudioController::SoundEffectCount; ++i)
            effects += std::string(i ? "," : "") + "\"" + AudioController::soundEffectName(static_cast<AudioController::SoundEffectType>(i)) +
                       "\": {\"AudioClip\": \"" + clip("effect.wav") + "\", \"Volume\": 0.5}";
        return "{\"BackgroundMusicDictionary\": {\"BackgroundMusic1\": \"" + clip("music1.wav") + "\", \"BackgroundMusic2\": \"" +
               clip("music2.wav") + "\"}, \"SoundEffectDictionary\": {" + effects + "}}";
    }

    TempFolder folder;
};
