#pragma once

#include "engine/math/Vector2.h"

class RectTransform;
class UIScreenBuilder;

// The tutorial's three pages, each a picture of the shaft drawn with the game's own looks (the
// runner, the pieces, the countdown, the coins) above a headline and a line of text: tap to jump;
// tap again in the air to hover and slam through a piece; break pieces to win back time and collect
// coins. The pictures move with the page animators, on real time (the game is paused under the
// tutorial), each page's animators timed to one loop of its story.
class TutorialPages {
public:
    static constexpr Vector2 PageSize{780.0f, 880.0f};
    static constexpr Vector2 PictureSize{780.0f, 560.0f};

    // The pages, in order, as children of the container.
    static void Build(const UIScreenBuilder& builder, RectTransform& container);
};
