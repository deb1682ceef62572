#pragma once

#include "game/ui/UIScreen.h"

#include <array>
#include <string>

class Button;
class Image;
class SceneObject;
class Slider;
class Text;
class UIScreenBuilder;

// Asks for a rating of one to five stars after enough play. Three stars or more open the game's
// store page, fewer a feedback e-mail; either answer switches the prompt off until the app's version
// changes, and Later puts it off for a day. The star panel looks like the Android platform's own
// rating dialog and exists only on Android and in the desktop editor; iOS never shows the prompt.
class UIRateGame : public UIScreen {
public:
    static constexpr UIController::UIType ScreenType = UIController::UIType::RateGame;
    static constexpr const char* StarsSlider = "RateStars";
    static constexpr const char* SubmitButton = "RateSubmit";
    static constexpr const char* SubmitCaption = "RateSubmitCaption";
    static constexpr const char* LaterButton = "RateLater";
    static constexpr int Stars = 5;
    static constexpr const char* LitColor = "#009688FF";
    static constexpr const char* UnlitColor = "#DBDBDBFF";
    static constexpr double LaterMinutes = 1440.0;
    static constexpr const char* FeedbackBody = "Please tell us your issue: ";

    // Scene data.
    struct SceneSettings {
        SceneObject* androidObject = nullptr;
        Image* androidIconImage = nullptr;
        Text* androidTitleText = nullptr;
        std::array<Image*, Stars> androidStarImages{};
        Slider* androidStarSlider = nullptr;
        Button* androidSubmitButton = nullptr;
    };

    explicit UIRateGame(const SceneSettings& settings);
    static UIScreen& Build(UIScreenBuilder& builder);

    void onCreate() override;
    // The icon is the game controller's, which is made after the screens.
    void onBegin() override;
    void onDestroy() override;

    // Due: switched on, not put off, the player thirteen or older, five runs started since launch.
    bool CanDisplay() const;
    void Display(bool displayUIBackground) override;
    void Hide(bool hideUIBackground) override;

    // The slider's change: lights the stars up to the slider's value.
    void AndroidSliderValueChangeCheck();
    // Submit.
    void Yes();
    // Later.
    void No();
    // The iOS prompt is the platform's own, which this game does not ask for.
    void UIRateGameDisplayIOS() {}

    int LitStars() const;

private:
    std::array<bool*, Stars> StarFlags();
    void SetSubmitEnabled(bool enabled);
    static std::string FeedbackSubject();
    void Open(const std::string& link);
    void publishState();

    SceneObject* _androidObject;
    Image* _androidIconImage;
    Text* _androidTitleText;
    std::array<Image*, Stars> _androidStarImages;
    Slider* _androidStarSlider;
    Button* _androidSubmitButton;
    // The submit button's caption, lit once a star is: a press on it is the button's own, so it
    // needs no button of its own.
    Text* _androidSubmitText = nullptr;
    bool _firstStarEnabled = false;
    bool _secondStarEnabled = false;
    bool _thirdStarEnabled = false;
    bool _fourthStarEnabled = false;
    bool _fifthStarEnabled = false;
};
