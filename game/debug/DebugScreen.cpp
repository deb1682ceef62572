/*
 * Keeps the newest messages as coloured lines and shows them as one text in the overlay's label.
 * The four log methods differ in colour alone and meet in addLine, which drops the oldest line if
 * needed and rebuilds the joined text.
 */
#include "game/debug/DebugScreen.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

DebugScreen::DebugScreen(SceneSettings settings)
    : DebugOverlay(settings.anchor, std::move(settings.fontAsset), false),
      _maxMessages(settings.maxMessages),
      _fontSize(settings.fontSize)
{
}

void DebugScreen::onCreate()
{
    if (!createOverlay(ObjectName, _fontSize))
        return;
    _textArray.reserve(static_cast<size_t>(std::max(_maxMessages, 0)));
    Engine::instance()->state().publish("debug.screen.lines", this, [this] { return _textArray; });
}

void DebugScreen::tick()
{
    if (created())
        followAnchor();
}

void DebugScreen::Log(std::string_view message) { addLine(_normalColor, message); }
void DebugScreen::LogWarning(std::string_view message) { addLine(_warningColor, message); }
void DebugScreen::LogError(std::string_view message) { addLine(_errorColor, message); }
void DebugScreen::LogException(std::string_view message) { addLine(_exceptionColor, message); }

void DebugScreen::addLine(std::string_view color, std::string_view message)
{
    if (!enabled() || !created())
        return;
    // The empty check keeps the erase valid when _maxMessages is 0 or less; the newest message is
    // then still shown, alone.
    if (!_textArray.empty() && static_cast<int>(_textArray.size()) >= _maxMessages)
        _textArray.erase(_textArray.begin());
    std::string line;
    // The 9 is the length of "</color>" plus the line break, so the line is built in one
    // allocation at most.
    line.reserve(color.size() + message.size() + 9);
    line.append(color).append(message).append("</color>\n");
    _textArray.push_back(std::move(line));
    _joined.clear();
    for (const std::string& l : _textArray)
        _joined += l;
    // The last line's break would only add an empty line to the panel.
    if (!_joined.empty())
        _joined.pop_back();
    label().setText(_joined);
}
