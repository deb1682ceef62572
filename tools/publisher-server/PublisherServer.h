#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// A stand-in for Venmark's house-ad and cross-promotion servers, on this machine's loopback
// address, for development and tests. It serves
//   GET /ad?d=…&p=u&size=320x50&type=0   a 320 x 50 banner page for a promoted game (or 204, 500,
//                                         or the page after a delay, by adAnswer)
//   GET /crosspromotion?pid=N            the promoted games as the game reads them (or a broken
//                                         answer, by promotionAnswer)
//   GET /icons/PID.png                   each game's icon, painted at start
// and logs one line per request, followed for /ad by the five fields of `d`, deciphered with the
// deployment's key and vector.
class PublisherServer {
public:
    enum class AdAnswer { Page, NoContent, NotModified, NotFound, ServerError, Slow };
    enum class PromotionAnswer {
        Games,         // the three promoted games
        Duplicates,    // ids 7, 3, 7, 5 (the first of each id counts)
        Empty,         // an empty list
        NoList,        // an object without the list
        WrongShape,    // the members with the wrong types ("Pid" as text)
        NotJson,       // text that is no JSON at all
        Many,          // 10,000 games: 1.1 MB, more than the game's HTTP client takes
        Huge,          // a 30 MB answer
        BadRedirects,  // store pages with spaces or quotes in them, or no web address at all
        RedirectLoop,  // a redirect to itself
        NotModified,   // status 304
        NotFound,      // status 404
        ServerError,   // status 500
    };
    enum class IconAnswer { Png, NotPicture };

    struct Options {
        std::string aesKey;       // the deployment's houseAds.aesKey
        std::string aesIvBase64;  // and houseAds.aesIvBase64
        AdAnswer adAnswer = AdAnswer::Page;
        std::chrono::milliseconds slowDelay{8000};
        PromotionAnswer promotionAnswer = PromotionAnswer::Games;
        IconAnswer iconAnswer = IconAnswer::Png;
    };
    using Logger = std::function<void(const std::string& line)>;

    // Lines go to the logger (by default standard output), one call per line, from the server's threads.
    explicit PublisherServer(Options options, Logger logger = {});
    ~PublisherServer();
    PublisherServer(const PublisherServer&) = delete;
    PublisherServer& operator=(const PublisherServer&) = delete;

    // Binds 127.0.0.1 at the port (0: a free one); the port, or 0 when it cannot bind.
    int bind(int port = 0);
    // "http://127.0.0.1:PORT", once bound: the host setting that points the game here.
    std::string baseUrl() const;
    // Serves until stop(), on the calling thread.
    void listen();
    // Serves on a thread of its own until stop() or destruction.
    void start();
    void stop();

private:
    void route();
    void answerAd(httplib::Response& res) const;
    void answerPromotion(const httplib::Request& req, httplib::Response& res) const;
    void answerIcon(const httplib::Request& req, httplib::Response& res) const;
    std::string bannerPage() const;
    std::string iconUrl(int pid) const;
    void logRequest(const httplib::Request& req, const httplib::Response& res);
    // The five fields of /ad's `d`, or why there are none.
    std::string describeData(const httplib::Request& req) const;

    Options _options;
    Logger _logger;
    std::mutex _logMutex;
    std::vector<std::pair<int, std::string>> _icons;  // PNG bytes by game id
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
};
