/*
 * Turns overlaps with objects tagged "Breakable" into side flags on the parent player, using its
 * own object's name to tell the side, so that name has to match the player's constants.
 */
#include "game/world/PlayerTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/world/PlayerController.h"

void PlayerTrigger::onBegin()
{
    _playerController = getComponentInParent<PlayerController>();
}

void PlayerTrigger::onOverlapBegin(Collider2D& collider)
{
    Report(collider, true);
}

void PlayerTrigger::onOverlapEnd(Collider2D& collider)
{
    Report(collider, false);
}

void PlayerTrigger::Report(Collider2D& collider, bool hasTouched)
{
    if (_playerController && collider.sceneObject().compareTag("Breakable"))
        _playerController->TriggerHasTouchedPlatform(sceneObject().name(), hasTouched);
}
