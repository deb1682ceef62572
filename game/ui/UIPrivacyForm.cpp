#include "game/ui/UIPrivacyForm.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/ui/UIStyle.h"

#include <string>
#include <vector>

using Layout = UIPrivacyController::Layout;

namespace {

// The top group, from the safe area's top: the product name.
constexpr float ProductNameTop = 110.0f;
constexpr float ProductNameSize = 150.0f;
constexpr float ProductNameHeight = 190.0f;
// The card in the middle: its title, then the rows of controls, then SUBMIT.
constexpr float CardTitleTop = 60.0f;
constexpr float FirstRowTop = 200.0f;
constexpr float RowGap = 30.0f;
constexpr float FieldGap = 24.0f;
constexpr float CardBottomPadding = 60.0f;
// The bottom group, from the safe area's bottom: the note, then the privacy-policy link under it.
constexpr Vector2 LinkSize{520.0f, 110.0f};
constexpr float NoteGap = 24.0f;
constexpr float NoteHeight = 110.0f;
// The landscape layout's card: the 3:4 view of a landscape window is 1247 units wide.
constexpr float WideCardWidth = 1120.0f;

constexpr float ControlWidth = UIStyle::CardWidth - 2.0f * UIStyle::Padding;
constexpr float WideControlWidth = WideCardWidth - 2.0f * UIStyle::Padding;

const std::vector<std::string> MonthNames{"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};

void at(RectTransform& rect, float x, float top, Vector2 size)
{
    UIBuilder::place(rect, {0.0f, 1.0f}, size, {x, -top});
}

Dropdown& monthDropdown(RectTransform& card)
{
    Dropdown& month = UIBuilder::createDropdown(UIPrivacyController::MonthDropdownName, card, MonthNames);
    month.setItemNamePrefix(UIPrivacyController::MonthDropdownName);
    // A light field like the day and year, with their corners, its caption grey until a month is
    // chosen.
    if (Image* face = month.getComponent<Image>()) {
        face->setColor(UIStyle::Field);
        face->setCornerRadius(UIStyle::SmallCornerRadius);
    }
    month.captionText()->setColor(UIStyle::FieldHint);
    return month;
}

InputField& numberField(const char* name, RectTransform& card, const char* placeholder, int digits)
{
    InputField& field = UIBuilder::createInputField(name, card, placeholder);
    field.setContentType(InputField::ContentType::Digits);
    field.setCharacterLimit(digits);
    return field;
}

// One layout: the ground over the whole screen, the product name, the card with its controls
// placed by `arrange` (which returns the card's height), and the bottom group.
template <class Arrange>
Layout buildLayout(const UIScreenBuilder& builder, const char* name, float cardWidth, Arrange arrange)
{
    const UIScreenBuilder::Screen s = builder.screen(name);
    UIScreenBuilder::ground(s);
    RectTransform& safe = *s.safe;

    Layout layout;
    layout.containerObject = s.object;
    layout.productNameText = &builder.label("Product Name", safe, "", ProductNameSize, UIStyle::Primary, true,
                                            ProductNameTop, {UIStyle::SafeWidth, ProductNameHeight});
    // The name is filled in as the form opens; its large glyphs are made with the scene.
    layout.productNameText->setPreparedSample(Application::productName());

    RectTransform& card = builder.card(safe, 0.0f);
    builder.cardTitle(card, "When were you born?");
    layout.monthDropdown = &monthDropdown(card);
    layout.monthText = layout.monthDropdown->captionText();
    layout.dayInputField = &numberField(UIPrivacyController::DayInputFieldName, card, "Day", 2);
    layout.yearInputField = &numberField(UIPrivacyController::YearInputFieldName, card, "Year", 4);
    const float submitTop = arrange(layout);
    layout.submitButton = &builder.primary(UIPrivacyController::SubmitButtonName, card, "SUBMIT", submitTop);
    card.setSizeDelta({cardWidth, submitTop + UIStyle::ButtonHeight + CardBottomPadding});
    // The card sits in the middle of the space between the product name and the bottom group.
    card.setAnchoredPosition({0.0f, (LinkSize.y + NoteGap + NoteHeight - ProductNameTop - ProductNameHeight) * 0.5f});

    layout.privacyPolicyButton = &builder.button(UIPrivacyController::PrivacyPolicyButtonName, safe, "Privacy Policy",
                                                 UIStyle::Surface, UIStyle::Secondary, 0.0f, LinkSize);
    UIScreenBuilder::fromBottom(layout.privacyPolicyButton->rectTransform(), 0.0f, LinkSize);
    Text& note = UIBuilder::createText("Note", safe, "We ask once, so the game suits your age.",
                                       UIStyle::CaptionSize, UIStyle::TextMuted);
    note.setWrap(true);
    UIScreenBuilder::fromBottom(note.rectTransform(), LinkSize.y + NoteGap, {UIStyle::SafeWidth, NoteHeight});
    return layout;
}

}  // namespace

UIPrivacyForm::Layouts UIPrivacyForm::Build(const UIScreenBuilder& builder)
{
    RectTransform& root = UIBuilder::createRect(RootName, builder.canvas());
    UIBuilder::stretch(root);
    const UIScreenBuilder form(root, builder.controller());
    Layouts layouts;
    layouts.rootObject = &root.sceneObject();

    // Portrait: the month across the card, the day and the year side by side under it.
    layouts.portrait = buildLayout(form, "Portrait", UIStyle::CardWidth, [](const Layout& l) {
        const float padding = UIStyle::Padding;
        const float rowTop = FirstRowTop + UIStyle::ControlHeight + RowGap;
        const float dayWidth = (ControlWidth - FieldGap) * 0.4f;
        at(l.monthDropdown->rectTransform(), padding, FirstRowTop, {ControlWidth, UIStyle::ControlHeight});
        at(l.dayInputField->rectTransform(), padding, rowTop, {dayWidth, UIStyle::ControlHeight});
        at(l.yearInputField->rectTransform(), padding + dayWidth + FieldGap, rowTop,
           {ControlWidth - dayWidth - FieldGap, UIStyle::ControlHeight});
        return rowTop + UIStyle::ControlHeight + RowGap * 2.0f;
    });
    // Landscape: month, day and year in one row.
    layouts.landscape = buildLayout(form, "Landscape", WideCardWidth, [](const Layout& l) {
        const float padding = UIStyle::Padding;
        const float monthWidth = WideControlWidth * 0.46f;
        const float dayWidth = (WideControlWidth - monthWidth - 2.0f * FieldGap) * 0.4f;
        const float yearWidth = WideControlWidth - monthWidth - dayWidth - 2.0f * FieldGap;
        at(l.monthDropdown->rectTransform(), padding, FirstRowTop, {monthWidth, UIStyle::ControlHeight});
        at(l.dayInputField->rectTransform(), padding + monthWidth + FieldGap, FirstRowTop,
           {dayWidth, UIStyle::ControlHeight});
        at(l.yearInputField->rectTransform(), padding + monthWidth + dayWidth + 2.0f * FieldGap, FirstRowTop,
           {yearWidth, UIStyle::ControlHeight});
        return FirstRowTop + UIStyle::ControlHeight + RowGap * 2.0f;
    });
    return layouts;
}
