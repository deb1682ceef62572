/*
 * Starts the program without the scene flag that the shared run fixture would add, so that the
 * loading scene is part of the run. The tests stop it after a chosen number of frames and read the
 * active scene from the dump, and sample a screenshot to see that the logo was drawn.
 */
#include "tests/engine/files/TempFolder.h"
#include "tests/game/flow/ReturningPlayer.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Json = nlohmann::json;

// The real program started as a player starts it: no --scene, so the loading scene comes first.
class LoadingFlowTest : public ::testing::Test {
protected:
    // The save goes into a subfolder, which keeps the dump and screenshots out of the program's
    // own data folder.
    LoadingFlowTest() { writeSaveRecord(data.path() + "/data", answeredRecord()); }

    Json run(const std::string& flags)
    {
        const std::string dump = data.file("state.json");
        const std::string command = std::string("SDL_VIDEODRIVER=dummy '") + SLAMSHAFT_BINARY + "' --headless --quiet --data-dir '" +
                                    data.path() + "/data' --dump-state '" + dump + "' " + flags;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(dump);
        // With exceptions off, a missing or broken dump gives a discarded value instead of
        // throwing.
        return Json::parse(in, nullptr, false);
    }

    // The colour at a point of a screenshot, as 0xRRGGBB.
    static unsigned pixel(const std::string& png, int x, int y)
    {
        // An unreadable image returns a value with its top byte set, which no real pixel can equal
        // after the mask below.
        SDL_Surface* image = IMG_Load(png.c_str());
        if (!image)
            return 0xFFFFFFFFu;
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(image);
        // The pitch is a row's length in bytes and may include padding, so the row is found in
        // bytes before the pixels are indexed as 32-bit values.
        const auto* row = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch;
        const unsigned value = reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFFu;
        SDL_FreeSurface(rgb);
        return value;
    }

    TempFolder data;
};

TEST_F(LoadingFlowTest, ANormalStartShowsTheLogoForAtLeastItsTimeThenTheMainMenu)
{
    const std::string logo = data.file("logo.png");
    // At 60 frames per second the screenshot is taken 2 s in and the run ends at 245 / 60 = 4.08
    // s.
    const Json loading = run("--frames 245 --screenshot 120:'" + logo + "'");
    EXPECT_EQ(loading["scene"]["active"], "Loading") << "4.08 s in, the logo still shows";
    EXPECT_FALSE(loading.contains("ui"));
    // The emblem's amber at its middle-left, the game's background colour around it.
    EXPECT_EQ(pixel(logo, 180, 300), 0xFFB020u);
    EXPECT_EQ(pixel(logo, 40, 40), 0x1B1F3Bu);

    // 300 frames are 5 s, so the change of scene must fall between the two runs' ends.
    const Json menu = run("--frames 300");
    EXPECT_EQ(menu["scene"]["active"], "Game");
    EXPECT_EQ(menu["ui"]["activeUI"], "MainMenu");
    EXPECT_EQ(menu["audio"]["device"], "openal");
}

TEST_F(LoadingFlowTest, SceneGameStartsStraightInTheGame)
{
    const Json state = run("--scene Game --frames 1");
    EXPECT_EQ(state["scene"]["active"], "Game");
}

}  // namespace
