/*
 * Checks how sources play, end, loop and mix, in two groups. The first has no audio output, so the
 * end of a clip follows from the engine frames that the tests step through, and expected times are
 * frame counts at 60 per second. The second opens an OpenAL device and queries the sources behind
 * the components for their gain, state and buffer. Both use one object that carries a listener and
 * a source, and the listener volume is static, so the fixture sets it back before a test.
 */
#include "AudioFixture.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

#include <AL/al.h>

namespace {

class AudioSourceTest : public AudioTest {
protected:
    // The member initializers below have already run here, so the object exists and can take its
    // listener.
    explicit AudioSourceTest(AudioDevice::Output output = AudioDevice::Output::None) : device(output)
    {
        AudioListener::setVolume(1.0f);
        object.addComponent<AudioListener>();
    }

    // Members are built in the order they are declared, so the device exists before the first
    // source is added.
    AudioDevice device;
    SceneObject& object = engine.scene().createObject("Audio");
    AudioSource& source = object.addComponent<AudioSource>();
};

TEST_F(AudioSourceTest, APlayedClipEndsAfterItsLengthOverThePitch)
{
    // The checks fall one frame before and one frame after the expected end, which leaves room for
    // rounding in the summed frame times.
    struct Case {
        float pitch;
        int framesStillPlaying;
        int framesEnded;
    };
    // Half a second of sound: 30 frames at normal speed, 15 at double, 60 at half.
    for (const Case c : {Case{1.0f, 29, 31}, Case{2.0f, 14, 16}, Case{0.5f, 59, 61}}) {
        source.setClip(tone(0.5f));
        source.setPitch(c.pitch);
        source.play();
        EXPECT_TRUE(source.isPlaying());
        frames(c.framesStillPlaying);
        EXPECT_TRUE(source.isPlaying()) << "pitch " << c.pitch;
        // Steps only the difference, 2 frames, since the earlier ones have already been played.
        frames(c.framesEnded - c.framesStillPlaying);
        EXPECT_FALSE(source.isPlaying()) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndPlayRestartsFromTheBeginning)
{
    source.setClip(tone(0.25f));
    source.setLoop(true);
    source.play();
    // Three seconds, or twelve rounds of the quarter-second clip.
    frames(180);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());

    source.setLoop(false);
    source.play();
    frames(10);
    source.play();  // a restart: the quarter second counts again from here
    // The clip lasts 15 frames. Without the restart it would have ended by now, at 10 + 12 = 22;
    // counted from the restart it is only at 12.
    frames(12);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, AOneShotPlaysOnceAndLeavesTheSourcesClipAndLoop)
{
    const auto own = tone(2.0f);
    source.setClip(own);
    source.setLoop(true);
    source.playOneShot(tone(0.1f));
    EXPECT_TRUE(source.isPlaying());
    // The one-shot lasts 6 frames. The source's own two-second looping clip would still be playing
    // after 7, so silence shows that it was never started.
    frames(7);
    EXPECT_FALSE(source.isPlaying()) << "a one-shot never loops";
    EXPECT_EQ(source.clip(), own);
    EXPECT_TRUE(source.loop());
}

TEST_F(AudioSourceTest, APitchChangeMidwayKeepsThePositionAndChangesTheSpeed)
{
    source.setClip(tone(1.0f));
    source.play();
    frames(30);  // half the clip played
    source.setPitch(0.5f);  // the other half now takes a second
    // The remaining half second takes 60 frames at half speed: still playing after 58, over after
    // 62. Had the change restarted the clip, it would need 120.
    frames(58);
    EXPECT_TRUE(source.isPlaying());
    frames(4);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipAndDeactivationStops)
{
    source.play();
    EXPECT_FALSE(source.isPlaying());
    source.playOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());

    source.setClip(tone(5.0f));
    source.play();
    // No frame runs in between, so the stop must happen within the call and cannot be the
    // five-second clip ending by itself.
    object.setActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndPitchStayInRange)
{
    source.setVolume(1.5f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.setVolume(-1.0f);
    EXPECT_EQ(source.volume(), 0.0f);
    // A pitch of zero would never reach the end of a clip, so it is raised to the minimum.
    source.setPitch(0.0f);
    EXPECT_EQ(source.pitch(), AudioSource::MinPitch);
    source.setPitch(100.0f);
    EXPECT_EQ(source.pitch(), AudioSource::MaxPitch);
    AudioListener::setVolume(2.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioSourceTest, WithoutADeviceTheOutputIsNoneAndNothingIsMadeForIt)
{
    EXPECT_FALSE(device.open());
    EXPECT_STREQ(device.outputName(), "none");
    // Zero is the name OpenAL uses for no buffer, and here it also stands for no source.
    EXPECT_EQ(device.buffer(tone(0.1f)), 0u);
    EXPECT_EQ(device.createSource(), 0u);
}

// OpenAL Soft's null output (the tests' environment picks it) mixes like a real device.
class AudioSourceOnDeviceTest : public AudioSourceTest {
protected:
    AudioSourceOnDeviceTest() : AudioSourceTest(AudioDevice::Output::Default) {}

    static float gain(const AudioSource& s)
    {
        // A gain is never negative, so -1 still standing after the query shows that it failed.
        ALfloat value = -1.0f;
        alGetSourcef(s.alSource(), AL_GAIN, &value);
        return value;
    }
    static ALint state(const AudioSource& s)
    {
        // Zero is not one of OpenAL's source states, so it marks a query that gave no answer.
        ALint value = 0;
        alGetSourcei(s.alSource(), AL_SOURCE_STATE, &value);
        return value;
    }
    float playedGain(AudioSource& s)
    {
        s.setClip(clip);
        s.play();
        EXPECT_EQ(state(s), AL_PLAYING);
        return gain(s);
    }

    // Long enough not to run out while a test is still looking at it.
    std::shared_ptr<const AudioClip> clip = tone(3.0f);
};

TEST_F(AudioSourceOnDeviceTest, EffectsFollowTheListenerVolumeAndMusicIgnoresIt)
{
    ASSERT_TRUE(device.open()) << "the null output should always open";
    EXPECT_STREQ(device.outputName(), "openal");
    AudioSource& music = object.addComponent<AudioSource>();
    music.setIgnoreListenerVolume(true);
    source.setVolume(0.8f);
    music.setVolume(0.8f);
    AudioListener::setVolume(0.5f);
    // The effect plays at its own volume times the listener's, 0.8 * 0.5 = 0.4, while the music
    // keeps its 0.8.
    EXPECT_FLOAT_EQ(playedGain(source), 0.4f);
    EXPECT_FLOAT_EQ(playedGain(music), 0.8f);

    // A later change reaches the sources that already play.
    AudioListener::setVolume(0.25f);
    // 0.8 * 0.25 = 0.2, with no frame run since the change, so the setter itself must update
    // sources that are playing.
    EXPECT_FLOAT_EQ(gain(source), 0.2f);
    EXPECT_FLOAT_EQ(gain(music), 0.8f);
    music.setVolume(0.5f);
    EXPECT_FLOAT_EQ(gain(music), 0.5f);
}

TEST_F(AudioSourceOnDeviceTest, NothingIsHeardWithoutAnActiveListener)
{
    ASSERT_TRUE(device.open());
    AudioListener* listener = object.getComponent<AudioListener>();
    listener->setEnabled(false);
    // The source still counts as playing, which playedGain checks; only its gain drops to zero.
    // Enabling the listener brings it back without another play().
    EXPECT_FLOAT_EQ(playedGain(source), 0.0f);
    listener->setEnabled(true);
    EXPECT_FLOAT_EQ(gain(source), 1.0f);
}

TEST_F(AudioSourceOnDeviceTest, AClipIsUploadedOnceAndPlaysFromItsBuffer)
{
    ASSERT_TRUE(device.open());
    const unsigned buffer = device.buffer(clip);
    EXPECT_NE(buffer, 0u);
    // Asking again for the same clip must return the buffer made the first time, not upload the
    // samples once more.
    EXPECT_EQ(device.buffer(clip), buffer);
    playedGain(source);
    ALint attached = 0;
    alGetSourcei(source.alSource(), AL_BUFFER, &attached);
    EXPECT_EQ(static_cast<unsigned>(attached), buffer);
    source.stop();
    // Only asks that it no longer plays, as OpenAL has more than one state for a silent source.
    EXPECT_NE(state(source), AL_PLAYING);
}

TEST_F(AudioSourceOnDeviceTest, AClipThatPlaysAgainReusesItsOpenALSource)
{
    // Attaching a buffer allocates inside OpenAL; a warm source only plays.
    ASSERT_TRUE(device.open());
    const auto other = tone(0.5f);
    source.playOneShot(clip);
    // Kept by number, because alSource() names the source of the latest clip and changes with the
    // next one-shot.
    const unsigned first = source.alSource();
    source.playOneShot(other);
    const unsigned second = source.alSource();
    EXPECT_NE(second, first);
    EXPECT_NE(state(source), 0);
    source.playOneShot(clip);
    EXPECT_EQ(source.alSource(), first);
    EXPECT_EQ(state(source), AL_PLAYING);
    ALint secondState = 0;
    // Asked by number, since the component now points back to the first source.
    alGetSourcei(second, AL_SOURCE_STATE, &secondState);
    EXPECT_NE(secondState, AL_PLAYING) << "switching clips stops the other one";
    // The volume reaches the clip that plays now.
    source.setVolume(0.3f);
    EXPECT_FLOAT_EQ(gain(source), 0.3f);
}

}  // namespace
