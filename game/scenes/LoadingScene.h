#pragma once

class Scene;

// Builds the scene the game starts in: the publisher's wordmark on the game's background colour,
// and the controller that loads the game scene behind it.
class LoadingScene {
public:
    static constexpr const char* Name = "Loading";
    static constexpr const char* LogoName = "Venmark Logo";

    static void build(Scene& scene);
};
