#include "game/ui/UIScreenRegistry.h"

#include "game/ui/UIConfirm.h"
#include "game/ui/UICredits.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIGameContinue.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIIAPShop.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIMission.h"
#include "game/ui/UIOptions.h"
#include "game/ui/UIPause.h"
#include "game/ui/UIRateGame.h"
#include "game/ui/UIShop.h"
#include "game/ui/UITutorial.h"

namespace {

constexpr UIScreenRegistry::Build List[] = {
    &UIMainMenu::Build,
    // The shop floats over the shaft like the menu.
    &UIShop::Build,
    // Its coin packs: a full page that keeps the coin balance in view.
    &UIIAPShop::Build,
    &UIMission::Build,
    // After the menu, which holds the offers it builds, the shops and the missions: its coin
    // balance shows over them.
    &UIGame::Build,
    &UIOptions::Build,
    &UICredits::Build,
    &UIPause::Build,
    &UIGameContinue::Build,
    &UIGameOver::Build,
    &UITutorial::Build,
    // Over the game over, which asks for it.
    &UIRateGame::Build,
    &UIConfirm::Build,
    &UIInfo::Build,
};

}  // namespace

std::span<const UIScreenRegistry::Build> UIScreenRegistry::Screens()
{
    return List;
}
