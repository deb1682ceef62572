#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

#include <string>

class Text;

// Coins, score and level of the save record, changed through one place with the rules of the game
// controller: a coin change is saved at once, the score never falls below 0 and is not saved here,
// the level is at least 1. Every change refreshes the HUD counter it concerns. The game controller
// takes these operations over when it exists; the call sites already have its shape.
class RunLedger : public Component, public Singleton<RunLedger> {
public:
    RunLedger(Text* coinText, Text* scoreText) : _coinText(coinText), _scoreText(scoreText) {}

    void AddCoin(int amount, float duration);
    void AddScore(int amount, float duration);
    void SetScore(int amount, float duration);
    void SetLevel(int level);

    // "{0:n0}": digit groups of three separated by commas, no decimals.
    static void appendGrouped(std::string& out, long number);

    void onCreate() override;
    void onBegin() override;

private:
    void ShowCoin();
    void ShowScore();

    Text* _coinText;
    Text* _scoreText;
    std::string _scratch;
};
