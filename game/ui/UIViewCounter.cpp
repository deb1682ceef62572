#include "game/ui/UIViewCounter.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/state/GameController.h"

void UIViewCounter::onCreate()
{
    _text = getComponentInChildren<Text>(true);
}

void UIViewCounter::onBegin()
{
    show(savedAmount());
}

void UIViewCounter::onDestroy()
{
    // The game controller outlives the screens; it must not call a counter that is gone.
    if (GameController::Instance)
        GameController::Instance->ReleaseCounterView(*this);
}

void UIViewCounter::CountToSavedValue(float duration)
{
    stopRoutine(_animationRoutine);
    const int target = savedAmount();
    _animationRoutine = startRoutine(Count(target, duration));
    // An inactive counter runs no routine; it shows the value at once instead.
    if (!_animationRoutine.valid())
        show(target);
}

Routine UIViewCounter::Count(int target, float duration)
{
    const double start = _amount;
    const double span = target - start;
    for (float timer = 0.0f; timer < duration; timer += Time::deltaTime()) {
        // Always between start and target, so inside the int range; the cast truncates toward zero.
        show(static_cast<int>(start + span * (timer / duration)));
        co_await NextFrame{};
    }
    show(target);
}

void UIViewCounter::show(int amount)
{
    _amount = amount;
    if (_text)
        _text->setText(GameController::NumberToStringCommaNumber(amount));
}
