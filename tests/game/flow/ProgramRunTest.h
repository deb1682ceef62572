#pragma once

#include "tests/engine/files/TempFolder.h"
#include "tests/game/flow/ReturningPlayer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// Runs the real program headless on a script in a fresh data folder, as a person would from the
// command line, and reads back its state dump and the lines of a trace. Unless the flags name a
// scene, it starts straight in the game, past the logo. The folder starts as a returning player's
// (ReturningPlayer.h); a test of the first launch empties it first (firstLaunch).
class ProgramRunTest : public ::testing::Test {
protected:
    using Json = nlohmann::json;

    ProgramRunTest() { writeSave(answered()); }

    static SaveGameData answered() { return answeredRecord(); }
    void writeSave(SaveGameData record) { writeSaveRecord(data.path(), std::move(record)); }
    // The data folder of a first launch: nothing in it.
    void firstLaunch() { std::remove(data.file("GameData.dat").c_str()); }

    // Script lines for the age form: a month picked from the dropdown's list; a field typed into
    // and left with Return; the whole form answered for a birthday in that year, and submitted.
    static std::string pickMonth(const std::string& name)
    {
        return "tap AgeMonth\nwait 10\ntap AgeMonth" + name + "\nwait 5\n";
    }
    static std::string fillField(const std::string& name, const std::string& text)
    {
        return "tap " + name + "\nwait 2\ntype " + text + "\nwait 2\nkey Return\nwait 3\n";
    }
    static std::string answerAgeForm(const std::string& year)
    {
        return "wait 5\n" + pickMonth("June") + fillField("AgeDay", "15") + fillField("AgeYear", year) +
               "tap AgeSubmit\nwait 30\n";
    }

    // Runs it and returns the state it dumped; a run that fails is a test failure.
    Json run(const std::string& script, int frames, const std::string& flags = "")
    {
        EXPECT_EQ(exitCode(script, frames, flags), 0) << script << "\nflags: " << flags;
        return dump();
    }
    // Runs it and returns its exit code (-1 when it did not end by itself).
    int exitCode(const std::string& script, int frames, const std::string& flags = "")
    {
        const std::string scriptFile = data.file("script.txt");
        std::ofstream(scriptFile) << script;
        const std::string scene = flags.find("--scene") == std::string::npos ? " --scene Game" : "";
        const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + SLAMSHAFT_BINARY +
                                    "' --headless --quiet" + scene + " --frames " + std::to_string(frames) +
                                    " --data-dir '" + data.path() + "' --script '" + scriptFile + "' --dump-state '" +
                                    dumpFile() + "' " + flags;
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Json dump() const
    {
        std::ifstream in(dumpFile());
        return Json::parse(in, nullptr, false);
    }
    // The flag that traces these keys, and what the run wrote: one entry per frame.
    std::string traceFlag(const std::string& keys) const { return "--trace '" + keys + ":" + traceFile() + "'"; }
    std::vector<Json> trace() const
    {
        std::vector<Json> frames;
        std::ifstream in(traceFile());
        for (std::string line; std::getline(in, line);)
            frames.push_back(Json::parse(line, nullptr, false));
        return frames;
    }

    // A script for a second hand beside the autoplay, jabbing the jump key every fourth frame from
    // frame `from` until `to`: it spoils most of the autoplay's slams, so a run ends in a game over
    // within a minute. The script's next action comes on the frame `from` plus a multiple of four
    // at or after `to`, as jabbedUntil gives it.
    static std::string jabbingTheJumpKey(int from, int to)
    {
        std::string script = "wait " + std::to_string(from - 1) + "\n";
        for (int frame = from; frame < to; frame += 4)
            script += "key LeftControl\nwait 3\n";
        return script;
    }
    static int jabbedUntil(int from, int to) { return to <= from ? from : from + (to - from + 3) / 4 * 4; }

    // The flag of a deployment file: the shipped one with these changes merged in (a JSON merge
    // patch: {"adNetwork": {"fill": 0}} leaves everything else as it ships).
    std::string deploymentFlag(const Json& changes)
    {
        std::ifstream in(std::string(SLAMSHAFT_SOURCE_DIR) + "/assets/deployment.json");
        Json deployment = Json::parse(in, nullptr, false);
        deployment.merge_patch(changes);
        const std::string file = data.file("deployment-" + std::to_string(++_deployments) + ".json");
        std::ofstream(file) << deployment.dump(2);
        return "--deployment '" + file + "'";
    }
    // A game whose ads never fill: on a phone profile no continue is offered and no interstitial
    // shows, for the tests whose runs end in a game over that is not about the ads.
    std::string noAdsFlag() { return deploymentFlag({{"adNetwork", {{"fill", 0}}}}); }

    TempFolder data;

private:
    int _deployments = 0;
    std::string dumpFile() const { return data.file("state.json"); }
    std::string traceFile() const { return data.file("trace.jsonl"); }
};
