/*
 * Checks how an audio catalogue is read from JSON and its clips are loaded, first on the game's
 * own sounds and then on small catalogues written to a temporary folder. AudioAsset::read parses
 * the entries; the clips come afterwards, through loadAll or in steps through loadSlice. The tests
 * on faulty data compare the number of logged warnings, so they reset the log before each
 * catalogue they read.
 */
#include "AudioCatalogueFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipDecoder.h"
#include "engine/audio/VorbisDecoder.h"
#include "game/state/CatalogueLoader.h"

#include <cmath>
#include <cstdlib>

namespace {

using Effect = AudioController::SoundEffectType;
using Track = AudioController::BackgroundMusicType;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AudioAssetTest : public AudioCatalogueTest {};

// A clip's samples, a streaming one decoded here as its stream would.
std::vector<std::int16_t> samplesOf(const AudioClip& clip)
{
    // A clip decompressed on load already holds its samples, so only a streaming one needs the
    // decoder.
    if (clip.loadType() == AudioClip::LoadType::DecompressOnLoad)
        return clip.samples();
    VorbisDecoder decoder(clip.encoded());
    std::string problem;
    EXPECT_TRUE(decoder.open(AudioClipDecoder::MaxSeconds, problem)) << problem;
    // Samples of all channels lie one after another within a frame, so the buffer needs frames
    // times channels values.
    std::vector<std::int16_t> samples(clip.frames() * static_cast<std::size_t>(clip.channels()));
    std::size_t at = 0;
    // A read may return fewer frames than asked for, so the loop goes on from where it stopped.
    // Both at and got count frames; only the offset into the buffer is multiplied by the channels.
    while (at < clip.frames()) {
        const long got = decoder.read(samples.data() + at * static_cast<std::size_t>(clip.channels()), clip.frames() - at);
        // Stops at the end or on an error instead of looping forever. A clip that comes up short
        // then fails the frame count check below.
        if (got <= 0)
            break;
        at += static_cast<std::size_t>(got);
    }
    EXPECT_EQ(at, clip.frames()) << clip.name();
    return samples;
}

// The game's own catalogue and sounds, checked without ears: every entry is there, every clip
// is of a sensible length, carries sound and does not clip beyond a few samples.
TEST_F(AudioAssetTest, TheShippedSoundsAreAllThereAudibleAndUnclipped)
{
    AudioAsset asset = AudioAsset::read(CatalogueLoader::pathOf(AudioAsset::FileName));
    asset.loadAll();
    EXPECT_EQ(warnings(), 0);
    ASSERT_EQ(asset.BackgroundMusicDictionary.size(), 2u);
    ASSERT_EQ(asset.SoundEffectDictionary.size(), AudioController::SoundEffectCount);

    // The ASSERT leaves only this lambda, so after a missing clip the caller goes on. The name is
    // added to each message because all clips share these checks.
    auto check = [](const AudioClip* clip, const std::string& name, float shortest, float longest) {
        ASSERT_NE(clip, nullptr) << name;
        double sum = 0.0;
        int clipped = 0;
        const std::vector<std::int16_t> samples = samplesOf(*clip);
        for (std::int16_t s : samples) {
            // Summed as double, because the square of one sample can reach 2^30 and two of those
            // would already overflow a 32-bit int.
            sum += static_cast<double>(s) * s;
            // Counts both ends of the range, 32767 and -32768, as well as -32767. The comparison
            // adds 0 or 1.
            clipped += std::abs(static_cast<int>(s)) >= 32767;
        }
        // Root mean square as a share of full scale: a steady sample value of 3277 gives about
        // 0.1. With no samples at all the result is not a number, which fails both bounds below.
        const double rms = std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
        EXPECT_GE(clip->length(), shortest) << name;
        EXPECT_LE(clip->length(), longest) << name;
        EXPECT_GT(rms, 0.05) << name << " is too quiet to hear over the music";
        EXPECT_LT(rms, 0.4) << name;
        EXPECT_LE(clipped, 3) << name;
    };
    for (const auto& [track, clip] : asset.BackgroundMusicDictionary) {
        check(clip.get(), AudioController::backgroundMusicName(track), 60.0f, 120.0f);
        EXPECT_EQ(clip->channels(), 2);
        // A minute of music streams from its Ogg bytes: half a megabyte, not ten decoded.
        EXPECT_EQ(clip->loadType(), AudioClip::LoadType::Streaming);
        EXPECT_LT(clip->encoded().size(), 1u << 20);
    }
    for (const auto& [effect, data] : asset.SoundEffectDictionary) {
        check(data.AudioClip.get(), AudioController::soundEffectName(effect), 0.04f, 3.0f);
        EXPECT_EQ(data.AudioClip->loadType(), AudioClip::LoadType::DecompressOnLoad);
        EXPECT_GT(data.Volume, 0.2f);
        // Equal ends are allowed and mean one fixed pitch.
        EXPECT_LE(data.PitchRange.x, data.PitchRange.y);
    }
    // Two tracks of distinct moods are two different pieces.
    EXPECT_NE(asset.BackgroundMusicDictionary.at(Track::BackgroundMusic1)->frames(),
              asset.BackgroundMusicDictionary.at(Track::BackgroundMusic2)->frames());
}

TEST_F(AudioAssetTest, EntriesThatCannotBeReadAreLeftOutOneLineEach)
{
    const std::string effect = clip("effect.wav");
    struct Case {
        const char* entry;
        const char* name;
    };
    // Each entry breaks one rule. CLIP stands for the path of a real clip, so the entry fails for
    // the fault its name gives and not for a missing file.
    const Case cases[] = {
        {R"("Jump": "just a file name")", "not an object"},
        {R"("Jump": {"Volume": 0.5})", "without a clip"},
        {R"("Jump": {"AudioClip": "", "Volume": 0.5})", "an empty clip name"},
        {R"("Jump": {"AudioClip": "CLIP", "Volume": 1.5})", "too loud"},
        {R"("Jump": {"AudioClip": "CLIP", "Volume": "loud"})", "a volume in words"},
        {R"("Jump": {"AudioClip": "CLIP", "PitchRange": [1.2, 0.8]})", "a range upside down"},
        {R"("Jump": {"AudioClip": "CLIP", "PitchRange": [0, 1]})", "a pitch of 0"},
        {R"("Jump": {"AudioClip": "CLIP", "PitchRange": 1})", "a range of one number"},
        {R"("Jump": {"AudioClip": "CLIP", "Pitch": 1})", "an unknown member"},
        {R"("Leap": {"AudioClip": "CLIP"})", "an effect the game does not have"},
    };
    for (const Case& c : cases) {
        std::string entry = c.entry;
        // The search is case-sensitive, so it skips the member name "AudioClip" and finds only the
        // placeholder. Entries without it stay as they are.
        if (const size_t at = entry.find("CLIP"); at != std::string::npos)
            entry.replace(at, 4, effect);
        Log::reset();
        // The faulty entry stands before a good "Break" entry, which shows that one bad entry does
        // not cost the rest of the catalogue.
        AudioAsset asset = catalogue(R"({"BackgroundMusicDictionary": {"BackgroundMusic1": ")" + clip("music1.wav") +
                                     R"("}, "SoundEffectDictionary": {)" + entry + R"(, "Break": {"AudioClip": ")" + effect + R"("}}})");
        EXPECT_EQ(asset.SoundEffectDictionary.count(Effect::Jump), 0u) << c.name;
        // An ASSERT, because at() on the next line would throw if the entry were missing.
        ASSERT_EQ(asset.SoundEffectDictionary.count(Effect::Break), 1u) << c.name;
        EXPECT_NE(asset.SoundEffectDictionary.at(Effect::Break).AudioClip, nullptr) << c.name;
        // The bad entry's line, and the line that lists the effects without an entry.
        EXPECT_EQ(warnings(), 2) << c.name;
        bool named = false;
        // One single line has to name both the file and the entry. Character 0 of the entry is the
        // quote, so character 1, J or L, tells which name to look for.
        for (const std::string& line : Log::recentLines())
            named = named || (line.find(folder.file("audio.json")) != std::string::npos && line.find(c.entry[1] == 'J' ? "\"Jump\"" : "\"Leap\"") != std::string::npos);
        EXPECT_TRUE(named) << c.name;
    }
}

TEST_F(AudioAssetTest, AMissingOrMalformedFileGivesAnEmptyCatalogueAndOneLine)
{
    // An empty file, text that is not JSON, and valid JSON whose top level is an array instead of
    // an object.
    for (const char* text : {"", "{not json", "[1, 2]"}) {
        Log::reset();
        AudioAsset asset = catalogue(text);
        // With no entries there is nothing left to load, so an empty catalogue counts as loaded.
        EXPECT_TRUE(asset.loaded());
        EXPECT_TRUE(asset.BackgroundMusicDictionary.empty());
        EXPECT_TRUE(asset.SoundEffectDictionary.empty());
        EXPECT_EQ(warnings(), 1) << text;
    }
    Log::reset();
    AudioAsset missing = AudioAsset::read(folder.file("nowhere.json"));
    // The warning comes from read alone, as no clips are loaded here.
    EXPECT_EQ(warnings(), 1);
}

TEST_F(AudioAssetTest, ClipsLoadASliceAtATimeAndAnUnreadableClipStaysSilent)
{
    // The file starts with the marker of an Ogg page but has no usable data behind it, so it fails
    // when it is decoded, not when the catalogue is parsed.
    std::ofstream(folder.file("broken.ogg"), std::ios::binary) << "OggS and then nothing";
    // Written by hand instead of through catalogue(), which would load all clips at once and leave
    // nothing for the slices.
    std::ofstream(folder.file("audio.json"), std::ios::binary)
        << R"({"BackgroundMusicDictionary": {"BackgroundMusic1": ")" + clip("music1.wav") + R"(", "BackgroundMusic2": ")" +
               clip("broken.ogg") + R"("}, "SoundEffectDictionary": {"Jump": {"AudioClip": ")" + clip("effect.wav") + R"("}}})";
    Log::reset();
    AudioAsset asset = AudioAsset::read(folder.file("audio.json"));
    EXPECT_FALSE(asset.loaded());
    float progress = 0.0f;
    int slices = 0;
    // The cap of 100 ends the loop if the progress never reaches 1; the loaded check below then
    // fails.
    while (progress < 1.0f && slices < 100) {
        const float next = asset.loadSlice(500);
        EXPECT_GE(next, progress);
        progress = next;
        ++slices;
    }
    EXPECT_TRUE(asset.loaded());
    // The catalogue names three clips, so at least three slices show that they are not all loaded
    // in one call.
    EXPECT_GE(slices, 3);
    EXPECT_NE(asset.BackgroundMusicDictionary.at(Track::BackgroundMusic1), nullptr);
    // The entry itself stays in the dictionary with a null clip, unlike an entry with faulty JSON,
    // which is left out. Code that looks up a track therefore has to expect null.
    EXPECT_EQ(asset.BackgroundMusicDictionary.at(Track::BackgroundMusic2), nullptr) << "the broken file plays nothing";
    EXPECT_NE(asset.SoundEffectDictionary.at(Effect::Jump).AudioClip, nullptr);
}

}  // namespace
