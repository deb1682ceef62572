#include "game/ui/UICredits.h"

#include "engine/platform/Application.h"
#include "game/state/DeploymentSettings.h"

namespace {

// A build without the address set opens nothing rather than an empty link.
void open(const std::string& url)
{
    if (!url.empty())
        Application::openURL(url);
}

}  // namespace

void UICredits::VenmarkGames()
{
    const DeploymentSettings& settings = DeploymentSettings::current();
    if (Application::platform() == Application::RuntimePlatform::IPhonePlayer)
        open(settings.iosDeveloperPageUrl());
    else
        open(settings.androidDeveloperPageUrl());
}

void UICredits::VenmarkGamesFacebook()
{
    open(DeploymentSettings::current().socialPageUrl());
}
