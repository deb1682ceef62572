#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class DeploymentSettings;
class HttpRequest;

// The house ad feed of the ad controller: the probe's address, whose one data parameter carries a description
// of the device enciphered with the publisher's key, and the verdict on the probe's answer. The controller
// sends the probe once per launch and, when it answers a plain 200 for a player of 18 or more, loads the same
// address into the house banner's web view. The answer's body is never read here: the web view renders it.
//
// The state dump shows `feed.url` (the finished address) and `feed.status` ("pending", the status code of the
// answer, or "failed" when none came or no probe could be sent).
class HouseAdFeed {
public:
    struct Settings {
        // The address template; DataObject marks where the data goes.
        std::string feedBaseURL;
        // 32 characters, whose UTF-8 bytes are the key.
        std::string aesKey;
        // 44 characters of Base64 that decode to 32 bytes.
        std::string aesIvBase64;
        std::int32_t androidGlintcrestId = 0;
    };

    static constexpr const char* DataObject = "{dataobject}";
    // The path and query after the ad server's host.
    static constexpr const char* FeedPathAndQuery = "/ad?d={dataobject}&p=u&size=320x50&type=0";

    // The deployment's ad server, key, vector and id. A host setting that names no address the game may fetch
    // leaves the template empty: no probe is sent.
    static Settings FromDeployment(const DeploymentSettings& deployment);

    explicit HouseAdFeed(Settings settings);
    ~HouseAdFeed();
    HouseAdFeed(const HouseAdFeed&) = delete;
    HouseAdFeed& operator=(const HouseAdFeed&) = delete;

    // The device description: glintcrest id | product name lower-cased | the last IPv4 address of the host
    // name's lookup (empty when none) | device model | unique identifier.
    std::string GetQueryStringParameter() const;
    // Rijndael-256 in CBC with zero padding, as standard Base64. Empty when the key or the vector is not of
    // the form above (a broken deployment), which keeps the house banner out of use.
    std::string EncryptAes(std::string_view queryString) const;
    // The template with every DataObject replaced by the escaped data; the template is consumed, so a second
    // call returns the same address. Empty when there is no template or no data.
    std::string GetFeedURL();

    // Only a plain 200 enables the house banner: no network or HTTP error and no other status.
    static bool Enables(const HttpRequest& www);

    // For the state dump: the probe went out, or its answer came.
    void ProbeSent() { _status = Status::Pending; }
    void ProbeEnded(const HttpRequest& www);
    const std::string& FeedURL() const { return _feedURL; }

private:
    enum class Status { NotSent, Pending, Answered, Failed };

    void publishState();

    Settings _settings;
    std::string _feedURL;
    Status _status = Status::NotSent;
    long _statusCode = 0;
};
