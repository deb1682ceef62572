/*
 * Applies coin, score and level changes to the saved record and redraws the matching counter from
 * it. The Add and Set methods change the record first, then call ShowCoin or ShowScore, which skip
 * a null label. Both build their text in the shared _scratch buffer, so each clears it before use.
 */
#include "game/world/RunLedger.h"

#include "engine/ui/Text.h"
#include "game/world/SavedRecord.h"

#include <algorithm>
#include <charconv>

void RunLedger::onCreate()
{
    if (!claimInstance())
        return;
    sceneObject().dontDestroyOnLoad();
    _scratch.reserve(32);
}

void RunLedger::onBegin()
{
    ShowCoin();
    ShowScore();
}

void RunLedger::appendGrouped(std::string& out, long number)
{
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    const char* first = digits;
    // The sign goes out before counting; otherwise -123456 would count seven characters and come
    // out as "-,123,456".
    if (*first == '-')
        out.push_back(*first++);
    const long count = end - first;
    for (long i = 0; i < count; ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 gets one at i = 1
        // and i = 4, giving 1,234,567.
        if (i > 0 && (count - i) % 3 == 0)
            out.push_back(',');
        out.push_back(first[i]);
    }
}

void RunLedger::AddCoin(int amount, float /*duration*/)
{
    SavedRecord::data().Coin += amount;
    SavedRecord::save();
    ShowCoin();
}

void RunLedger::AddScore(int amount, float /*duration*/)
{
    SavedRecord::data().Score += amount;
    ShowScore();
}

void RunLedger::SetScore(int amount, float /*duration*/)
{
    SavedRecord::data().Score = std::max(amount, 0);
    ShowScore();
}

void RunLedger::SetLevel(int level)
{
    SavedRecord::data().Level = std::max(level, 1);
}

void RunLedger::ShowCoin()
{
    if (!_coinText)
        return;
    _scratch.clear();
    appendGrouped(_scratch, SavedRecord::data().Coin);
    _coinText->setText(_scratch);
}

void RunLedger::ShowScore()
{
    if (!_scoreText)
        return;
    _scratch.clear();
    appendGrouped(_scratch, SavedRecord::data().Score);
    _scoreText->setText(_scratch);
}
