#pragma once

#include "engine/math/Vector2.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/BannerView.h"
#include "engine/services/StandInLayer.h"

class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;

// What the desktop ad network draws, on a stand-in canvas: the banner strip at its position, and
// the full-screen ad over the whole game. The full-screen ad is a card for one of the publisher's
// games under a clear "Advertisement" tag, with its countdown and the close button: for an
// interstitial the seconds until it may close, then the button; for a video the seconds until the
// reward, its progress bar, and the button from the start. Its canvas lives as a StandInLayer's.
class AdOverlay {
public:
    static constexpr const char* CanvasName = "Ad Network";
    static constexpr const char* CloseButtonName = "AdClose";
    static constexpr const char* InstallButtonName = "AdInstall";
    static constexpr const char* BannerName = "AdBanner";

    explicit AdOverlay(AdNetwork& network) : _network(network) {}
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void showBanner(const AdNetwork::Creative& creative, BannerView::Position position, Vector2 size);
    void hideBanner();

    void openFullScreen(AdNetwork::FullScreen kind, const AdNetwork::Creative& creative);
    // The countdown's seconds left of its whole length.
    void showCountdown(float secondsLeft, float seconds);
    void closeFullScreen();

    // Whether the object is the canvas, which a scene torn down took along: nothing of it is used
    // again, and the next need makes it anew.
    bool objectDestroyed(SceneObject& object);

private:
    struct Card {
        Image* icon = nullptr;
        Text* initials = nullptr;
        Text* title = nullptr;
        Text* line = nullptr;
    };
    // Every object of the canvas; all null until it is built.
    struct Parts {
        SceneObject* banner = nullptr;
        RectTransform* bannerRect = nullptr;
        Card bannerCard;
        SceneObject* fullScreen = nullptr;
        Card fullScreenCard;
        Image* install = nullptr;
        SceneObject* countdown = nullptr;
        Text* countdownText = nullptr;
        Text* status = nullptr;
        SceneObject* close = nullptr;
        SceneObject* progress = nullptr;
        Image* progressFill = nullptr;
    };

    void build();
    void buildBanner(RectTransform& canvas);
    void buildFullScreen(RectTransform& canvas);
    static Card card(RectTransform& parent, float iconSize, float titleSize, float lineSize);
    static void fill(const Card& card, const AdNetwork::Creative& creative);

    AdNetwork& _network;
    StandInLayer _layer{CanvasName, 0};
    Parts _parts;
    AdNetwork::FullScreen _kind = AdNetwork::FullScreen::None;
    int _shownSeconds = -1;
};
