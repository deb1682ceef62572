#pragma once

#include "game/ui/UIScreen.h"

#include <string>
#include <string_view>

class Text;

// The part the confirm and info dialogs share: a title and a rich-text message, filled in by each
// kind's set-up before the dialog is asked for. The dialogs follow the plain screen contract.
class UIDialog : public UIScreen {
public:
    const std::string& Title() const;
    const std::string& Content() const;

protected:
    UIDialog(UIController::UIType type, Text* titleText, Text* contentText)
        : UIScreen(type), _titleText(titleText), _contentText(contentText)
    {
    }
    void SetTexts(std::string_view titleText, std::string_view contentText);
    // The currency in its colour and in the plural, with what goes before the name ("20 " for an
    // amount): "<#FFD700FF>20 coins</color>".
    static std::string CurrencyText(std::string_view beforeName);

private:
    Text* _titleText;
    Text* _contentText;
};
