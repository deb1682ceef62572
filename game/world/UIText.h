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
    // What a timer text carries after its figure, and a whole one its label is prepared with.
    static constexpr std::string_view SecondsSuffix = "<size=5> SEC</size>";
    static constexpr std::string_view PreparedSample = "+ 2.5<size=5> SEC</size>";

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
