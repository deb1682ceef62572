#pragma once

// Something with a preferred size, which layout groups and size fitters ask for (canvas units).
class LayoutElement {
public:
    virtual ~LayoutElement() = default;
    virtual float preferredWidth() = 0;
    // The height wanted at a given width (text that wraps grows taller as it narrows).
    virtual float preferredHeight(float width) = 0;
};
