/*
 * Gives the audio tests a private engine with a frame clock they control, a count of logged
 * warnings, and sound made in code, as a clip or as a WAV file. Time moves only when a test calls
 * frames(), so playback can be checked to the frame. The log is global, hence its reset before and
 * after a test.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// A fresh engine per test, stepped at 60 Hz, with the audio's clock at zero.
class AudioTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the resets come after the engine's construction
    // but before the members of a derived fixture exist.
    AudioTest()
    {
        Time::reset();
        Log::reset();
    }
    ~AudioTest() override { Log::reset(); }

    void frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i) {
            _realtime += dt;
            engine.runFrame(dt, _realtime);
        }
    }

    // The log's warning lines since the last Log::reset().
    static int warnings()
    {
        // Adds one for a line that begins with the prefix; the word further inside a line does not
        // count.
        int count = 0;
        for (const std::string& line : Log::recentLines())
            count += line.rfind("Warning:", 0) == 0;
        return count;
    }

    // A sine tone as a clip, without any file.
    static std::shared_ptr<const AudioClip> tone(float seconds, int frequency = 8000)
    {
        // The count is cut to a whole number: 0.5 seconds at 8000 Hz gives 4000 samples.
        std::vector<std::int16_t> samples(static_cast<size_t>(seconds * frequency));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.3));
        return std::make_shared<const AudioClip>("tone", 1, frequency, std::move(samples));
    }

    Engine engine;
    double _realtime = 0.0;
};

// A RIFF WAV file of the given samples (8 or 16 bits), for the decoder.
inline void writeWave(const std::string& path, int channels, int frequency, int bits, const std::vector<int>& samples)
{
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes in the machine's own order, which matches the little-endian WAV format only
    // on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * bits / 8);
    out.write("RIFF", 4);
    // The size that follows RIFF leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(frequency));
    u32(static_cast<std::uint32_t>(frequency * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    out.write("data", 4);
    u32(bytes);
    for (int s : samples) {
        // 8-bit WAV samples are unsigned with silence at 128, so -64 is stored as 64.
        if (bits == 8)
            out.put(static_cast<char>(s + 128));
        else
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
}
