#include "tests/engine/files/TempFolder.h"
#include "tests/game/flow/ReturningPlayer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// Options-screen points on the 450 x 800 window: the music and sound sliders' rows, the middle of
// their tracks, a point left of both and one right of them. A press on a track sets the value
// there, and a drag past an end sets 0 or 1.
constexpr int MusicRowY = 212;
constexpr int SoundRowY = 284;
constexpr int SlidersMiddle = 300;
constexpr int LeftOfTracks = 120;
constexpr int RightOfTracks = 440;

// The loudest sample of a WAV file that OpenAL Soft's wave output wrote (16-bit PCM or 32-bit
// float, plain or extensible); -1 when the file is missing or not such a WAV.
double peakOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t fmt = bytes.find("fmt ");
    const size_t data = bytes.find("data");
    if (bytes.compare(0, 4, "RIFF") != 0 || fmt == std::string::npos || data == std::string::npos)
        return -1.0;
    auto u16 = [&](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) | static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8; };
    unsigned tag = u16(fmt + 8);
    const unsigned bits = u16(fmt + 22);
    if (tag == 0xFFFE)
        tag = u16(fmt + 32);  // the extensible format's sub-format
    double peak = 0.0;
    for (size_t at = data + 8; at + bits / 8 <= bytes.size(); at += bits / 8) {
        double sample = 0.0;
        if (tag == 3 && bits == 32) {
            float f;
            std::memcpy(&f, bytes.data() + at, 4);
            sample = f;
        } else if (tag == 1 && bits == 16) {
            sample = static_cast<std::int16_t>(u16(at)) / 32768.0;
        } else {
            return -1.0;
        }
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

// The real program, headless, with its sound going to OpenAL Soft's null output or, when asked,
// to its wave output captured in a file.
class AudioFlowTest : public ::testing::Test {
protected:
    AudioFlowTest() { writeSaveRecord(data.path() + "/data", answeredRecord()); }

    Json run(const std::string& flags, bool capture = false, const std::string& script = "", const std::string& environmentToo = "")
    {
        const std::string dump = data.file("state.json");
        std::string environment = "SDL_VIDEODRIVER=dummy " + environmentToo;
        if (capture) {
            std::filesystem::remove(captured());
            std::ofstream(data.file("alsoft.conf")) << "[wave]\nfile = " << captured() << "\n";
            environment += "ALSOFT_DRIVERS=wave ALSOFT_CONF='" + data.file("alsoft.conf") + "' ";
        }
        std::string command = environment + "'" + SLAMSHAFT_BINARY + "' --headless --quiet --scene Game --data-dir '" + data.path() +
                              "/data' --dump-state '" + dump + "' " + flags;
        if (!script.empty()) {
            std::ofstream(data.file("script.txt")) << script;
            command += " --script '" + data.file("script.txt") + "'";
        }
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(dump);
        return Json::parse(in, nullptr, false);
    }

    // Opens the options, drags both sliders from their middle past one end and leaves (which saves).
    Json setBothSliders(int endX)
    {
        std::string script = "wait 30\ntap Options\nwait 40\n";
        for (int y : {MusicRowY, SoundRowY})
            script += "press " + std::to_string(SlidersMiddle) + " " + std::to_string(y) + "\nwait 2\nmove " + std::to_string(endX) +
                      " " + std::to_string(y) + "\nwait 2\nrelease\nwait 2\n";
        script += "tap OptionsBack\nwait 30\n";
        return run("--frames 160", false, script);
    }

    std::string captured() const { return data.file("captured.wav"); }

    TempFolder data;
};

TEST_F(AudioFlowTest, AnAutoplayRunPlaysTheWorldsSoundsAndTheMusicAtTheSavedVolumes)
{
    const Json state = run("--autoplay --frames 1500");
    const Json& audio = state["audio"];
    EXPECT_EQ(audio["device"], "openal");
    for (const char* effect : {"Jump", "Collision", "Break", "CoinCollect", "SlamCharge"})
        EXPECT_GT(audio["effectsPlayed"][effect].get<int>(), 0) << effect;
    EXPECT_TRUE(audio["musicPlaying"].get<bool>());
    // The saved volumes are the defaults, 0.75, through the curve: 0.75^e.
    EXPECT_NEAR(audio["musicVolume"].get<double>(), 0.4575, 0.0001);
    EXPECT_NEAR(audio["effectsVolume"].get<double>(), 0.4575, 0.0001);
    EXPECT_GE(audio["effectSources"].get<int>(), 1);
    EXPECT_LE(audio["effectSources"].get<int>(), 10);
}

TEST_F(AudioFlowTest, WithoutASoundOutputTheGamePlaysOnSilentlyAfterOneLine)
{
    const Json state = run("--autoplay --frames 600", false, "", "ALSOFT_DRIVERS=no-such-output ");
    EXPECT_EQ(state["audio"]["device"], "none");
    EXPECT_GT(state["audio"]["effectsPlayed"]["Jump"].get<int>(), 0) << "the sounds still start and end on time";
    EXPECT_TRUE(state["audio"]["musicPlaying"].get<bool>());
    int lines = 0;
    for (const Json& line : state["log"])
        lines += line.get<std::string>().find("No sound output") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AudioFlowTest, TheWaveOutputCapturesWhatARunPlays)
{
    const Json state = run("--autoplay --frames 600", true);
    EXPECT_EQ(state["audio"]["device"], "openal");
    EXPECT_GT(peakOf(captured()), 0.02) << "music and effects at the default volumes are heard";
}

TEST_F(AudioFlowTest, BothSlidersAtZeroSilenceTheNextStartAndBackAtOneTheMusicReturns)
{
    const Json muted = setBothSliders(LeftOfTracks);
    EXPECT_EQ(muted["audio"]["musicVolume"].get<double>(), 0.0);
    EXPECT_EQ(muted["audio"]["effectsVolume"].get<double>(), 0.0);

    // A new start of the game reads the saved zeros: the run plays, nothing is heard.
    const Json silent = run("--autoplay --frames 600", true);
    EXPECT_EQ(silent["audio"]["musicVolume"].get<double>(), 0.0);
    EXPECT_EQ(silent["audio"]["effectsVolume"].get<double>(), 0.0);
    EXPECT_TRUE(silent["audio"]["musicPlaying"].get<bool>()) << "muted, not stopped";
    EXPECT_GT(silent["audio"]["effectsPlayed"]["Jump"].get<int>(), 0);
    EXPECT_EQ(peakOf(captured()), 0.0);

    const Json loud = setBothSliders(RightOfTracks);
    EXPECT_EQ(loud["audio"]["musicVolume"].get<double>(), 1.0);
    const Json back = run("--frames 300", true);
    EXPECT_EQ(back["audio"]["musicVolume"].get<double>(), 1.0);
    EXPECT_TRUE(back["audio"]["musicPlaying"].get<bool>());
    EXPECT_GT(peakOf(captured()), 0.02) << "the music comes back";
}

}  // namespace
