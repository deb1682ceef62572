#pragma once

#include "game/debug/DebugOverlay.h"

#include <string>
#include <string_view>
#include <vector>

// The on-screen log: the last few messages in the colour of their kind. The exception capture
// feeds it; the other kinds are there for the game's own use.
class DebugScreen : public DebugOverlay {
public:
    static constexpr const char* ObjectName = "Debug Screen";

    struct SceneSettings {
        AnchorType anchor = AnchorType::TopLeft;
        std::string fontAsset = {};  // empty: the default font
        int maxMessages = 4;
        float fontSize = 6.0f;
    };

    explicit DebugScreen(SceneSettings settings);

    void onCreate() override;
    void tick() override;

    // Each adds one line, dropping the oldest when the screen already shows _maxMessages.
    void Log(std::string_view message);
    void LogWarning(std::string_view message);
    void LogError(std::string_view message);
    void LogException(std::string_view message);

    // The shown lines, oldest first, each as "<colour tag>message</color>\n".
    const std::vector<std::string>& Lines() const { return _textArray; }

private:
    void addLine(std::string_view color, std::string_view message);

    int _maxMessages;
    float _fontSize;
    std::string_view _normalColor = "<#FFFFFFFF>";
    std::string_view _warningColor = "<#ECE058FF>";
    std::string_view _errorColor = "<#F95B5BFF>";
    std::string_view _exceptionColor = "<#E35BF9FF>";
    std::vector<std::string> _textArray;
    std::string _joined;
};
