/*
 * Checks the process-wide Application settings and the facts about network, device and memory that
 * stand beside them. Functions that take their input as arguments, such as reachabilityOf() and
 * kilobyteField(), get fixed data with exact answers. Readings of the live host differ between
 * machines, so they are held to loose bounds or compared with a second route to the same fact.
 * Application state outlives a single test, which is why its tests share a fixture that resets it.
 */
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Reset on both sides: before, so that defaults hold whatever ran earlier, and after, so that
    // a changed platform or link setting does not leak into later tests.
    ApplicationTest() { Application::reset(); }
    ~ApplicationTest() override { Application::reset(); }
};

std::string machineId()
{
    std::ifstream in("/etc/machine-id");
    std::string id;
    in >> id;
    // Stays empty when the file is missing or blank, and the caller then skips its comparisons.
    // Reading with >> also leaves out the line end.
    return id;
}

TEST_F(ApplicationTest, ProductFacts)
{
    EXPECT_EQ(Application::productName(), "Slam Shaft");
    EXPECT_EQ(Application::companyName(), "Venmark");
    EXPECT_EQ(Application::version(), SLAMSHAFT_VERSION);
    EXPECT_FALSE(Application::deviceModel().empty());
}

// A high-DPI window twice the pixels of its units, the view a centred portrait area in it.
TEST_F(ApplicationTest, ScreenRectsComeBackInTheWindowsUnitsFromItsTopLeft)
{
    Application::Screen screen;
    screen.width = 1080;
    screen.height = 1440;
    screen.windowWidth = 1280;
    screen.windowHeight = 720;
    screen.view = {370.0f, 0.0f, 540.0f, 720.0f};
    Application::setScreen(screen);
    // One pixel is 540 / 1080 = 0.5 units and the view starts 370 units in, so the full screen
    // maps onto the view itself.
    EXPECT_EQ(Application::screenToWindow({0.0f, 0.0f, 1080.0f, 1440.0f}), Rect(370.0f, 0.0f, 540.0f, 720.0f));
    // Input y counts up from the bottom, output y down from the top. The rect's upper edge is at
    // 1240 + 100 = 1340, 100 pixels below 1440, so y = 50; x = 370 + 100 x 0.5 = 420.
    EXPECT_EQ(Application::screenToWindow({100.0f, 1240.0f, 200.0f, 100.0f}), Rect(420.0f, 50.0f, 100.0f, 50.0f));
}

TEST_F(ApplicationTest, PlatformProfilesParseByName)
{
    using P = Application::RuntimePlatform;
    EXPECT_EQ(Application::platform(), P::Android);
    for (P p : {P::Android, P::IPhonePlayer, P::Editor})
        EXPECT_EQ(Application::parsePlatform(Application::platformName(p)), p);
    EXPECT_EQ(Application::parsePlatform("ios"), P::IPhonePlayer);
    // Names must match exactly: platformName() gives Android a different spelling from this one,
    // as the loop above parses it back.
    EXPECT_FALSE(Application::parsePlatform("Android").has_value());
    EXPECT_FALSE(Application::parsePlatform("windows").has_value());
    Application::setPlatform(P::Editor);
    EXPECT_FALSE(Application::isMobilePlatform());
}

TEST_F(ApplicationTest, UniqueIdentifierIsStableAndHidesTheMachineId)
{
    const std::string id = Application::deviceUniqueIdentifier();
    EXPECT_EQ(id, DeviceFacts::uniqueIdentifier());
    EXPECT_EQ(id.size(), 64u);
    // Lower-case hex only; at 4 bits a digit the 64 digits hold 256 bits.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    const std::string raw = machineId();
    // Without a readable machine id there is nothing to compare with, but the identifier must
    // still have the form checked above.
    if (!raw.empty()) {
        EXPECT_EQ(id, DeviceFacts::identifierFor(raw));
        EXPECT_EQ(id.find(raw), std::string::npos);
    }
    // Different inputs must give different identifiers, which rules out a constant result.
    EXPECT_NE(DeviceFacts::identifierFor("a"), DeviceFacts::identifierFor("b"));
}

TEST_F(ApplicationTest, OfflineIsNeverReachable)
{
    Application::setOffline(true);
    EXPECT_EQ(Application::internetReachability(), Application::NetworkReachability::NotReachable);
    Application::setOffline(false);
    // Back online, the answer comes from the host again. Both sides ask about the same host, so
    // the test does not depend on a working network.
    EXPECT_EQ(Application::internetReachability(), NetworkFacts::reachability());
}

TEST_F(ApplicationTest, LinksAreRecordedAndOnlyOpenedWhenEnabled)
{
    Application::setLinksEnabled(false);
    Application::openURL("https://example.invalid/a");
    Application::openURL("");
    Application::openURL("mailto:someone@example.invalid?subject=Hi");
    // Three calls leave two entries, and the third call's link sits at index 1, so the second call
    // left no record.
    ASSERT_EQ(Application::openedLinks().size(), 2u);
    EXPECT_EQ(Application::openedLinks()[1], "mailto:someone@example.invalid?subject=Hi");
    Application::reset();
    EXPECT_TRUE(Application::openedLinks().empty());
}

TEST_F(ApplicationTest, VibrationWithoutDeviceIsCounted)
{
    Application::setHapticsEnabled(false);
    Application::vibrate();
    Application::vibrate();
    // The count follows the calls made, even with haptics switched off.
    EXPECT_EQ(Application::vibrationCount(), 2);
}

TEST_F(ApplicationTest, QuitReachesTheRunningEngine)
{
    Application::quit();  // no engine: nothing to do, no crash
    // Constructing an engine is enough for Application::quit() to find it; it is not passed in
    // anywhere.
    Engine engine;
    EXPECT_FALSE(engine.quitRequested());
    Application::quit();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(ApplicationTest, FrameRateSettings)
{
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Application::vSyncCount(), 1);
    Application::setTargetFrameRate(30);
    Application::setVSyncCount(-3);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // The -3 comes back as 0, so a negative count is clamped, neither stored nor ignored in favour
    // of the old 1.
    EXPECT_EQ(Application::vSyncCount(), 0);
}

TEST(NetworkFactsTest, ReachabilityFromInterfaces)
{
    using R = NetworkFacts::Reachability;
    using I = NetworkFacts::Interface;
    struct Case {
        std::vector<I> interfaces;
        R expected;
    };
    // The flags after the name are up, loopback and has an address. An interface counts only if it
    // is up, is not loopback and has an address. The flags of wwan0 and eth0 are the same, so the
    // name decides between carrier and local network, and local wins when both are present.
    const Case cases[] = {
        {{}, R::NotReachable},
        {{{"lo", true, true, true}}, R::NotReachable},
        {{{"lo", true, true, true}, {"eth0", false, false, true}}, R::NotReachable},   // down
        {{{"eth0", true, false, false}}, R::NotReachable},                              // no address
        {{{"lo", true, true, true}, {"eth0", true, false, true}}, R::ReachableViaLocalAreaNetwork},
        {{{"wwan0", true, false, true}}, R::ReachableViaCarrierDataNetwork},
        {{{"wwan0", true, false, true}, {"wlan0", true, false, true}}, R::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkFacts::reachabilityOf(c.interfaces), c.expected) << c.interfaces.size();
    // This machine has at least its loopback interface.
    bool loopback = false;
    for (const I& i : NetworkFacts::interfaces())
        loopback = loopback || i.loopback;
    EXPECT_TRUE(loopback);
}

TEST(NetworkFactsTest, HostAddressesAreUniqueAndTyped)
{
    const auto addresses = NetworkFacts::hostAddresses();
    for (size_t i = 0; i < addresses.size(); ++i) {
        // Written IPv6 addresses contain a colon and IPv4 ones do not, so the text itself tells
        // which family to expect.
        const bool v6 = addresses[i].address.find(':') != std::string::npos;
        EXPECT_EQ(addresses[i].family == NetworkFacts::AddressFamily::InterNetworkV6, v6) << addresses[i].address;
        // Starting at i + 1 compares each pair once and never an address with itself. An empty
        // list passes.
        for (size_t j = i + 1; j < addresses.size(); ++j)
            EXPECT_NE(addresses[i].address, addresses[j].address);
    }
}

TEST(DeviceFactsTest, KilobyteFieldsOfProcFiles)
{
    const char* text = "MemTotal:       16318412 kB\nMemFree:         1234 kB\nVmRSS:\t  2048 kB\nBroken: x kB\n";
    // A kB in these files is 1024 bytes. The ull suffix keeps the product in 64 bits, as it would
    // not fit in 32.
    EXPECT_EQ(DeviceFacts::kilobyteField(text, "MemTotal"), 16318412ull * 1024);
    EXPECT_EQ(DeviceFacts::kilobyteField(text, "VmRSS"), 2048ull * 1024);
    EXPECT_FALSE(DeviceFacts::kilobyteField(text, "Mem").has_value());  // a prefix is not the key
    EXPECT_FALSE(DeviceFacts::kilobyteField(text, "Broken").has_value());
    EXPECT_FALSE(DeviceFacts::kilobyteField("", "VmRSS").has_value());

    const auto memory = DeviceFacts::memory();
    EXPECT_GT(memory.residentBytes, 0u);
    // One process must hold less memory than the whole system has, which catches mixed-up fields
    // or a missing unit conversion.
    EXPECT_GT(memory.systemBytes, memory.residentBytes);
    // allocatedBytes comes from the C library's allocator; a sanitizer's own allocator reports 0.
    EXPECT_GE(memory.reservedBytes, memory.allocatedBytes);
    EXPECT_GE(DeviceFacts::processorCount(), 1);
    EXPECT_FALSE(DeviceFacts::operatingSystem().empty());
}

}  // namespace
