#include "EngineFixture.h"

#include "engine/files/BackgroundFile.h"
#include "tests/engine/files/TempFolder.h"

namespace {

// A paused application may be ended without warning, and a scene load is a pause anyway: both
// return only once the files handed to the writer are on the disk. The text is large enough
// that a write still running would show.
TEST(BackgroundWritesTest, AnAppPauseAndASceneLoadWaitForTheWrites)
{
    const struct {
        const char* name;
        void (*act)(Engine& engine);
    } cases[] = {
        {"app pause", [](Engine& engine) { engine.appPaused(true); }},
        {"scene load", [](Engine& engine) { engine.loadScene("Next"); }},
    };
    Engine::registerScene("Next", [](Scene&) {});
    for (const auto& c : cases) {
        TempFolder folder;
        Engine engine;
        BackgroundFile file(FileSystem::path("GameData.dat"));
        const std::string big(16 << 20, 's');
        std::string buffer = big;
        file.write(buffer);
        c.act(engine);
        EXPECT_EQ(FileSystem::readAllText(file.path(), 32 << 20), big) << c.name;
    }
}

}  // namespace
