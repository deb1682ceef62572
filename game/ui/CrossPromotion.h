#pragma once

#include "engine/core/Component.h"

class Image;

// The cross-promotion prompt's object: the image that shows the promoted game's icon.
class CrossPromotion final : public Component {
public:
    explicit CrossPromotion(Image* iconImage) : _iconImage(iconImage) {}

    Image* IconImage() const { return _iconImage; }

private:
    Image* _iconImage;
};
