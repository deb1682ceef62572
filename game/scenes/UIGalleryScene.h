#pragma once

class Scene;

// "ui-gallery": every widget of the UI library in its states on one portrait canvas, wired to a
// status line, for looking at the shared style and trying the controls by hand.
class UIGalleryScene {
public:
    static constexpr const char* Name = "ui-gallery";

    static void build(Scene& scene);
};
