/*
 * Turns the arguments into settings, passes the game's share to static setters, and runs the host,
 * whose result becomes the exit code. Flags are bound to locals first and filled by the parse; the
 * setters follow it, and the host comes last so that it starts with everything in place.
 */
#include "CommandLine.h"

#include "engine/host/GameHost.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneCatalog.h"
#include "game/state/DeploymentSettings.h"
#include "game/ui/UIStyle.h"
#include "game/world/Autoplay.h"

int main(int argc, char** argv)
{
    CLI::App cli{"Slam Shaft"};
    HostOptions options;
    CommandLine::addHostOptions(cli, options);
    options.narrowestAspect = UIStyle::NarrowestAspect;
    options.widestAspect = UIStyle::WidestAspect;
    options.barColor = UIStyle::Background;
    options.minimumWindowWidth = UIStyle::MinimumWindowWidth;
    options.minimumWindowHeight = UIStyle::MinimumWindowHeight;
    std::string deploymentFile;  // empty: the assets' deployment.json
    cli.add_option("--deployment", deploymentFile, "Deployment settings file used instead of assets/deployment.json");
    bool autoplay = false;
    cli.add_flag("--autoplay", autoplay, "A simple built-in player jumps and slams (development tool)");
    GameScene::Switches switches;
    cli.add_flag("--joystick", switches.joystick,
                 "Show the on-screen joystick in any build (debug and QA builds show it)");
    cli.add_flag("--debug-overlays", switches.debugOverlays,
                 "Show the frame-rate and log overlays in any build (debug and QA builds show them; F3 toggles)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with exit code 0.
        const int code = cli.exit(e);
        // CLI11 has a different code for each kind of error; all nonzero ones become ExitUsage, so
        // a calling script has one value to test.
        return code == 0 ? 0 : GameHost::ExitUsage;
    }
    DeploymentSettings::usePath(deploymentFile);
    SceneCatalog::registerScenes();
    Autoplay::setEnabled(autoplay);
    GameScene::setSwitches(switches);
    // The options are moved out here, so nothing may read them afterwards.
    return GameHost(std::move(options)).run();
}
