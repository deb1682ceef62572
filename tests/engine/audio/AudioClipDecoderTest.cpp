#include "AudioFixture.h"

#include "engine/audio/AudioClipDecoder.h"
#include "tests/engine/files/TempFolder.h"

#include <filesystem>

#include <sys/stat.h>

namespace {

class AudioClipDecoderTest : public AudioTest {
protected:
    static std::string asset(const char* name) { return std::string(SLAMSHAFT_SOURCE_DIR) + "/assets/audio/" + name; }

    TempFolder folder;
};

TEST_F(AudioClipDecoderTest, SixteenBitWaveKeepsItsSamples)
{
    writeWave(folder.file("click.wav"), 1, 22050, 16, {0, 1000, -1000, 32767, -32768});
    const auto clip = AudioClip::load(folder.file("click.wav"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{0, 1000, -1000, 32767, -32768}));
    EXPECT_FLOAT_EQ(clip->length(), 5.0f / 22050.0f);
}

TEST_F(AudioClipDecoderTest, EightBitStereoWaveBecomesSixteenBit)
{
    writeWave(folder.file("thud.wav"), 2, 11025, 8, {0, 64, -64, 127, 0, 0});
    const auto clip = AudioClip::load(folder.file("thud.wav"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 3u);
    EXPECT_NEAR(clip->samples()[1], 64 * 256, 2);
    EXPECT_NEAR(clip->samples()[2], -64 * 256, 2);
}

TEST_F(AudioClipDecoderTest, OggVorbisDecodesTheSameInSlicesAsAtOnce)
{
    const auto whole = AudioClip::load(asset("mission_complete.ogg"));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->channels(), 1);
    EXPECT_EQ(whole->frequency(), 44100);
    EXPECT_NEAR(whole->length(), 2.3f, 0.01f);

    AudioClipDecoder decoder(asset("mission_complete.ogg"));
    int steps = 0;
    float progress = 0.0f;
    while (!decoder.step(2000)) {
        ++steps;
        EXPECT_GE(decoder.progress(), progress);
        EXPECT_LT(decoder.progress(), 1.0f);
        progress = decoder.progress();
        EXPECT_EQ(decoder.clip(), nullptr) << "no clip until the last slice";
    }
    EXPECT_GE(steps, static_cast<int>(whole->frames() / 2000));
    ASSERT_NE(decoder.clip(), nullptr);
    EXPECT_EQ(decoder.clip()->samples(), whole->samples());
}

TEST_F(AudioClipDecoderTest, AnUnreadableFileGivesNoClipAndOneWarning)
{
    const std::string bad = folder.file("bad.ogg");
    struct Case {
        const char* what;
        std::string content;
    };
    const std::string waveHeaderOnly = [&] {
        writeWave(folder.file("empty.wav"), 1, 8000, 16, {});
        return *FileSystem::readAllText(folder.file("empty.wav"), 1 << 20);
    }();
    const std::string ogg = *FileSystem::readAllText(asset("jump.ogg"), 16 << 20);
    for (const Case& c : {Case{"empty", ""}, Case{"cut short", ogg.substr(0, ogg.size() / 3)}, Case{"text", "not a sound at all"}, Case{"ogg page without vorbis", "OggS" + std::string(60, '\0')},
                          Case{"wave without samples", waveHeaderOnly}, Case{"broken wave", "RIFF\x10\0\0\0WAVEjunk"}}) {
        std::ofstream(bad, std::ios::binary) << c.content;
        Log::reset();
        AudioClipDecoder decoder(bad);
        int steps = 0;
        while (!decoder.step(1024) && steps < 100)
            ++steps;
        EXPECT_TRUE(decoder.finished()) << c.what;
        EXPECT_EQ(decoder.clip(), nullptr) << c.what;
        EXPECT_EQ(warnings(), 1) << c.what;
        EXPECT_FLOAT_EQ(decoder.progress(), 1.0f) << c.what;
    }
    // Nothing that is not a regular file is opened: a FIFO would block the reader for good.
    ASSERT_EQ(::mkfifo(folder.file("pipe.ogg").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.file("folder.ogg"));
    for (const char* name : {"missing.ogg", "pipe.ogg", "folder.ogg"}) {
        Log::reset();
        EXPECT_EQ(AudioClip::load(folder.file(name)), nullptr) << name;
        EXPECT_EQ(warnings(), 1) << name;
    }
}

}  // namespace
