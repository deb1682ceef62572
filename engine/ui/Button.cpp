/*
 * Sends pointer and code clicks through one interactable check before invoking onClick.
 */
#include "engine/ui/Button.h"

void Button::click()
{
    if (isInteractable())
        _onClick.invoke();
}

void Button::onPointerClick(const PointerEvent&)
{
    click();
}

void Button::pressed(const PointerEvent& event)
{
    _onPress.invoke(event.position);
}
