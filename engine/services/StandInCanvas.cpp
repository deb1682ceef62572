#include "engine/services/StandInCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

#include <cctype>

SceneObject& StandInCanvas::create(const std::string& name, int order)
{
    SceneObject& root = UIBuilder::createCanvas(Engine::instance()->scene(), name, SortOrder + order, look());
    root.dontDestroyOnLoad();
    return root;
}

const UILook& StandInCanvas::look()
{
    // Built on the first call and shared from then on. Designated initializers must follow the
    // order in which UILook declares its members, so a new value goes in at its member's place.
    static const UILook look{
        .referenceResolution = {ReferenceWidth, ReferenceHeight},
        .matchWidthOrHeight = 0.5f,
        .bodySize = 16.0f,
        .captionSize = 13.0f,
        .text = Ink,
        .accent = Accent,
        .textOnAccent = Color::white(),
        .surface = Sheet,
        .surfaceRaised = Light,
        .cornerRadius = 12.0f,
        .smallCornerRadius = 6.0f,
        .padding = 16.0f,
        .spacing = 10.0f,
        .buttonHeight = 48.0f,
        .controlHeight = 40.0f,
    };
    return look;
}

Image& StandInCanvas::panel(const char* name, RectTransform& parent, Color color, float radius)
{
    Image& image = UIBuilder::createImage(name, parent, color, radius);
    image.setRaycastTarget(false);
    return image;
}

Text& StandInCanvas::label(const char* name, RectTransform& parent, std::string_view text, float size, Color color,
                           bool bold)
{
    Text& t = UIBuilder::createText(name, parent, text, size, color, bold);
    t.setRaycastTarget(false);
    return t;
}

Button& StandInCanvas::button(const char* name, RectTransform& parent, std::string_view caption, Color fill,
                              Color captionColor)
{
    Button& b = UIBuilder::createButton(name, parent, caption, fill, captionColor);
    if (Text* text = b.getComponentInChildren<Text>())
        text->setFontSize(look().bodySize);
    return b;
}

// Anything but a letter or digit ends a word, an apostrophe included: "Don't Stop" gives "DT", as
// the t starts a second word. "7 wonders" gives "7W", and a title without letters or digits gives
// an empty string.
std::string StandInCanvas::initials(std::string_view title)
{
    std::string letters;
    bool wordStart = true;
    for (const char c : title) {
        const bool letter = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (letter && wordStart && letters.size() < 2)
            letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = !letter;
    }
    return letters;
}
