#pragma once

#include "engine/platform/Application.h"
#include "game/debug/DebugOverlay.h"

#include <string>
#include <string_view>

// The frame-rate overlay: frames per second and their time over the last interval, the running
// average, the memory the process's heap holds, and the device facts that are switched on. The text
// is rebuilt once per interval into a kept buffer, so it allocates nothing once warm.
class DebugFPS : public DebugOverlay {
public:
    static constexpr const char* ObjectName = "Debug FPS";

    struct SceneSettings {
        AnchorType anchor = AnchorType::TopLeft;
        std::string fontAsset = {};  // empty: the default font, in bold
        float updateInterval = 1.0f;  // seconds of real time
        float primaryFontSize = 4.5f;
        float secondaryFontSize = 4.5f;  // the device facts
        bool fpsData = true;
        bool memory = true;
        bool platform = false;
        bool cpuModel = false;
        bool gpuModel = false;
        bool gpuApi = false;
        bool gpuSpec = false;
        bool ramSize = false;
        bool screenData = false;
        bool deviceModel = false;
    };

    explicit DebugFPS(SceneSettings settings);

    void onCreate() override;
    void tick() override;

    // The readout of the last interval with the given memory figures, into the text builder; tick
    // passes the process's own.
    void BuildText(const Application::Memory& memory);
    const std::string& Readout() const { return _stringBuilder; }

private:
    // The frame rate of the interval that ends now, its average and their colours.
    void measure(double now);
    void appendFrameRates();
    void appendMemory(const Application::Memory& memory);
    void appendDeviceFacts();

    double _updateInterval;
    double _lastInterval = 0.0;
    int _frames = 0;
    std::string_view _goodColor = "<#5BF96FFF>";
    std::string_view _warningColor = "<#ECE058FF>";
    std::string_view _errorColor = "<#F95B5BFF>";
    std::string_view _deviceColor = "<#C3C3C3FF>";
    std::string_view _fpsColor = _goodColor;
    std::string_view _fpsAvgColor = _goodColor;
    std::string_view _memColor = _goodColor;
    float _fps = 0.0f;
    float _framesAvg = 0.0f;  // sum of the frame-rate samples
    float _framesAvgTick = 0.0f;  // number of samples
    int _avg = 0;
    float _primaryFontSize;
    float _secondaryFontSize;
    bool _fpsData;
    bool _memory;
    bool _platform;
    bool _cpuModel;
    bool _gpuModel;
    bool _gpuApi;
    bool _gpuSpec;
    bool _ramSize;
    bool _screenData;
    bool _deviceModel;
    std::string _stringBuilder;
};
