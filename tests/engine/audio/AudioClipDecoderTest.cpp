/*
 * Checks that sound files become clips with the right samples, format and length, both through
 * AudioClip::load in one go and through AudioClipDecoder in slices. A decoder is stepped until
 * step() returns true; until then there is no clip and the progress stays below one, and
 * afterwards clip() holds the result, or null on failure. Clips loaded to stream keep their
 * encoded bytes in place of samples, and VorbisDecoder must turn those bytes into the same sound.
 * WAV input is written by the tests, while the Ogg input comes from the game's assets.
 */
#include "AudioFixture.h"

#include "engine/audio/AudioClipDecoder.h"
#include "engine/audio/VorbisDecoder.h"
#include "tests/engine/files/TempFolder.h"

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

namespace {

class AudioClipDecoderTest : public AudioTest {
protected:
    // Points into the source tree, so the tests do not depend on the folder they are started from.
    static std::string asset(const char* name) { return std::string(SLAMSHAFT_SOURCE_DIR) + "/assets/audio/" + name; }

    TempFolder folder;
};

TEST_F(AudioClipDecoderTest, SixteenBitWaveKeepsItsSamples)
{
    // The values include both ends of the 16-bit range, where a scaling or sign error would show.
    writeWave(folder.file("click.wav"), 1, 22050, 16, {0, 1000, -1000, 32767, -32768});
    const auto clip = AudioClip::load(folder.file("click.wav"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{0, 1000, -1000, 32767, -32768}));
    // Five mono samples are five frames, so the length is 5 / 22050 of a second.
    EXPECT_FLOAT_EQ(clip->length(), 5.0f / 22050.0f);
}

TEST_F(AudioClipDecoderTest, EightBitStereoWaveBecomesSixteenBit)
{
    // Samples are interleaved, so six values in two channels are three frames; index 1 is the
    // right side of the first frame and index 2 the left side of the second.
    writeWave(folder.file("thud.wav"), 2, 11025, 8, {0, 64, -64, 127, 0, 0});
    const auto clip = AudioClip::load(folder.file("thud.wav"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 3u);
    // 64 scales up to 64 * 256 = 16384; the tolerance of 2 allows for a slightly different
    // rounding.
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
        // Counts only the steps that left work to do, not the one that finished.
        ++steps;
        EXPECT_GE(decoder.progress(), progress);
        EXPECT_LT(decoder.progress(), 1.0f);
        progress = decoder.progress();
        EXPECT_EQ(decoder.clip(), nullptr) << "no clip until the last slice";
    }
    // A step may decode at most 2000 frames. About 2.3 seconds at 44100 Hz is some 101000 frames,
    // so at least 50 steps must come back unfinished.
    EXPECT_GE(steps, static_cast<int>(whole->frames() / 2000));
    ASSERT_NE(decoder.clip(), nullptr);
    EXPECT_EQ(decoder.clip()->samples(), whole->samples());
}

TEST_F(AudioClipDecoderTest, AnOggToStreamKeepsItsBytesWhichDecodeToTheSameSound)
{
    const std::string path = asset("mission_complete.ogg");
    const auto whole = AudioClip::load(path);
    ASSERT_NE(whole, nullptr);

    AudioClipDecoder decoder(path, AudioClip::LoadType::Streaming);
    while (!decoder.step(2000)) {
    }
    const auto streamed = decoder.clip();
    ASSERT_NE(streamed, nullptr);
    EXPECT_EQ(streamed->loadType(), AudioClip::LoadType::Streaming);
    // A streaming clip holds no decoded samples, yet its frame count and length are known as soon
    // as it is loaded.
    EXPECT_TRUE(streamed->samples().empty());
    EXPECT_EQ(streamed->frames(), whole->frames());
    EXPECT_FLOAT_EQ(streamed->length(), whole->length());
    const std::string bytes = *FileSystem::readAllText(path, 1 << 20);
    // The sizes must match before the comparison below, because std::equal takes the length from
    // the first range only and would read past the end of a shorter second one.
    ASSERT_EQ(streamed->encoded().size(), bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), streamed->encoded().begin(),
                           [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; }));

    VorbisDecoder vorbis(streamed->encoded());
    std::string problem;
    ASSERT_TRUE(vorbis.open(AudioClipDecoder::MaxSeconds, problem)) << problem;
    // The spare 1000 samples are for the last read, which still asks for 1000 frames when
    // everything has already been decoded.
    std::vector<std::int16_t> samples(whole->samples().size() + 1000);
    std::size_t frames = 0;
    // Zero marks the end, and a negative result would stop the loop too. The frame count can serve
    // as the sample offset because this clip is mono.
    for (long got; (got = vorbis.read(samples.data() + frames, 1000)) > 0;)
        frames += static_cast<std::size_t>(got);
    // Cut to what was really decoded, so the comparison also catches a missing or surplus tail.
    samples.resize(frames);
    EXPECT_EQ(samples, whole->samples());
    // Back at the start it decodes the same again.
    ASSERT_TRUE(vorbis.rewind());
    std::vector<std::int16_t> again(500);
    ASSERT_EQ(vorbis.read(again.data(), again.size()), 500);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), whole->samples().begin()));

    // A WAV is samples already: asked to stream, it loads whole.
    writeWave(folder.file("click.wav"), 1, 22050, 16, {0, 1000, -1000});
    const auto wave = AudioClip::load(folder.file("click.wav"), AudioClip::LoadType::Streaming);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->loadType(), AudioClip::LoadType::DecompressOnLoad);
    EXPECT_EQ(wave->frames(), 3u);
}

TEST_F(AudioClipDecoderTest, AFileToStreamIsReadASliceAStep)
{
    // Half a megabyte of music: two steps of reading at least, never the whole file in one frame.
    AudioClipDecoder decoder(asset("music_shaft_runner.ogg"), AudioClip::LoadType::Streaming);
    int steps = 0;
    float progress = 0.0f;
    // Progress may stand still between steps but must not fall, and it reaches one only with the
    // step that finishes.
    while (!decoder.step(1)) {
        ++steps;
        EXPECT_GE(decoder.progress(), progress);
        EXPECT_LT(decoder.progress(), 1.0f);
        progress = decoder.progress();
    }
    EXPECT_GE(steps, 2);
    ASSERT_NE(decoder.clip(), nullptr);
    EXPECT_EQ(decoder.clip()->channels(), 2);
    EXPECT_GT(decoder.clip()->length(), 60.0f);
}

TEST_F(AudioClipDecoderTest, AnUnreadableFileGivesNoClipAndOneWarning)
{
    const std::string bad = folder.file("bad.ogg");
    struct Case {
        const char* what;
        std::string content;
    };
    // Writes a WAV with no samples and reads it back, which leaves a valid 44-byte header with
    // nothing after it.
    const std::string waveHeaderOnly = [&] {
        writeWave(folder.file("empty.wav"), 1, 8000, 16, {});
        return *FileSystem::readAllText(folder.file("empty.wav"), 1 << 20);
    }();
    const std::string ogg = *FileSystem::readAllText(asset("jump.ogg"), 16 << 20);
    for (const Case& c : {Case{"empty", ""}, Case{"cut short", ogg.substr(0, ogg.size() / 3)}, Case{"text", "not a sound at all"}, Case{"ogg page without vorbis", "OggS" + std::string(60, '\0')},
                          Case{"wave without samples", waveHeaderOnly}, Case{"broken wave", "RIFF\x10\0\0\0WAVEjunk"}}) {
        // Replaces the content of the previous case; the stream closes with the statement, so the
        // decoder sees the complete file.
        std::ofstream(bad, std::ios::binary) << c.content;
        for (const auto loadType : {AudioClip::LoadType::DecompressOnLoad, AudioClip::LoadType::Streaming}) {
            // Clears the log for each load type, so the count below belongs to this attempt alone.
            Log::reset();
            AudioClipDecoder decoder(bad, loadType);
            int steps = 0;
            // The limit turns a decoder that never finishes into a failed check instead of a test
            // that hangs.
            while (!decoder.step(1024) && steps < 100)
                ++steps;
            EXPECT_TRUE(decoder.finished()) << c.what;
            EXPECT_EQ(decoder.clip(), nullptr) << c.what;
            EXPECT_EQ(warnings(), 1) << c.what;
            // A failure counts as finished, so code that waits for full progress does not wait
            // forever.
            EXPECT_FLOAT_EQ(decoder.progress(), 1.0f) << c.what;
        }
    }
    // Nothing that is not a regular file is opened: a FIFO would block the reader for good.
    ASSERT_EQ(::mkfifo(folder.file("pipe.ogg").c_str(), 0600), 0);
    // A folder whose name looks like a clip must be refused in the same way as a missing file.
    std::filesystem::create_directory(folder.file("folder.ogg"));
    for (const char* name : {"missing.ogg", "pipe.ogg", "folder.ogg"}) {
        Log::reset();
        EXPECT_EQ(AudioClip::load(folder.file(name)), nullptr) << name;
        EXPECT_EQ(warnings(), 1) << name;
    }
}

}  // namespace
