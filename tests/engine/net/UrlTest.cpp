/*
 * Checks, without any network, how text is split, judged and rebuilt as web addresses. Most tests
 * run over a table of inputs and stream the input into the failure message, so a failing row names
 * itself. Being well formed, being fetchable and being a web link are separate questions, and one
 * address can get different answers.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlTest, ParsesAbsoluteWebAddresses)
{
    const std::optional<Url::Parts> parts = Url::parse("HTTPS://Ads.Example.com:8443/ad?d=x#top");
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->scheme, "https");
    EXPECT_EQ(parts->host, "ads.example.com");
    EXPECT_EQ(parts->port, 8443);
    EXPECT_EQ(parts->path, "/ad?d=x#top");

    // An IPv6 host keeps its brackets, which set its colons apart from the one before the port.
    // The path starts at the question mark, and no slash is added.
    const std::optional<Url::Parts> v6 = Url::parse("http://[::1]:80?x");
    ASSERT_TRUE(v6.has_value());
    EXPECT_EQ(v6->host, "[::1]");
    EXPECT_EQ(v6->port, 80);
    EXPECT_EQ(v6->path, "?x");
}

TEST(UrlTest, RefusesWhatIsNoPlainWebAddress)
{
    for (const char* url : {"",
                            "example.com",
                            "ftp://example.com/",
                            "file:///etc/passwd",
                            "javascript:alert(1)",
                            "mailto:a@b.c",
                            "https://",
                            "https://:80/",
                            "https://a b.com/",
                            "https://example.com/a b",
                            "https://example.com/\"x\"",
                            "https://example.com/'x'",
                            "https://example.com/<x>",
                            "https://example.com\\x",
                            "https://ex\tample.com",
                            "https://example.com:0/",
                            "https://example.com:65536/",
                            "https://example.com:8o/",
                            "https://user@example.com/",
                            "http://127.0.0.1@evil.example/",
                            "https://-example.com/",
                            "https://[zz]/",
                            "https://exa$mple.com/"})
        EXPECT_FALSE(Url::parse(url).has_value()) << url;
}

TEST(UrlTest, FetchesHttpsEverywhereAndHttpOnlyOnThisMachine)
{
    const struct {
        const char* url;
        bool fetchable;
    } cases[] = {
        {"https://ads.example.com/ad", true},
        {"https://127.0.0.1:8443/", true},
        {"http://127.0.0.1:8123/ad", true},
        {"http://127.1.2.3/", true},
        {"http://localhost:9000/", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:9000/", true},
        {"http://ads.example.com/ad", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://128.0.0.1/", false},
        {"http://10.0.0.1/", false},
        {"http://127.0.0/", false},
        {"http://127.0.0.256/", false},
        {"ftp://127.0.0.1/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Url::isFetchable(c.url), c.fetchable) << c.url;
}

TEST(UrlTest, HostSettingsBecomeAddressBases)
{
    // A setting without a scheme gets https. A lone trailing slash is dropped, but a real path
    // such as /ad is refused, and so is http to another machine.
    const struct {
        const char* setting;
        std::optional<std::string> base;
    } cases[] = {
        {"ads.venmark.example.com", "https://ads.venmark.example.com"},
        {"ads.venmark.example.com:8443", "https://ads.venmark.example.com:8443"},
        {"https://ads.venmark.example.com/", "https://ads.venmark.example.com"},
        {"http://127.0.0.1:8123", "http://127.0.0.1:8123"},
        {"http://localhost:8123/", "http://localhost:8123"},
        {"http://ads.venmark.example.com", std::nullopt},
        {"ads.venmark.example.com/ad", std::nullopt},
        {"ads.venmark.example.com:http", std::nullopt},
        {"", std::nullopt},
        {"ads venmark", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Url::baseOfHost(c.setting), c.base) << c.setting;
}

TEST(UrlTest, QueryValuesEscapeTheWayTheAdServerReadsThem)
{
    // A space becomes a plus, so a literal plus has to become %2b to stay distinct. The hex digits
    // are lower case.
    EXPECT_EQ(Url::escapeQueryValue("ab+/cd=="), "ab%2b%2fcd%3d%3d");
    EXPECT_EQ(Url::escapeQueryValue("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(Url::escapeQueryValue("a b&c?d#e"), "a+b%26c%3fd%23e");
    EXPECT_EQ(Url::escapeQueryValue("\xc3\xa9\n%"), "%c3%a9%0a%25");
    EXPECT_EQ(Url::escapeQueryValue(""), "");
}

TEST(UrlTest, ResolvesPageReferences)
{
    // Relative names start from /banners/today/. Two steps up reach the root, so ../../up.png
    // gives /up.png, and further steps stay there. A new query drops the old fragment too, while a
    // new fragment keeps the query. A javascript reference comes back unchanged, so resolving is
    // no check of the scheme.
    const std::string base = "https://ads.example.com/banners/today/page.html?x=1#top";
    const struct {
        const char* reference;
        const char* resolved;
    } cases[] = {
        {"https://store.example.com/app", "https://store.example.com/app"},
        {"//cdn.example.com/a.png", "https://cdn.example.com/a.png"},
        {"/icons/a.png", "https://ads.example.com/icons/a.png"},
        {"a.png", "https://ads.example.com/banners/today/a.png"},
        {"./a.png?s=2", "https://ads.example.com/banners/today/a.png?s=2"},
        {"../../up.png", "https://ads.example.com/up.png"},
        {"../../../../above.png", "https://ads.example.com/above.png"},
        {"?y=2", "https://ads.example.com/banners/today/page.html?y=2"},
        {"#bottom", "https://ads.example.com/banners/today/page.html?x=1#bottom"},
        {"", "https://ads.example.com/banners/today/page.html?x=1#top"},
        {"javascript:alert(1)", "javascript:alert(1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Url::resolve(base, c.reference), c.resolved) << c.reference;
    EXPECT_EQ(Url::resolve("http://127.0.0.1:8123", "icon.png"), "http://127.0.0.1:8123/icon.png");
    EXPECT_EQ(Url::resolve("not an address", "a.png"), "");
}

TEST(UrlTest, WebLinksAreWellFormedHttpAddressesOnly)
{
    // Unlike fetching, a link may use plain http to a host other than this machine.
    EXPECT_TRUE(Url::isWebLink("https://play.example.com/store/apps/details?id=com.venmark.tower&utm_campaign=x"));
    EXPECT_TRUE(Url::isWebLink("http://example.com/"));
    for (const char* link : {"market://details?id=x", "javascript:alert(1)", "https://example.com/a b",
                             "https://example.com/\"onclick", "file:///etc/passwd", "intent://x"})
        EXPECT_FALSE(Url::isWebLink(link)) << link;
}

}  // namespace
