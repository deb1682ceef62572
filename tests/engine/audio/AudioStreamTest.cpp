/*
 * Plays Ogg clips through AudioStream on an OpenAL source and reads the source's state and queue
 * back to see what the stream did. Each test opens the device before it makes a stream; play()
 * then fills the queue at once, and later update() calls refill the buffers the output has
 * finished with. Decoded frames are counted in whole buffers wherever the clip is long enough. The
 * last test drives the stream through the AudioSource component, where engine frames rather than
 * the output decide when the clip is over.
 */
#include "AllocationCounter.h"
#include "AudioFixture.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/SceneObject.h"

#include <AL/al.h>

#include <chrono>
#include <thread>

namespace {

// OpenAL Soft's null output (the tests' environment picks it) plays at the pace of a real device,
// so these tests let real time pass where the output has to play what is queued.
class AudioStreamTest : public AudioTest {
protected:
    AudioStreamTest() { AudioListener::setVolume(1.0f); }
    // The streams are locals of the test bodies, so they are gone before the source they played on
    // is destroyed here.
    ~AudioStreamTest() override { device.destroySource(source); }

    static std::shared_ptr<const AudioClip> streamed(const char* name)
    {
        return AudioClip::load(std::string(SLAMSHAFT_SOURCE_DIR) + "/assets/audio/" + name, AudioClip::LoadType::Streaming);
    }
    ALint sourceValue(ALenum what) const
    {
        // No query in these tests answers -1, so a failed call that leaves the value untouched
        // cannot pass for a real state or count.
        ALint value = -1;
        alGetSourcei(source, what, &value);
        return value;
    }
    // A quarter of a second of 44.1 kHz per buffer.
    static constexpr std::size_t BufferFrames = 11025;

    // Declared before the source because the source's initialiser calls createSource() on it.
    AudioDevice device{AudioDevice::Output::Default};
    unsigned source = device.createSource();
};

TEST_F(AudioStreamTest, MusicPlaysOnPastWhatItsFirstBuffersHoldAndItsRefillsAllocateNothing)
{
    ASSERT_TRUE(device.open());
    AudioStream stream(streamed("music_shaft_runner.ogg"), source);
    stream.play(false);
    EXPECT_EQ(sourceValue(AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sourceValue(AL_BUFFERS_QUEUED), static_cast<ALint>(AudioStream::BufferCount));
    EXPECT_EQ(stream.framesDecoded(), AudioStream::BufferCount * BufferFrames);

    // Well past the second the first buffers hold, fed once a frame.
    const auto pump = [&](double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            // With 8 ms between updates, a quarter-second buffer sees about thirty of them, so a
            // finished buffer is refilled long before the rest of the queue runs out.
            stream.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
        }
    };
    pump(0.6);  // every buffer refilled once: warm
    const std::size_t warm = stream.framesDecoded();
    EXPECT_GT(warm, AudioStream::BufferCount * BufferFrames);
    // The count is taken after the warm-up, so whatever the first round of refills allocates is
    // left out and the next second has to add nothing.
    const std::size_t news = AllocationCounter::news();
    pump(1.0);
    EXPECT_EQ(AllocationCounter::news() - news, 0u);
    // One second plays about four buffers of 11025 frames; asking for two leaves room for a slow
    // machine.
    EXPECT_GE(stream.framesDecoded(), warm + 2 * BufferFrames);
    EXPECT_EQ(sourceValue(AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sourceValue(AL_BUFFERS_QUEUED), static_cast<ALint>(AudioStream::BufferCount));

    stream.stop();
    EXPECT_NE(sourceValue(AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sourceValue(AL_BUFFERS_QUEUED), 0);
}

// Nothing calls update() while the queue plays out, so the source stops by itself. The next update
// has to refill the buffers and also start the source again, since queuing buffers on a stopped
// OpenAL source does not make it play.
TEST_F(AudioStreamTest, AStreamThatRanDryInALongFramePlaysOnAtTheNextUpdate)
{
    ASSERT_TRUE(device.open());
    AudioStream stream(streamed("music_deep_shaft.ogg"), source);
    stream.play(false);
    // A frame longer than the queue: the output plays all it has and stops.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The five-second limit turns an output that never stops into a failed assertion below instead
    // of a hang.
    while (sourceValue(AL_SOURCE_STATE) == AL_PLAYING && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(sourceValue(AL_SOURCE_STATE), AL_STOPPED);
    stream.update();
    EXPECT_EQ(sourceValue(AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sourceValue(AL_BUFFERS_QUEUED), static_cast<ALint>(AudioStream::BufferCount));
    // The count is a running total: the first fill plus one full refill, with no frames skipped to
    // make up for the silence.
    EXPECT_EQ(stream.framesDecoded(), 2 * AudioStream::BufferCount * BufferFrames) << "on from where it ran dry";
}

TEST_F(AudioStreamTest, AShortClipQueuesWhatItHoldsAndALoopRunsOnIntoItsStart)
{
    ASSERT_TRUE(device.open());
    const auto clip = streamed("mission_complete.ogg");  // 2.3 s: ten buffers, the last one part silence
    ASSERT_NE(clip, nullptr);
    AudioStream stream(clip, source);
    stream.play(false);
    EXPECT_EQ(stream.framesDecoded(), AudioStream::BufferCount * BufferFrames);

    const auto shortClip = streamed("jump.ogg");
    ASSERT_NE(shortClip, nullptr);
    ASSERT_LT(shortClip->frames(), BufferFrames);
    // The first stream is still in scope on this source, so the single queued buffer below also
    // shows that its buffers were taken off.
    AudioStream once(shortClip, source);
    once.play(false);
    EXPECT_EQ(once.framesDecoded(), shortClip->frames());
    EXPECT_EQ(sourceValue(AL_BUFFERS_QUEUED), 1);

    AudioStream looped(shortClip, source);
    looped.play(true);
    // The clip is shorter than one buffer, so filling the queue means starting it over several
    // times within play().
    EXPECT_EQ(looped.framesDecoded(), AudioStream::BufferCount * BufferFrames);
    EXPECT_EQ(sourceValue(AL_BUFFERS_QUEUED), static_cast<ALint>(AudioStream::BufferCount));
    // A looping OpenAL source never reports its queued buffers as processed, so the stream would
    // get none back to refill.
    EXPECT_EQ(sourceValue(AL_LOOPING), AL_FALSE) << "the stream loops the clip, not the source its buffers";
}

TEST_F(AudioStreamTest, AClipCutShortEndsWhereItsBytesEnd)
{
    ASSERT_TRUE(device.open());
    const auto whole = streamed("mission_complete.ogg");
    ASSERT_NE(whole, nullptr);
    const auto bytes = whole->encoded();
    std::vector<unsigned char> half(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    // The clip still claims the full frame count while holding half the bytes, so the decoder has
    // to stop at the end of the data and not at the announced length.
    const auto cut = std::make_shared<const AudioClip>("cut", whole->channels(), whole->frequency(), whole->frames(), std::move(half));
    AudioStream stream(cut, source);
    stream.play(false);
    EXPECT_GT(stream.framesDecoded(), 0u);
    // Compressed bytes do not map evenly to time, so half the frames gets one buffer of slack.
    EXPECT_LT(stream.framesDecoded(), whole->frames() / 2 + BufferFrames);
    EXPECT_EQ(sourceValue(AL_SOURCE_STATE), AL_PLAYING) << "what there is plays";
    stream.update();
    EXPECT_LE(warnings(), 1);

    // Bytes that are no Vorbis stream at all: silent, one line, and nothing queued.
    std::vector<unsigned char> junk(bytes.begin() + 200, bytes.begin() + 2000);
    // Clears what the cut clip may have logged, so the exact count of one below belongs to the
    // junk clip.
    Log::reset();
    AudioStream none(std::make_shared<const AudioClip>("junk", 1, 44100, 1000, std::move(junk)), source);
    none.play(false);
    // An update after a start that queued nothing must not log the failure a second time.
    none.update();
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(none.framesDecoded(), 0u);
}

// A streaming clip on a source: it keeps to the engine's clock like every other clip.
TEST_F(AudioStreamTest, OnASourceAStreamStopsWithItsClockAndLetsGoOfItsBuffers)
{
    ASSERT_TRUE(device.open());
    SceneObject& object = engine.scene().createObject("Audio");
    object.addComponent<AudioListener>();
    AudioSource& music = object.addComponent<AudioSource>();
    const auto clip = streamed("mission_complete.ogg");
    ASSERT_NE(clip, nullptr);
    music.setClip(clip);
    music.prepare();
    ASSERT_NE(music.alSource(), 0u) << "prepared: its source and stream are made";
    music.play();
    ALint queued = 0;
    alGetSourcei(music.alSource(), AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(queued, static_cast<ALint>(AudioStream::BufferCount));
    // A clip of 2.3 s gives 138 frames: still playing after 137, over by 140. The frames are
    // stepped without waiting, so the output has queued sound left when the engine's clock reaches
    // the end.
    const int clipFrames = static_cast<int>(clip->length() * 60.0f);
    frames(clipFrames - 1);  // faster than the output plays
    EXPECT_TRUE(music.isPlaying());
    frames(3);
    EXPECT_FALSE(music.isPlaying());
    alGetSourcei(music.alSource(), AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(queued, 0) << "the clock ended it: the output plays no more of it";
    // A clip ended by the clock must be able to start again on the same source.
    music.play();
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace
