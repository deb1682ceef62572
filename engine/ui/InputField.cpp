/*
 * Keeps a line of typed text together with its label, placeholder and caret. New text from setText
 * or the keyboard passes through accepted and then change, which stores it, refreshes what is
 * shown and tells listeners. Focus starts in onSelect and ends in endEdit, which switch Input's
 * text entry on and off as a pair. While focused, tick reads the keys and moves the caret;
 * otherwise it does nothing.
 */
#include "engine/ui/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

// In UTF-8 the bytes after a character's first have the form 10xxxxxx. Counting and cutting by
// this test keeps characters of several bytes whole.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int codePoints(std::string_view s)
{
    int n = 0;
    for (char c : s)
        n += isContinuation(c) ? 0 : 1;
    return n;
}

// Caret blink: on for this long, then off as long.
constexpr double BlinkHalfPeriod = 0.53;

}  // namespace

std::string InputField::accepted(std::string_view base, std::string_view typed) const
{
    // The base is taken as it is and only counted towards the limit; just the typed part is
    // filtered. With a limit of 4, "123" and typed "45" give "1234".
    std::string out(base);
    int count = codePoints(out);
    size_t i = 0;
    while (i < typed.size()) {
        size_t next = i + 1;
        while (next < typed.size() && isContinuation(typed[next]))
            ++next;
        const std::string_view ch = typed.substr(i, next - i);
        i = next;
        if (_characterLimit > 0 && count >= _characterLimit)
            break;
        const char c = ch.front();
        if (c == '\n' || c == '\r' || c == '\t')
            continue;  // single-line fields
        if (_contentType != ContentType::Standard) {
            const bool digit = ch.size() == 1 && c >= '0' && c <= '9';
            // Checked against the text built so far, so a minus passes only as the very first
            // character: "-1-2" becomes "-12".
            const bool sign = c == '-' && out.empty() && _contentType != ContentType::Digits;
            // One point for the whole text, base included: "1.2.3" becomes "1.23".
            const bool point = _contentType == ContentType::DecimalNumber && c == '.' && out.find('.') == std::string::npos;
            if (!digit && !sign && !point)
                continue;
        }
        out.append(ch);
        ++count;
    }
    return out;
}

bool InputField::change(std::string text, bool notify)
{
    if (text == _text)
        return false;
    _text = std::move(text);
    // The label and placeholder are updated first, so listeners find the field already showing the
    // new text.
    refreshShown();
    if (notify)
        _onValueChanged.invoke(_text);
    return true;
}

void InputField::setText(std::string_view text)
{
    change(accepted({}, text), true);
}

void InputField::setTextWithoutNotify(std::string_view text)
{
    change(accepted({}, text), false);
}

void InputField::setTextComponent(Text* label)
{
    _label = label;
    if (_label)
        _label->setRichText(false);
    refreshShown();
}

void InputField::setPlaceholder(Text* placeholder)
{
    _placeholder = placeholder;
    refreshShown();
}

void InputField::setCaret(RectTransform* caret)
{
    _caret = caret;
    placeCaret();
}

void InputField::onPointerClick(const PointerEvent&)
{
    // Selection happened on the press; a click on a field that lost focus to Return takes it again.
    if (isInteractable() && !_focused)
        onSelect();
}

void InputField::onSelect()
{
    if (!isInteractable() || _focused)
        return;
    _focused = true;
    // Blinking is timed from here, so the caret is lit as soon as the field takes focus.
    _focusTime = Time::unscaledTime();
    Input::startTextInput();
    placeCaret();
}

void InputField::onDeselect()
{
    endEdit();
}

void InputField::onDeactivate()
{
    Selectable::onDeactivate();
    // The edit is ended directly because the event system tells only active handlers about a lost
    // selection. If onDeselect does arrive, endEdit finds the focus gone and onEndEdit still runs
    // once.
    if (_focused) {
        endEdit();
        if (EventSystem* events = EventSystem::current(); events && events->selected() == &sceneObject())
            events->setSelected(nullptr);
    }
}

void InputField::endEdit()
{
    // Return, deselection and deactivation can all lead here for one edit, and only the first may
    // report it.
    if (!_focused)
        return;
    _focused = false;
    Input::stopTextInput();
    placeCaret();
    _onEndEdit.invoke(_text);
}

void InputField::tick()
{
    if (!_focused)
        return;
    // A field disabled in the middle of an edit gives up the keyboard and reports what it has so
    // far.
    if (!isInteractable()) {
        endEdit();
        return;
    }
    // Typed text is taken before the keys below, so characters arriving in the same frame as
    // Return are part of the reported text.
    if (!Input::textInput().empty())
        change(accepted(_text, Input::textInput()), true);
    if (Input::getKeyDown(Input::KeyCode::Backspace) && !_text.empty()) {
        // Steps back to the first byte of the last character. "aé" is three bytes: cut starts at
        // 2, a continuation, moves to 1 and leaves "a".
        size_t cut = _text.size() - 1;
        while (cut > 0 && isContinuation(_text[cut]))
            --cut;
        change(_text.substr(0, cut), true);
    }
    if (Input::getKeyDown(Input::KeyCode::Return) || Input::getKeyDown(Input::KeyCode::KeypadEnter) ||
        Input::getKeyDown(Input::KeyCode::Escape)) {
        // The field remains the event system's selection, so pressing it again brings no onSelect;
        // onPointerClick restores the focus.
        endEdit();
        return;
    }
    placeCaret();
}

void InputField::refreshShown()
{
    if (_label)
        _label->setText(_text);
    if (_placeholder)
        _placeholder->sceneObject().setActive(_text.empty());
}

void InputField::placeCaret()
{
    if (!_caret)
        return;
    Graphic* look = _caret->getComponent<Graphic>();
    // The period is 1.06 seconds: 0.6 after taking focus the caret is off, and at 1.2 the
    // remainder is 0.14, so it is on again.
    const bool on = _focused && std::fmod(Time::unscaledTime() - _focusTime, 2.0 * BlinkHalfPeriod) < BlinkHalfPeriod;
    if (look)
        look->setAlpha(on ? 1.0f : 0.0f);
    if (!_focused || !_label)
        return;
    // After the last character of the label's last line.
    const TextLayout& layout = _label->layout();
    const Rect area = _label->rectTransform().rect();
    // Where the caret goes when the label has no pieces, as with empty text: at the aligned side,
    // halfway up.
    float x = area.xMin();
    if (_label->horizontalAlignment() == Text::HorizontalAlignment::Center)
        x = area.center().x;
    else if (_label->horizontalAlignment() == Text::HorizontalAlignment::Right)
        x = area.xMax();
    float y = area.center().y;
    if (!layout.pieces().empty()) {
        const TextLayout::Piece& last = layout.pieces().back();
        const Vector2 origin =
            layout.pieceOrigin(last, area, _label->horizontalAlignment(), _label->verticalAlignment());
        x = origin.x + last.width;
        y = origin.y + (last.ascent + last.descent) * 0.5f;
    }
    _caret->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The offset is measured from the centre of the label's rect, to match the centred anchors,
    // with a gap of 3 after the text.
    _caret->setAnchoredPosition(Vector2{x + 3.0f, y} - area.center());
    // The width stays as set, and the height follows the font: size 20 gives 23.
    _caret->setSizeDelta({_caret->sizeDelta().x, _label->fontSize() * 1.15f});
}
