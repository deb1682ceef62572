// Writes the game's music and sound effects as Ogg Vorbis files into the folder given.
#include "tools/audio/MusicTracks.h"
#include "tools/audio/Signal.h"
#include "tools/audio/SoundEffects.h"
#include "tools/audio/VorbisWriter.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Modest qualities keep the files small: effects are short, music is most of the bytes.
constexpr float EffectQuality = 0.3f;
constexpr float MusicQuality = 0.0f;

// Sums in double to keep precision over long tracks; an empty vector gives 0 instead of a division
// by zero.
double rms(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

bool save(const std::string& folder, const std::string& name, const std::vector<const std::vector<float>*>& channels, float quality)
{
    // The folder must already exist, since opening the file for writing does not create it.
    const std::string path = folder + "/" + name + ".ogg";
    std::string error;
    if (!VorbisWriter::write(path, channels, Signal::SampleRate, quality, error)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return false;
    }
    // Length and loudness come from the first channel, so for music the printed rms is that of the
    // left side.
    const double seconds = static_cast<double>(channels[0]->size()) / Signal::SampleRate;
    std::printf("%-28s %6.2f s  rms %.3f\n", path.c_str(), seconds, rms(*channels[0]));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: slamshaft-soundgen FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Each name becomes the file name without its extension. The functions run in the loop below,
    // so one effect is held in memory at a time.
    const std::pair<const char*, std::function<std::vector<float>()>> effects[] = {
        {"button_click", SoundEffects::buttonClick}, {"mission_complete", SoundEffects::missionComplete},
        {"mission_claim", SoundEffects::missionClaim}, {"jump", SoundEffects::jump},
        {"collision", SoundEffects::collision}, {"bounce", SoundEffects::bounce},
        {"break", SoundEffects::breakPiece}, {"slam_charge", SoundEffects::slamCharge},
        {"slam", SoundEffects::slam}, {"coin_collect", SoundEffects::coinCollect},
        {"enemy_death", SoundEffects::enemyDeath},
    };
    bool ok = true;
    for (const auto& [name, make] : effects) {
        const std::vector<float> sound = make();
        // save() stands before && so that it runs even after an earlier failure; the other way
        // round, one bad file would skip the rest.
        ok = save(folder, name, {&sound}, EffectQuality) && ok;
    }
    const std::pair<const char*, std::function<StereoBuffer()>> tracks[] = {
        {"music_shaft_runner", MusicTracks::shaftRunner},
        {"music_deep_shaft", MusicTracks::deepShaft},
    };
    for (const auto& [name, make] : tracks) {
        // Must outlive the save() call, which receives pointers to its two channels.
        const StereoBuffer music = make();
        ok = save(folder, name, {&music.left(), &music.right()}, MusicQuality) && ok;
    }
    // A single failed file makes the exit status 1; wrong usage gives 2.
    return ok ? 0 : 1;
}
