/*
 * Runs a small HTTP server on the loopback address whose three routes give either a normal answer
 * or a faulty one chosen in the options. The constructor paints the icons and registers the
 * routes, bind() settles the port that the icon URLs contain, and listen() or start() then serves.
 * Options and icons don't change after construction, so the handlers read them from the server's
 * threads without a lock. Once a handler has filled in its response, logRequest() reports it, and
 * only there is a mutex needed.
 */
#include "tools/publisher-server/PublisherServer.h"

#include "tools/publisher-server/DeviceDescription.h"
#include "tools/publisher-server/IconPainter.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

// One row of Games. The pid is both the id in the promotion list and the number in the icon's URL.
// The order of the rows matters too: the banner shows the first, and DuplicateIds and BadRedirects
// refer to rows by index.
struct PromotedGame {
    int pid;
    const char* name;
    const char* tagline;
    const char* storeUrl;
    Color background;
    Color foreground;
    IconPainter::Emblem emblem;
};

// Venmark's other games, made up for development.
const PromotedGame Games[] = {
    {3001, "Tower Tumble", "Stack to the clouds!",
     "https://play.example.com/store/apps/details?id=com.venmark.towertumble&utm_campaign=slamshaft",
     Color::fromBytes(0x1d, 0x35, 0x57), Color::fromBytes(0xff, 0xc8, 0x00), IconPainter::Emblem::Tower},
    {3002, "Orbit Hopper", "Hop from moon to moon",
     "https://play.example.com/store/apps/details?id=com.venmark.orbithopper&utm_campaign=slamshaft",
     Color::fromBytes(0x3a, 0x0c, 0xa3), Color::fromBytes(0x4c, 0xc9, 0xf0), IconPainter::Emblem::Orbit},
    {3003, "Crate Crusher", "Smash every crate",
     "https://play.example.com/store/apps/details?id=com.venmark.cratecrusher&utm_campaign=slamshaft",
     Color::fromBytes(0x6a, 0x99, 0x4e), Color::fromBytes(0xf2, 0xe8, 0xcf), IconPainter::Emblem::Crate},
};

// The bad-redirects answer's store pages, one for each game.
const char* const BadRedirects[] = {
    "https://play.example.com/store/apps/details?id=com.venmark.tower tumble",
    "https://play.example.com/store/apps/details?id=\"orbit\"",
    "javascript:alert('crate')",
};

// The duplicates answer: ids 7, 3, 7, 5, each with the pictures and store page of one of the games.
constexpr std::pair<int, int> DuplicateIds[] = {{7, 0}, {3, 1}, {7, 2}, {5, 2}};

std::string hex(Color c)
{
    // Exactly enough for "#", six digits and the terminating zero: the bytes 0x1d, 0x35 and 0x57
    // give "#1d3557".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b));
    return text;
}

nlohmann::ordered_json entry(int pid, const std::string& imageUrl, const std::string& redirectUrl)
{
    // A braced list of pairs that each start with a string becomes a JSON object, not an array;
    // ordered_json keeps the members in this order.
    return {{"Pid", pid}, {"ImageURL", imageUrl}, {"RedirectURL", redirectUrl}};
}

nlohmann::ordered_json listOf(nlohmann::ordered_json games)
{
    return {{"CrossPromotionGameDataList", std::move(games)}};
}

}  // namespace

// Everything the handlers need is ready before route() registers them. An icon that could not be
// painted is stored with empty bytes, which answerIcon() treats as absent.
PublisherServer::PublisherServer(Options options, Logger logger)
    : _options(std::move(options)), _logger(std::move(logger)), _server(std::make_unique<httplib::Server>())
{
    if (!_logger)
        _logger = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
    for (const PromotedGame& game : Games)
        _icons.emplace_back(game.pid, IconPainter::paint(game.background, game.foreground, game.emblem));
    route();
}

// The serving thread uses this object, and destroying a std::thread that is still joinable ends
// the program, so it is joined before the members go.
PublisherServer::~PublisherServer()
{
    stop();
}

int PublisherServer::bind(int port)
{
    // The library reports a failed search for a free port as -1, which the next line turns into 0,
    // the same result as for a given port that is taken.
    _port = port == 0 ? _server->bind_to_any_port("127.0.0.1") : (_server->bind_to_port("127.0.0.1", port) ? port : 0);
    return std::max(_port, 0);
}

std::string PublisherServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(_port);
}

void PublisherServer::listen()
{
    _server->listen_after_bind();
}

// Needs a bind() that succeeded, since otherwise the wait below has no running server to see, and
// a stop() before it is called again, since assigning to a joinable thread ends the program.
void PublisherServer::start()
{
    _thread = std::thread([this] { listen(); });
    // Until its loop runs, the server would not notice a stop.
    while (!_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void PublisherServer::stop()
{
    _server->stop();
    // After a plain listen() there is no thread of our own to join; the caller's listen() returns
    // instead.
    if (_thread.joinable())
        _thread.join();
}

void PublisherServer::route()
{
    // One request per connection: a stop never waits for an idle client to hang up.
    _server->set_keep_alive_max_count(1);
    _server->Get("/ad", [this](const httplib::Request&, httplib::Response& res) { answerAd(res); });
    _server->Get("/crosspromotion",
                 [this](const httplib::Request& req, httplib::Response& res) { answerPromotion(req, res); });
    _server->Get(R"(/icons/(\d+)\.png)",
                 [this](const httplib::Request& req, httplib::Response& res) { answerIcon(req, res); });
    // Logged before the answer is sent rather than after (as a logger would be): whoever has the
    // answer can read its lines.
    _server->set_post_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { logRequest(req, res); });
}

// The request isn't passed in: its parameters don't affect the answer, so a `d` that can't be read
// still gets the page and shows up only in the log.
void PublisherServer::answerAd(httplib::Response& res) const
{
    switch (_options.adAnswer) {
    case AdAnswer::NoContent:
        res.status = 204;
        return;
    case AdAnswer::NotModified:
        res.status = 304;
        return;
    case AdAnswer::NotFound:
        res.status = 404;
        return;
    case AdAnswer::ServerError:
        res.status = 500;
        res.set_content("The ad server is out of order.", "text/plain");
        return;
    case AdAnswer::Slow:
        // Holds up only the thread serving this request, then goes on to the same page as
        // AdAnswer::Page. The log line also waits, as it is written after the handler.
        std::this_thread::sleep_for(_options.slowDelay);
        break;
    case AdAnswer::Page:
        break;
    }
    res.set_content(bannerPage(), "text/html; charset=utf-8");
}

// Fills the first game into a fixed page. The picture's address is absolute and contains the port,
// so the page is right only after bind().
std::string PublisherServer::bannerPage() const
{
    const PromotedGame& game = Games[0];
    return R"(<!DOCTYPE html><html><head><meta charset="utf-8"><style>
body { margin: 0; background: )" +
        hex(game.background) + R"(; color: white; font-family: sans-serif; }
img { float: left; margin: 5px; width: 40px; height: 40px; }
.name { font-size: 16px; font-weight: bold; padding-top: 6px; }
.tagline { font-size: 13px; }
.play { position: absolute; right: 8px; top: 12px; padding: 4px 8px; border-radius: 6px; font-size: 13px;
        background: #e63946; color: white; text-decoration: none; }
</style></head><body><img src=")" +
        iconUrl(game.pid) + R"(" alt=""><div class="name">)" + game.name + R"(</div><div class="tagline">)" +
        game.tagline + R"(</div><a class="play" href=")" + game.storeUrl + R"(">PLAY FREE</a></body></html>)";
}

std::string PublisherServer::iconUrl(int pid) const
{
    return baseUrl() + "/icons/" + std::to_string(pid) + ".png";
}

void PublisherServer::answerPromotion(const httplib::Request& req, httplib::Response& res) const
{
    // Checked before the chosen answer, so a request without pid gets 400 even when another fault
    // is selected. The value itself isn't used.
    if (!req.has_param("pid")) {
        res.status = 400;
        res.set_content("pid is missing", "text/plain");
        return;
    }
    // An explicit array, because a default JSON value is null and PromotionAnswer::Empty would
    // then send null instead of [].
    nlohmann::ordered_json games = nlohmann::ordered_json::array();
    switch (_options.promotionAnswer) {
    case PromotionAnswer::Games:
        for (const PromotedGame& game : Games)
            games.push_back(entry(game.pid, iconUrl(game.pid), game.storeUrl));
        break;
    case PromotionAnswer::Duplicates:
        // Icons exist only under the games' own pids, so the URL uses the row's pid and not the
        // listed id. The two entries for id 7 point to rows 0 and 2, so a reader can tell which
        // one was kept.
        for (const auto& [pid, game] : DuplicateIds)
            games.push_back(entry(pid, iconUrl(Games[game].pid), Games[game].storeUrl));
        break;
    case PromotionAnswer::Many:
        // The ids and store pages all differ, while the picture is shared because there is no icon
        // for these ids.
        for (int pid = 1; pid <= 10000; ++pid)
            games.push_back(entry(pid, iconUrl(Games[0].pid), "https://play.example.com/" + std::to_string(pid)));
        break;
    case PromotionAnswer::BadRedirects:
        for (std::size_t i = 0; i < std::size(BadRedirects); ++i)
            games.push_back(entry(Games[i].pid, iconUrl(Games[i].pid), BadRedirects[i]));
        break;
    case PromotionAnswer::Huge:
        // Leading spaces are allowed in JSON, so the 31,457,280 of them leave a valid empty object
        // and size is the only unusual thing about it.
        res.set_content(std::string(30 << 20, ' ') + "{}", "application/json");
        return;
    case PromotionAnswer::RedirectLoop:
        // The target includes the query, so the repeated request still has its pid and is
        // redirected again rather than answered with 400.
        res.set_redirect(req.target);
        return;
    case PromotionAnswer::NotModified:
        res.status = 304;
        return;
    case PromotionAnswer::NotFound:
        res.status = 404;
        return;
    case PromotionAnswer::Empty:
        break;
    case PromotionAnswer::NoList:
        res.set_content(R"({"Games": []})", "application/json");
        return;
    case PromotionAnswer::WrongShape:
        res.set_content(R"({"CrossPromotionGameDataList": [{"Pid": "3001", "ImageURL": 5, "RedirectURL": null}]})",
                        "application/json");
        return;
    case PromotionAnswer::NotJson:
        res.set_content("<html>Service unavailable</html>", "application/json");
        return;
    case PromotionAnswer::ServerError:
        res.status = 500;
        return;
    }
    res.set_content(listOf(std::move(games)).dump(), "application/json");
}

void PublisherServer::answerIcon(const httplib::Request& req, httplib::Response& res) const
{
    // Comes before the lookup, so even an unknown pid gets this answer. The type still says PNG,
    // so only the bytes show that it is no picture.
    if (_options.iconAnswer == IconAnswer::NotPicture) {
        res.set_content("<html>not a picture</html>", "image/png");
        return;
    }
    // Group 1 of the route's pattern holds just the digits: "/icons/3002.png" gives 3002.
    const int pid = std::stoi(req.matches[1].str());
    for (const auto& [id, png] : _icons)
        if (id == pid && !png.empty()) {
            res.set_content(png, "image/png");
            return;
        }
    res.status = 404;
}

// Called from the server's threads. The lines, including the deciphering for /ad, are prepared
// before the lock is taken, so one request's work doesn't hold up another's logging.
void PublisherServer::logRequest(const httplib::Request& req, const httplib::Response& res)
{
    std::vector<std::string> lines{req.method + " " + req.target + " -> " + std::to_string(res.status)};
    if (req.path == "/ad")
        lines.push_back("  d: " + describeData(req));
    // A request's lines stay together when requests overlap.
    const std::lock_guard<std::mutex> lock(_logMutex);
    for (const std::string& line : lines)
        _logger(line);
}

// Failures come back as text for the log instead of changing the response, and an absent parameter
// is told apart from one that can't be read.
std::string PublisherServer::describeData(const httplib::Request& req) const
{
    if (!req.has_param("d"))
        return "missing";
    std::string error;
    const auto fields =
        DeviceDescription::decrypt(req.get_param_value("d"), _options.aesKey, _options.aesIvBase64, error);
    return fields ? DeviceDescription::describe(*fields) : "cannot be read: " + error;
}
