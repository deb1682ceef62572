#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/state/CounterView.h"

class Text;

// A label that shows a saved number with "{0:n0}" and counts to its new value over a given time,
// on scaled time (the count stands still while the game is paused). A new count replaces the
// running one and starts from the number on screen, so quick changes never jump back.
// The label is the first Text on this object or below it; without one the count runs unseen.
class UIViewCounter : public Component, public CounterView {
public:
    void onCreate() override;
    void onBegin() override;
    void onDestroy() override;

    void CountToSavedValue(float duration) override;
    // The number on screen.
    int shownAmount() const { return _amount; }

protected:
    virtual int savedAmount() const = 0;

private:
    Routine Count(int target, float duration);
    void show(int amount);

    Text* _text = nullptr;
    RoutineHandle _animationRoutine;
    int _amount = 0;
};
