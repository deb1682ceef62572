#pragma once

#include <span>

class UIScreen;
class UIScreenBuilder;

// Every screen of the game, in drawing order: the full screens first, the pop-ups over them, the
// dialogs on top. A screen is its own class with a Build that makes its objects under the UI
// canvas, binds its buttons and returns its component; the scene builds the screens listed here
// and hands each to the UI controller under its type. Adding a screen is its files plus one line
// in the list.
class UIScreenRegistry {
public:
    using Build = UIScreen& (*)(UIScreenBuilder& builder);

    static std::span<const Build> Screens();
};
