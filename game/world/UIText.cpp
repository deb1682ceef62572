/*
 * Dresses a reused label for one showing and hands it to its animation component. Setup relies on
 * the pointers looked up in onCreate, and places the label before starting the animation, which
 * takes the current position as its start.
 */
#include "game/world/UIText.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/world/UITextMiscAnimateAndPool.h"

void UIText::onCreate()
{
    _uiTextMiscAnimateAndPool = getComponent<UITextMiscAnimateAndPool>();
    _transform = &transform();
    _textLabel = getComponent<Text>();
    _mainCamera = Camera::main();
    _scratch.reserve(48);
}

void UIText::Setup(TextType textType, Vector3 startPosition, const std::string& textString)
{
    _textType = textType;
    _textLabel->setFontSize(FontSize);
    _textLabel->setColor(Color::white());
    if (textType == TextType::Coin) {
        _textLabel->setText("+ <sprite index=0>");
    } else {
        // "+ 2.5" becomes "+ 2.5<size=5> SEC</size>"; a coin ignores textString.
        _scratch.assign(textString);
        _scratch.append(SecondsSuffix);
        _textLabel->setText(_scratch);
    }
    // The previous showing ended enlarged, so the scale starts again from one.
    _transform->setLocalScale(Vector3::one());
    if (_mainCamera) {
        const Vector3 screen = _mainCamera->worldToScreenPoint(startPosition);
        _transform->setPosition({screen.x, screen.y, 0.0f});
    }
    _uiTextMiscAnimateAndPool->StartAnimationAndPool(UITextMiscAnimateAndPool::AnimationType::PositionToUp);
}
