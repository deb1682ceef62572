#include "game/ui/UIDialog.h"

#include "engine/ui/Text.h"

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
