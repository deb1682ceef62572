/*
 * Runs the audio controller frame by frame against short test clips and checks volumes, the music
 * playlist, the limit on sound effects and the saved settings. The fixture first loads a full
 * catalogue and hands it to the scene through an AssetController; start then creates the
 * controller, which brings its music sources with it. Time passes only through frames, at about 60
 * to the second, so the frame counts in the tests follow from the clip lengths: 1 s and 0.5 s for
 * the music, 0.2 s for an effect.
 */
#include "AudioCatalogueFixture.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/state/AssetController.h"
#include "game/state/SaveGameController.h"

#include <algorithm>
#include <vector>

namespace {

using Effect = AudioController::SoundEffectType;
using Track = AudioController::BackgroundMusicType;

// The controller on its listener's object, over the test catalogue, without a sound device.
class AudioControllerTest : public AudioCatalogueTest {
protected:
    // The listener's volume is static and would carry over from an earlier test, so it is set back
    // to full. The AssetController gets a pointer to the asset member, which is already loaded
    // when this body runs.
    AudioControllerTest()
    {
        AudioListener::setVolume(1.0f);
        engine.scene().createObject("Assets").addComponent<AssetController>(AssetController::SceneSettings{&asset});
    }

    // Creates the listener and then the controller on one object. Call it before music(), which
    // reads the sources collected here.
    AudioController& start(AudioController::SceneSettings settings = {})
    {
        SceneObject& object = engine.scene().createObject("Audio");
        object.addComponent<AudioListener>();
        AudioController& controller = object.addComponent<AudioController>(settings);
        // Collects the sources that exist right after creation, which are the music ones. Sources
        // for effects come with the first effect and are not in this list.
        object.getComponents(sources);
        return controller;
    }

    // The music sources, by track number.
    AudioSource& music(Track track) { return *sources[static_cast<size_t>(track)]; }

    AudioDevice device{AudioDevice::Output::None};
    // Built after the base fixture's constructor has written the sound files, so the catalogue can
    // load them.
    AudioAsset asset = catalogue(fullCatalogue());
    std::vector<AudioSource*> sources;
};

TEST_F(AudioControllerTest, VolumesGoThroughTheCurve)
{
    AudioController& audio = start();
    struct Case {
        float volume;
        float applied;
    };
    // The curve leaves 0 and 1 where they are and lowers what lies between: a setting of 0.5 is
    // applied as about 0.152, and 0.75 as about 0.457.
    for (const Case c : {Case{0.75f, 0.45749f}, Case{0.5f, 0.15196f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        audio.SetBackgroundMusicVolume(c.volume);
        audio.SetSoundEffectsVolume(c.volume);
        EXPECT_NEAR(audio.backgroundMusicVolume(), c.applied, 0.00005f) << c.volume;
        // The second track is checked as well, since a new volume has to reach every music source
        // and not just one.
        EXPECT_NEAR(music(Track::BackgroundMusic2).volume(), c.applied, 0.00005f) << c.volume;
        EXPECT_NEAR(AudioListener::volume(), c.applied, 0.00005f) << c.volume;
    }
    // The effects' volume is the listener's, which the music ignores.
    audio.SetBackgroundMusicVolume(1.0f);
    audio.SetSoundEffectsVolume(0.0f);
    EXPECT_TRUE(music(Track::BackgroundMusic1).ignoreListenerVolume());
    // The music source keeps its own volume of 1 with the listener at 0, and the flag above keeps
    // the listener from silencing it.
    EXPECT_EQ(music(Track::BackgroundMusic1).volume(), 1.0f);
}

TEST_F(AudioControllerTest, TheMusicSourcesComeFromTheCatalogueInTrackOrder)
{
    start();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(music(Track::BackgroundMusic1).clip(), asset.BackgroundMusicDictionary.at(Track::BackgroundMusic1));
    EXPECT_EQ(music(Track::BackgroundMusic2).clip(), asset.BackgroundMusicDictionary.at(Track::BackgroundMusic2));
    // No looping, because the playlist moves on when a track ends, and a looping track would never
    // end.
    EXPECT_FALSE(music(Track::BackgroundMusic1).loop());
    EXPECT_FALSE(music(Track::BackgroundMusic1).isPlaying()) << "nothing plays on creation";
}

TEST_F(AudioControllerTest, ThePlaylistAdvancesBeforePlayingAndRepeats)
{
    AudioController& audio = start();
    // Position 0 and nothing playing: the first frame moves on to track 1 and starts it.
    frames(1);
    EXPECT_EQ(audio.playingBackgroundMusicIndex(), 1);
    EXPECT_TRUE(music(Track::BackgroundMusic2).isPlaying());
    // Half a second later track 1 has ended; the playlist wraps to track 0, then on to 1 again.
    frames(31);
    // Track 1 has 4000 samples at 8000 per second, which is 30 frames, so 31 are just enough.
    // Track 0 has twice as many samples, hence the 61 below.
    EXPECT_EQ(audio.playingBackgroundMusicIndex(), 0);
    EXPECT_TRUE(audio.IsBackgroundMusicPlaying());
    frames(61);
    EXPECT_EQ(audio.playingBackgroundMusicIndex(), 1);
}

TEST_F(AudioControllerTest, AStopThenTheFirstTrackStartsTheWantedTrack)
{
    AudioController::SceneSettings settings;
    settings.firstBackgroundMusicToPlay = Track::BackgroundMusic1;
    AudioController& audio = start(settings);
    // This frame starts track 1, as the playlist advances before it plays. The stop and the
    // explicit play are needed to get track 0.
    frames(1);
    audio.StopAllBackgroundMusic();
    audio.PlayBackgroundMusic(audio.FirstBackgroundMusicToPlay());
    frames(1);
    // Still 0 after another frame: a track that is playing keeps the playlist from advancing.
    EXPECT_EQ(audio.playingBackgroundMusicIndex(), 0);
    EXPECT_TRUE(music(Track::BackgroundMusic1).isPlaying());
    EXPECT_FALSE(music(Track::BackgroundMusic2).isPlaying());

    // Asking again for the track that plays does not restart it: it still ends on time.
    frames(40);
    // Track 0 has played for 41 frames here. Another 21 make 62, just past its 60; had this call
    // restarted it, it would still be playing.
    audio.PlayBackgroundMusic(Track::BackgroundMusic1);
    frames(21);
    EXPECT_EQ(audio.playingBackgroundMusicIndex(), 1) << "track 0 ended after its second and the next one began";

    audio.PlayBackgroundMusicAndStopOthers(Track::BackgroundMusic1);
    EXPECT_TRUE(music(Track::BackgroundMusic1).isPlaying());
    EXPECT_FALSE(music(Track::BackgroundMusic2).isPlaying());
    audio.StopBackgroundMusic(Track::BackgroundMusic1);
    // Stopping a track leaves the index where it was, so the index alone does not tell whether
    // music is playing.
    EXPECT_EQ(audio.playingBackgroundMusicIndex(), 0);
    EXPECT_FALSE(audio.IsBackgroundMusicPlaying());
}

TEST_F(AudioControllerTest, ElevenEffectsInOneFrameStartTenAndDropTheEleventh)
{
    AudioController& audio = start();
    // Gets past the scene's first frame, in which effects are dropped.
    frames(1);
    for (int i = 0; i < 11; ++i)
        audio.PlaySoundEffect(Effect::Jump);
    EXPECT_EQ(audio.soundEffectSources(), 10u);
    // Only effects that really start are counted, so the eleventh call leaves no trace here.
    EXPECT_EQ(audio.soundEffectsPlayed(Effect::Jump), 10);
    // Once they have ended the same sources serve again; the set does not grow.
    frames(13);
    // The effect lasts 12 frames, so after 13 all ten sources are free and one of them takes the
    // new effect.
    audio.PlaySoundEffect(Effect::Break);
    EXPECT_EQ(audio.soundEffectSources(), 10u);
    EXPECT_EQ(audio.soundEffectsPlayed(Effect::Break), 1);
}

TEST_F(AudioControllerTest, EffectsOfTheFirstFrameAfterASceneLoadAreDropped)
{
    AudioController& audio = start();
    frames(3);
    Time::markLevelLoaded();  // as a scene load does
    // The frame that runs after the load mark still belongs to the scene's first frame, so an
    // effect asked for now is dropped.
    frames(1);
    audio.PlaySoundEffect(Effect::Collision);  // within the scene's first frame
    EXPECT_EQ(audio.soundEffectsPlayed(Effect::Collision), 0);
    // The effect is dropped before a source is made for it, so none is left behind.
    EXPECT_EQ(audio.soundEffectSources(), 0u);
    frames(1);
    audio.PlaySoundEffect(Effect::Collision);
    EXPECT_EQ(audio.soundEffectsPlayed(Effect::Collision), 1);
}

TEST_F(AudioControllerTest, EachEffectTakesItsVolumeAndAPitchFromItsRange)
{
    AudioController& audio = start();
    frames(1);
    // A copy, so the pitch range set further down does not change the catalogue.
    SoundEffectData data = asset.SoundEffectDictionary.at(Effect::CoinCollect);
    audio.PlayOneShotSoundEffect(data);
    std::vector<AudioSource*> all;
    // Reads the components again, because the source for the effect was only created by the call
    // above. As the newest it is the last in the list.
    engine.scene().find("Audio")->getComponents(all);
    AudioSource& effect = *all.back();
    // The volume of 0.5 comes from the test catalogue, which gives no pitch range, so the range is
    // the default of (1, 1).
    EXPECT_EQ(effect.volume(), 0.5f);
    EXPECT_EQ(effect.pitch(), 1.0f) << "a range of (1, 1) plays at normal pitch";

    // Pitches spread over the range, and drawing them leaves the world's random numbers alone.
    data.PitchRange = Vector2{0.9f, 1.1f};
    // Notes the first number that seed 5 gives and then seeds again. If the pitches were drawn
    // from Random, the value at the end would no longer match.
    Random::seed(5);
    const float worldsNext = Random::value();
    Random::seed(5);
    // Both start outside the range, so the first pitch replaces them.
    float lowest = 2.0f, highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        // The previous effect has to end first. Otherwise a second source would be used, and
        // effect would no longer show the latest pitch.
        frames(13);
        audio.PlayOneShotSoundEffect(data);
        lowest = std::min(lowest, effect.pitch());
        highest = std::max(highest, effect.pitch());
    }
    EXPECT_GE(lowest, 0.9f);
    EXPECT_LE(highest, 1.1f);
    // Each bound marks off the outer quarter of the range. With evenly spread pitches, 40 draws
    // miss such a quarter with a chance of 0.75^40, about 1 in 100,000.
    EXPECT_LT(lowest, 0.95f);
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(Random::value(), worldsNext);
}

TEST_F(AudioControllerTest, AudioToNormalFollowsTheSavedSettingsOfTheOptionsKind)
{
    SaveGameController& save = engine.scene().createObject("Save").addComponent<SaveGameController>();
    // A reference to the controller's own record, so the values set here are the ones the audio
    // controller reads.
    SaveGameData& record = save.SaveGameData();
    record.BackgroundMusicVolume = 0.5f;
    record.SoundEffectsVolume = 0.75f;
    // The flags disagree with the volumes on purpose: music has a volume of 0.5 but is off. The
    // two kinds of options therefore give different results.
    record.BackgroundMusicEnabled = false;
    record.SoundEffectsEnabled = true;

    AudioController& sliders = start();
    sliders.StopAudio();
    EXPECT_EQ(sliders.backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    sliders.SetAudioToNormalValue();
    // The music is back at the curve's value for 0.5 although its flag is off, so with sliders the
    // flags have no say.
    EXPECT_NEAR(sliders.backgroundMusicVolume(), 0.15196f, 0.00005f);
    EXPECT_NEAR(AudioListener::volume(), 0.45749f, 0.00005f);

    // With on/off switches the flags count, not the sliders.
    sliders.sceneObject().destroy();
    // Lets a frame pass so that the first controller and its listener are gone before the second
    // pair is created.
    frames(1);
    AudioController::SceneSettings switches;
    switches.optionsAreSwitches = true;
    AudioController& audio = start(switches);
    audio.SetAudioToNormalValue();
    // Off gives 0 and on gives 1, whatever the saved volumes of 0.5 and 0.75 say.
    EXPECT_EQ(audio.backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioControllerTest, SilencedMusicKeepsPlaying)
{
    AudioController& audio = start();
    frames(1);
    audio.StopAudio();
    // StopAudio only takes the volume down to 0. The track runs on, unlike after
    // StopAllBackgroundMusic, so the music continues from where it has got to when the volume
    // returns.
    EXPECT_TRUE(audio.IsBackgroundMusicPlaying());
    EXPECT_EQ(music(Track::BackgroundMusic2).volume(), 0.0f);
}

}  // namespace
