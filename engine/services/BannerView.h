#pragma once

#include "engine/math/Vector2.h"
#include "engine/services/AdUnit.h"

// A banner of the desktop ad network: a strip of its size at one of the network's positions,
// drawn over the game once it is loaded and shown. Hidden until show(); a hidden banner keeps its
// ad. A tap on the strip opens the advertised game's page: opening, left application and closed
// follow.
class BannerView final : public AdUnit {
public:
    // The ad SDK's banner positions, with their numbers.
    enum class Position { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
    // The standard banner, in density-independent units.
    static constexpr Vector2 StandardSize{320.0f, 50.0f};

    static std::shared_ptr<BannerView> create(std::string adUnitId, Vector2 size, Position position);

    Vector2 size() const { return _size; }
    Position position() const { return _position; }
    bool shown() const { return _shown; }
    // Loaded and shown: the strip is on screen.
    bool visible() const { return _shown && isLoaded(); }

    void loadAd(const AdRequest& request) { load(request); }
    void show();
    void hide();

private:
    BannerView(std::string adUnitId, Vector2 size, Position position)
        : AdUnit(std::move(adUnitId)), _size(size), _position(position)
    {
    }

    Vector2 _size;
    Position _position;
    bool _shown = true;  // as the SDK makes it: on screen as soon as it loads
};
