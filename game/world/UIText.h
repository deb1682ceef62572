#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <string>

class Camera;
class Text;
class UITextMiscAnimateAndPool;

// A floating text over the playfield where something happened ("+ 2.5 SEC", a coin): placed at the
// screen point of a world position, it drifts up, fades and goes back to the Text pool.
class UIText : public Component {
public:
    enum class TextType { Timer, Coin };

    static constexpr int FontSize = 12;

    void Setup(TextType textType, Vector3 startPosition, const std::string& textString);
    TextType CurrentTextType() const { return _textType; }

    void onCreate() override;

private:
    UITextMiscAnimateAndPool* _uiTextMiscAnimateAndPool = nullptr;
    Transform* _transform = nullptr;
    Text* _textLabel = nullptr;
    Camera* _mainCamera = nullptr;
    TextType _textType = TextType::Timer;
    std::string _scratch;
};
