/*
 * Checks that a listener cannot disturb the log: one that throws is reported as a line of its own,
 * and one that logs is not called again for that message. Listeners and recent lines are static
 * state, so the fixture resets the log before and after each test.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
protected:
    LogTest() { Log::reset(); }
    ~LogTest() override { Log::reset(); }
};

TEST_F(LogTest, AListenerThatThrowsLeavesTheOthersAndLaterMessagesReached)
{
    std::vector<std::string> heard;
    // Added first, so an exception that escaped would keep the second listener from hearing the
    // message.
    Log::addListener([](Log::LogType, const std::string&, const std::string&) { throw std::runtime_error("listener"); });
    Log::addListener([&](Log::LogType type, const std::string& message, const std::string&) {
        heard.push_back(std::string(Log::typeName(type)) + " " + message);
    });
    EXPECT_NO_THROW(Log::error("first"));
    EXPECT_NO_THROW(Log::warning("second"));
    EXPECT_EQ(heard, (std::vector<std::string>{"Error first", "Warning second"}));
    EXPECT_EQ(Log::recentLines().back(), "Exception: a log listener failed");
}

TEST_F(LogTest, AListenerThatLogsIsNotCalledForItsOwnMessage)
{
    int calls = 0;
    Log::addListener([&](Log::LogType, const std::string&, const std::string&) {
        ++calls;
        Log::info("from the listener");
    });
    Log::info("outside");
    EXPECT_EQ(calls, 1);
    // The nested message is still recorded; it just reaches no listener.
    ASSERT_EQ(Log::recentLines().size(), 2u);
    EXPECT_EQ(Log::recentLines().back(), "Log: from the listener");
}

}  // namespace
