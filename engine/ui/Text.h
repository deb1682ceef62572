#pragma once

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Sprite;

// A rich-text label (see RichText for the tags). Runs are parsed when the text changes and laid out
// when the text, font, size, wrap width or canvas scale change; drawing a label draws its glyphs from
// the text cache's atlases, so a label whose text changes renders nothing new. Type is rasterised at
// the canvas's pixel size and scaled with the rect, so a label that grows or fades in does not
// change face each frame. Inline
// sprites come from the label's sprite set by index. An overlay label draws after everything else
// on its canvas.
class Text final : public Graphic, public LayoutElement {
public:
    using HorizontalAlignment = TextLayout::HorizontalAlignment;
    using VerticalAlignment = TextLayout::VerticalAlignment;

    // Body text on a portrait phone's canvas.
    static constexpr float DefaultFontSize = 48.0f;

    Text() : Graphic(false) {}

    const std::string& text() const { return _text; }
    void setText(std::string_view text);
    const std::string& font() const { return _font; }
    void setFont(std::string_view fontPath);
    float fontSize() const { return _fontSize; }
    void setFontSize(float size);
    bool bold() const { return _bold; }
    void setBold(bool bold);
    HorizontalAlignment horizontalAlignment() const { return _horizontal; }
    VerticalAlignment verticalAlignment() const { return _vertical; }
    void setAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    bool wrap() const { return _wrap; }
    void setWrap(bool wrap);
    float lineSpacing() const { return _lineSpacing; }
    void setLineSpacing(float spacing);
    // Off: the text is shown as it stands, tags and all (typed text).
    bool richText() const { return _richText; }
    void setRichText(bool rich);
    bool overlay() const { return _overlay; }
    void setOverlay(bool overlay) { _overlay = overlay; }
    const std::vector<const Sprite*>& sprites() const { return _sprites; }
    void setSprites(std::vector<const Sprite*> sprites);

    // The laid-out text at the rect's current width.
    const TextLayout& layout();
    const std::vector<RichText::Run>& runs();
    // Size of the text without wrapping (the width it wants) and at the current width (wrapped).
    float preferredWidth() override;
    float preferredHeight(float width) override;
    std::uint64_t layoutBuilds() const { return _layoutBuilds; }

    bool drawsOnTop() const override { return _overlay; }
    // Rasterises the text's own glyphs and those it may show next (see TextCache::likelyGlyphs) in
    // each face the label uses, so that it can show a new number or word without rendering anything.
    void prepareDraw(RenderSystem& system, float canvasScale) override;
    // A text like the ones the label will show, prepared beside its own: for a label whose text
    // (in faces of its own, bold or sized runs) arrives only after the scene is built.
    void setPreparedSample(std::string_view sample) { _preparedSample = sample; }
    // The rect and the text, which may run past it.
    Rect drawBounds(const Rect& rect) override;

protected:
    void drawGraphic(const UIDrawContext& context) override;

private:
    void ensureRuns();
    const TextLayout& layoutFor(TextLayout& layout, float& builtWidth, float& builtScale, bool& dirty, float wrapWidth,
                                float scale);
    float currentScale() const;

    std::string _text;
    std::string _font{TextStyle::RegularFont};
    float _fontSize = DefaultFontSize;
    bool _bold = false;
    HorizontalAlignment _horizontal = HorizontalAlignment::Left;
    VerticalAlignment _vertical = VerticalAlignment::Top;
    bool _wrap = false;
    float _lineSpacing = 1.0f;
    bool _overlay = false;
    bool _richText = true;
    std::string _preparedSample;
    std::vector<const Sprite*> _sprites;
    std::vector<float> _spriteAspects;

    std::vector<RichText::Run> _runs;
    bool _runsDirty = true;
    TextLayout _layout;  // at the wrap width
    float _layoutWidth = -1.0f;
    float _layoutScale = 0.0f;
    bool _layoutDirty = true;
    TextLayout _natural;  // unwrapped, for the preferred width of a wrapping label
    float _naturalWidth = -1.0f;
    float _naturalScale = 0.0f;
    bool _naturalDirty = true;
    float _lastScale = 0.0f;
    std::uint64_t _layoutBuilds = 0;
};
