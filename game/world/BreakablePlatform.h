#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

class BoxCollider2D;
class ParticleSystem;
class SpriteMask;
class SpriteRenderer;

// A bar the player stands on and breaks with a square slam. The piece named "LeftBreakable" is
// anchored at its left end, "RightBreakable" at its right end; its horizontal scale is its length as a
// fraction of the shaft. Its visible bar is the broken-effect child, which drops and fades under the
// piece's sprite mask when the piece breaks.
class BreakablePlatform : public Component {
public:
    // Template references.
    struct Parts {
        BoxCollider2D* parentBoxCollider = nullptr;
        Transform* brokenEffectTransform = nullptr;
        ParticleSystem* particleBurst = nullptr;
        float defaultScale = 0.35f;
    };

    static constexpr const char* LeftName = "LeftBreakable";
    static constexpr const char* RightName = "RightBreakable";
    static constexpr float ItemHeight = 0.25f;

    explicit BreakablePlatform(const Parts& parts);

    void SetLocationAndSize(float offset, bool randomCoin);
    void HidePlatform();
    void Break();
    void PlayParticleBurstEffect();
    void SpawnCoin();
    void SetupCoin();

    float currentScale() const { return _currentScale; }
    bool isBroken() const;
    // The height of the bar's top, where a player lands.
    float topHeight() const;

    void onCreate() override;

private:
    // +1 for the left piece, -1 for the right one, 0 for any other name.
    float sideFactor() const;

    BoxCollider2D* _parentBoxCollider;
    Transform* _brokenEffectTransform;
    SpriteRenderer* _brokenEffectSpriteRenderer = nullptr;
    Color _defaultPlatformColor;
    Transform* _transform = nullptr;
    SpriteMask* _spriteMask = nullptr;
    float _defaultScale;
    float _currentScale;
    ParticleSystem* _particleBurst;
};
