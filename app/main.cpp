#include "CommandLine.h"

#include "engine/host/GameHost.h"
#include "game/scenes/SceneCatalog.h"
#include "game/world/Autoplay.h"

int main(int argc, char** argv)
{
    CLI::App cli{"Slam Shaft"};
    HostOptions options;
    CommandLine::addHostOptions(cli, options);
    bool autoplay = false;
    cli.add_flag("--autoplay", autoplay, "A simple built-in player jumps and slams (development tool)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with exit code 0.
        const int code = cli.exit(e);
        return code == 0 ? 0 : GameHost::ExitUsage;
    }
    SceneCatalog::registerScenes();
    Autoplay::setEnabled(autoplay);
    return GameHost(std::move(options)).run();
}
