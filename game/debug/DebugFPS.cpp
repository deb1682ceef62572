/*
 * Counts frames and, once more than the update interval has passed, turns the count into a tagged
 * readout for the overlay's label. On such a tick measure sets the rates and their colours,
 * BuildText writes the switched-on sections into _stringBuilder, and the label takes the result.
 * The frame count and the interval's start are reset last, since measure divides one by the time
 * since the other. The sections share the one builder, and the size tag of the device facts is not
 * closed, so those facts come last.
 */
#include "game/debug/DebugFPS.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

constexpr double BytesPerMegabyte = 1048576.0;
constexpr float GoodFrameRate = 30.0f;
constexpr float PoorFrameRate = 10.0f;
constexpr double GoodMegabytes = 25.0;
constexpr double PoorMegabytes = 50.0;
// Room for every line with long device names; the builder grows once if that is not enough.
constexpr size_t TextCapacity = 1024;

template <class... Args> void append(std::string& out, fmt::format_string<Args...> format, Args&&... args)
{
    fmt::format_to(std::back_inserter(out), format, std::forward<Args>(args)...);
}

// A number in the custom formats "#" (decimals 0) and "#.##" (decimals 2): rounded half away from
// zero to at most that many places, without trailing zeros and without a zero before the point
// ("0.5" reads ".5"); a reading that rounds to nothing shows as 0 rather than a blank. For the
// overlay's readings: finite and not negative.
void appendDigits(std::string& out, double value, int decimals)
{
    const auto scale = static_cast<std::int64_t>(std::pow(10.0, decimals));
    // The digits travel as one integer: 16.667 with 2 decimals becomes 1667, which splits into
    // whole 16 and fraction 67.
    const auto scaled = static_cast<std::int64_t>(std::round(value * static_cast<double>(scale)));
    const std::int64_t whole = scaled / scale;
    std::int64_t fraction = scaled % scale;
    if (whole != 0 || fraction == 0)
        append(out, "{}", whole);
    if (fraction == 0)
        return;
    // Needs a fraction other than 0, or it would not end. The return above sees to that, also for
    // decimals 0, where the scale is 1 and the remainder is 0.
    while (fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    // Padded with zeros to the places that are left: 16.05 has fraction 5 at width 2 and gives
    // ".05", while 0.5 has 50 cut to 5 at width 1 and gives ".5".
    append(out, ".{:0{}}", fraction, decimals);
}

}  // namespace

DebugFPS::DebugFPS(SceneSettings settings)
    : DebugOverlay(settings.anchor, std::move(settings.fontAsset), true),
      _updateInterval(settings.updateInterval),
      _primaryFontSize(settings.primaryFontSize),
      _secondaryFontSize(settings.secondaryFontSize),
      _fpsData(settings.fpsData),
      _memory(settings.memory),
      _platform(settings.platform),
      _cpuModel(settings.cpuModel),
      _gpuModel(settings.gpuModel),
      _gpuApi(settings.gpuApi),
      _gpuSpec(settings.gpuSpec),
      _ramSize(settings.ramSize),
      _screenData(settings.screenData),
      _deviceModel(settings.deviceModel)
{
}

void DebugFPS::onCreate()
{
    // Without an overlay there is no label to write to; created() then stays false and tick
    // returns at once.
    if (!createOverlay(ObjectName, _primaryFontSize))
        return;
    _stringBuilder.reserve(TextCapacity);
    // The readout arrives after the first interval, in faces of its own (bold, a second size):
    // they are made with the scene, not in the frame that first shows it.
    BuildText(Application::memory());
    label().setPreparedSample(_stringBuilder);
    Engine::instance()->state().publish("debug.fps.text", this, [this] { return label().text(); });
}

void DebugFPS::tick()
{
    if (!created())
        return;
    followAnchor();
    label().setFontSize(_primaryFontSize);
    ++_frames;
    const double now = Time::realtimeSinceStartup();
    // The next interval starts at this tick, not at the moment it was due, so a late tick
    // lengthens the measured time instead of distorting the rate: 61 frames in 1.01 s still read
    // as 60.
    if (now <= _lastInterval + _updateInterval)
        return;
    measure(now);
    BuildText(Application::memory());
    label().setText(_stringBuilder);
    _frames = 0;
    _lastInterval = now;
}

void DebugFPS::measure(double now)
{
    _fps = static_cast<float>(_frames / (now - _lastInterval));
    _framesAvg += _fps;
    _framesAvgTick += 1.0f;
    // The mean of the interval rates since the start, cut to a whole number: samples of 59 and 60
    // give 59.
    _avg = static_cast<int>(_framesAvg / _framesAvgTick);
    const auto colorOf = [this](float rate) {
        // The limits belong to the better colour: a rate of 10 is a warning and 30 is good.
        return rate < PoorFrameRate ? _errorColor : rate < GoodFrameRate ? _warningColor : _goodColor;
    };
    _fpsColor = colorOf(_fps);
    // Cutting the average does not change its colour, as both limits are whole numbers.
    _fpsAvgColor = colorOf(static_cast<float>(_avg));
}

void DebugFPS::BuildText(const Application::Memory& memory)
{
    _stringBuilder.clear();
    if (!hasFont())
        _stringBuilder += "<b>";
    if (_fpsData)
        appendFrameRates();
    if (_memory)
        appendMemory(memory);
    appendDeviceFacts();
    if (!hasFont())
        _stringBuilder += "</b>";
}

void DebugFPS::appendFrameRates()
{
    std::string& s = _stringBuilder;
    // The floor keeps a rate of 0 from dividing by zero. It is met when onCreate builds its sample
    // before the first measurement, and when the average is below 1; the time then reads 100000000
    // MS.
    const auto frameTime = [](float rate) { return 1000.0 / std::max(static_cast<double>(rate), 0.00001); };
    s.append(_fpsColor).append("FPS: ");
    appendDigits(s, _fps, 0);
    s += " [";
    appendDigits(s, frameTime(_fps), 2);
    s.append(" MS]\n").append(_fpsAvgColor);
    append(s, "AVG: {} [", _avg);
    appendDigits(s, frameTime(static_cast<float>(_avg)), 2);
    s += " MS]\n";
}

void DebugFPS::appendMemory(const Application::Memory& memory)
{
    std::string& s = _stringBuilder;
    const double total = static_cast<double>(memory.reservedBytes) / BytesPerMegabyte;
    const double allocated = static_cast<double>(memory.allocatedBytes) / BytesPerMegabyte;
    // Judged by the reserved total, and the allocated line takes the same colour. Exactly 25 MB is
    // already a warning and exactly 50 MB an error.
    _memColor = total < GoodMegabytes ? _goodColor : total < PoorMegabytes ? _warningColor : _errorColor;
    s.append(_memColor).append("MEM TOTAL: ");
    appendDigits(s, total, 2);
    s.append(" MB\n").append(_memColor).append("MEM ALLOC: ");
    appendDigits(s, allocated, 2);
    s += " MB\n";
}

void DebugFPS::appendDeviceFacts()
{
    std::string& s = _stringBuilder;
    s.append(_deviceColor);
    append(s, "<size={}>", _secondaryFontSize);
    if (_platform)
        append(s, "OS: {} [{}]\n", Application::operatingSystem(), Application::platformName(Application::platform()));
    if (_cpuModel)
        append(s, "CPU: {} [{} cores]\n", Application::processorType(), Application::processorCount());
    const Application::Graphics& gpu = Application::graphics();
    if (_gpuModel)
        append(s, "GPU: {}\n", gpu.deviceName);
    if (_gpuApi)
        append(s, "GPU: {} [{}]\n", gpu.deviceVersion, gpu.deviceType);
    if (_gpuSpec) {
        s += "GPU: SM: ";
        // The level holds major and minor as two digits, so 45 reads "4.5"; a value outside 10 to
        // 99 cannot be split that way.
        if (gpu.shaderLevel >= 10 && gpu.shaderLevel <= 99)
            append(s, "{}.{}", gpu.shaderLevel / 10, gpu.shaderLevel % 10);
        else
            s += "N/A";
        s += ", VRAM: ";
        if (gpu.memoryMegabytes > 0)
            append(s, "{} MB\n", gpu.memoryMegabytes);
        else
            s += "N/A\n";
    }
    // An unknown size drops the whole line here, whereas the video memory above shows N/A.
    if (_ramSize && Application::systemMemoryMegabytes() > 0)
        append(s, "RAM: {} MB\n", Application::systemMemoryMegabytes());
    if (_screenData) {
        const Application::Screen& screen = Application::screen();
        append(s, "SCR: {}x{}@{}Hz [window size: {}x{}", screen.display.width, screen.display.height,
               screen.display.refreshRate, screen.width, screen.height);
        // The bracket opened above stays open for the optional DPI and is closed after it.
        if (screen.dpi > 0.0f)
            append(s, ", DPI: {}", screen.dpi);
        s += "]\n";
    }
    if (_deviceModel)
        append(s, "Model: {}\n", Application::deviceModel());
}
