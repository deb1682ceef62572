#pragma once

#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/SelectHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <string_view>

class RectTransform;
class Text;

// Text typed on the keyboard. A press selects the field: it takes Input's typed text and shows a
// blinking caret; Backspace removes the last character; Return, Escape or a press elsewhere ends
// the edit (onEndEdit). Typed characters pass the content type's filter (whole or decimal numbers,
// or digits alone) and the character limit; each change runs onValueChanged once. The label shows the text as typed
// (no markup); the placeholder shows while the text is empty.
class InputField final : public Selectable, public PointerClickHandler, public SelectHandler {
public:
    // IntegerNumber and DecimalNumber take a leading minus sign; Digits takes 0 to 9 only.
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Digits };

    const std::string& text() const { return _text; }
    // Filtered and limited like typing; runs onValueChanged when the text changes.
    void setText(std::string_view text);
    void setTextWithoutNotify(std::string_view text);
    ContentType contentType() const { return _contentType; }
    void setContentType(ContentType type) { _contentType = type; }
    // In characters (code points); 0 for no limit.
    int characterLimit() const { return _characterLimit; }
    void setCharacterLimit(int limit) { _characterLimit = limit < 0 ? 0 : limit; }
    Text* textComponent() const { return _label; }
    void setTextComponent(Text* label);
    Text* placeholder() const { return _placeholder; }
    void setPlaceholder(Text* placeholder);
    void setCaret(RectTransform* caret);

    UIEvent<const std::string&>& onValueChanged() { return _onValueChanged; }
    UIEvent<const std::string&>& onEndEdit() { return _onEndEdit; }
    bool isFocused() const { return _focused; }

    void onPointerClick(const PointerEvent& event) override;
    void onSelect() override;
    void onDeselect() override;
    void onDeactivate() override;
    void tick() override;

private:
    // What `text` becomes after the filter and the limit, appended to `base`.
    std::string accepted(std::string_view base, std::string_view typed) const;
    bool change(std::string text, bool notify);
    void endEdit();
    void refreshShown();
    void placeCaret();

    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    Text* _label = nullptr;
    Text* _placeholder = nullptr;
    RectTransform* _caret = nullptr;
    bool _focused = false;
    double _focusTime = 0.0;
    UIEvent<const std::string&> _onValueChanged;
    UIEvent<const std::string&> _onEndEdit;
};
