/*
 * Fills and reads a dialog's two text widgets, which hold the only copy of the title and message,
 * and formats the currency name for use inside them.
 */
#include "game/ui/UIDialog.h"

#include "engine/ui/Text.h"
#include "game/state/GameController.h"
#include "game/util/ColorExtension.h"

#include <cctype>

const std::string& UIDialog::Title() const
{
    return _titleText->text();
}

const std::string& UIDialog::Content() const
{
    return _contentText->text();
}

void UIDialog::SetTexts(std::string_view titleText, std::string_view contentText)
{
    _titleText->setText(titleText);
    _contentText->setText(contentText);
}

std::string UIDialog::CurrencyText(std::string_view beforeName)
{
    const GameController& game = *GameController::Instance;
    std::string text = "<#" + ColorExtension::ColorToHex(game.CurrencyColor()) + ">";
    text += beforeName;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (const char c : game.CurrencyName())
        text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    text += "s</color>";
    return text;
}
