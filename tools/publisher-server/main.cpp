// The local publisher server: house ads and cross-promotion for a game run on this machine.
//
//   publisher-server --deployment assets/deployment.json --write-deployment build/publisher.json
//   slamshaft --deployment build/publisher.json
#include "engine/files/FileSystem.h"
#include "tools/publisher-server/PublisherServer.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>

namespace {

// 1,048,576 bytes, the limit passed when the deployment file is read.
constexpr std::size_t MaxDeploymentBytes = 1 << 20;

// The deployment file with both hosts pointing at this server.
bool writeDeployment(const nlohmann::ordered_json& deployment, const std::string& baseUrl, const std::string& path)
{
    // Works on a copy so that the caller's settings stay as read. Indexing creates a section that
    // is absent, so both hosts are written even if the deployment lacks them; other settings keep
    // their values and order.
    nlohmann::ordered_json copy = deployment;
    copy["houseAds"]["host"] = baseUrl;
    copy["crossPromotion"]["host"] = baseUrl;
    return FileSystem::writeAllText(path, copy.dump(2) + "\n");
}

}  // namespace

// The order of the steps matters: the options must be complete before the server copies them, and
// the port must be bound before its address can be written or printed. Each failure before serving
// returns 1 with a message on stderr.
int main(int argc, char** argv)
{
    CLI::App cli{"Slam Shaft's local publisher server: house ads and cross-promotion on 127.0.0.1"};
    int port = 0;
    std::string deploymentPath = std::string(SLAMSHAFT_ASSETS_DIR) + "/deployment.json";
    std::string writePath;
    // Kept in seconds for the command line and converted to the options' milliseconds after
    // parsing.
    double slowSeconds = 8.0;
    PublisherServer::Options options;
    cli.add_option("--port", port, "Port to listen on (0, the default: a free one)")->check(CLI::Range(0, 65535));
    // The check applies to a path given on the command line; a default file that is absent is
    // caught when it is read below.
    cli.add_option("--deployment", deploymentPath, "Deployment settings with the feed's key and vector")
        ->check(CLI::ExistingFile);
    cli.add_option("--write-deployment", writePath, "Write a copy of the deployment whose hosts point here");
    // The transformer turns the word into the enum value while parsing, so an unknown word is a
    // usage error and never reaches the server. A new AdAnswer needs an entry here to be
    // selectable.
    cli.add_option("--ad", options.adAnswer, "Answer to /ad: page, 204, 304, 404, 500 or slow")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, PublisherServer::AdAnswer>{{"page", PublisherServer::AdAnswer::Page},
                                                             {"204", PublisherServer::AdAnswer::NoContent},
                                                             {"304", PublisherServer::AdAnswer::NotModified},
                                                             {"404", PublisherServer::AdAnswer::NotFound},
                                                             {"500", PublisherServer::AdAnswer::ServerError},
                                                             {"slow", PublisherServer::AdAnswer::Slow}}));
    cli.add_option("--slow-seconds", slowSeconds, "How long a slow /ad answer takes (default 8)")
        ->check(CLI::Range(0.0, 600.0));
    // The words differ from the enum names in places, such as "loop" for RedirectLoop, so this map
    // is the one place that links them.
    cli.add_option("--promotion", options.promotionAnswer,
                   "Answer to /crosspromotion: games, duplicates, empty, no-list, wrong-shape, not-json, many, huge, "
                   "bad-redirects, loop, 304, 404 or 500")
        ->transform(CLI::CheckedTransformer(std::map<std::string, PublisherServer::PromotionAnswer>{
            {"games", PublisherServer::PromotionAnswer::Games},
            {"duplicates", PublisherServer::PromotionAnswer::Duplicates},
            {"empty", PublisherServer::PromotionAnswer::Empty},
            {"no-list", PublisherServer::PromotionAnswer::NoList},
            {"wrong-shape", PublisherServer::PromotionAnswer::WrongShape},
            {"not-json", PublisherServer::PromotionAnswer::NotJson},
            {"many", PublisherServer::PromotionAnswer::Many},
            {"huge", PublisherServer::PromotionAnswer::Huge},
            {"bad-redirects", PublisherServer::PromotionAnswer::BadRedirects},
            {"loop", PublisherServer::PromotionAnswer::RedirectLoop},
            {"304", PublisherServer::PromotionAnswer::NotModified},
            {"404", PublisherServer::PromotionAnswer::NotFound},
            {"500", PublisherServer::PromotionAnswer::ServerError}}));
    cli.add_option("--icons", options.iconAnswer, "Icons: png, or not-picture")
        ->transform(CLI::CheckedTransformer(std::map<std::string, PublisherServer::IconAnswer>{
            {"png", PublisherServer::IconAnswer::Png}, {"not-picture", PublisherServer::IconAnswer::NotPicture}}));
    // This macro returns from main on a parsing error and also after --help, so the code below
    // runs only with accepted options.
    CLI11_PARSE(cli, argc, argv);

    const std::optional<std::string> text = FileSystem::readAllText(deploymentPath, MaxDeploymentBytes);
    // With exceptions off, text that isn't JSON gives a discarded value. A file that couldn't be
    // read is parsed as empty text and ends the same way, so the one check below covers both, as
    // well as JSON that is no object.
    const nlohmann::ordered_json deployment = nlohmann::ordered_json::parse(text.value_or(""), nullptr, false);
    if (!deployment.is_object()) {
        std::fprintf(stderr, "publisher-server: %s is not a deployment file\n", deploymentPath.c_str());
        return 1;
    }
    // The key and vector are used only to read `d` for the log, so a deployment without this
    // section still starts a server that answers.
    const nlohmann::ordered_json houseAds = deployment.value("houseAds", nlohmann::ordered_json::object());
    options.aesKey = houseAds.value("aesKey", "");
    options.aesIvBase64 = houseAds.value("aesIvBase64", "");
    // 2.5 seconds become 2500 ms; fractions of a millisecond are dropped. The option's range keeps
    // the result at 600,000 or less.
    options.slowDelay = std::chrono::milliseconds(static_cast<long long>(slowSeconds * 1000.0));

    PublisherServer server(options);
    // Must come before baseUrl() is used: with port 0 the real port is known only now. The result
    // 0 means failure, never a port.
    if (server.bind(port) == 0) {
        std::fprintf(stderr, "publisher-server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // Written before serving starts, because listen() below doesn't return while the server runs.
    if (!writePath.empty() && !writeDeployment(deployment, server.baseUrl(), writePath)) {
        std::fprintf(stderr, "publisher-server: cannot write %s\n", writePath.c_str());
        return 1;
    }
    std::printf("Publisher server at %s\n", server.baseUrl().c_str());
    // Output to a pipe or file is buffered, and without the flush a program waiting for this
    // address might not see it while listen() blocks.
    std::fflush(stdout);
    // Serves on the main thread. Nothing in main calls stop(), so normally this runs until the
    // process is ended.
    server.listen();
    return 0;
}
