/*
 * Runs the HTTP client against servers on the loopback interface and checks how requests end. A
 * request starts with send and advances only while the test keeps calling poll on the client; once
 * isDone is true, its result, error text and status are read from the request itself. Local
 * helpers play the difficult peers: a port that refuses or stays silent, and a certificate
 * authority for TLS. Application and Log hold process-wide state, which the fixture resets so that
 * an offline run does not carry over into the next test.
 */
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Application.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/engine/net/TestPictures.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

using namespace std::chrono_literals;

namespace {

// A socket on a free loopback port. Listening, it accepts connections in the kernel and never
// answers them; closed, its port refuses them.
class SilentSocket {
public:
    explicit SilentSocket(bool listening)
    {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing leaves the port at 0, which asks the kernel to choose a free one. The
        // getsockname call below reads back which one it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        if (listening) {
            ::listen(_fd, 8);
        } else {
            ::close(_fd);
            // Tells the destructor there is nothing left to close. The port number is kept, so
            // url() still names the address that refuses.
            _fd = -1;
        }
    }
    ~SilentSocket()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    int _fd = -1;
    int _port = 0;
};

// A certificate authority made for one test, and the server certificates it signs.
class TestAuthority {
public:
    using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
    using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
    // A server needs both halves of the pair. Each is owned here and released through OpenSSL's
    // own free function.
    struct Issued {
        Key key;
        Certificate certificate;
    };

    // Signs itself: with no issuer given, make uses the new certificate's own name and key. _key
    // is declared before _certificate and so exists by the time make needs it. CA:TRUE marks the
    // certificate as one that may sign others.
    TestAuthority()
        : _key(EVP_EC_gen("P-256"), EVP_PKEY_free),
          _certificate(make(_key.get(), "Test Authority", nullptr, nullptr, "CA:TRUE"))
    {
    }

    Issued issue(const char* subjectAltName) const
    {
        Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        Certificate certificate = make(key.get(), "server", _certificate.get(), _key.get(), nullptr, subjectAltName);
        return {std::move(key), std::move(certificate)};
    }
    // Writes the certificate alone, never the private key, in the PEM form a client can load.
    // Returns false when the file cannot be opened or the write fails; the null check comes first
    // so that OpenSSL is not handed a null file.
    bool writeCertificate(const std::string& path) const
    {
        FILE* file = std::fopen(path.c_str(), "w");
        const bool written = file && PEM_write_X509(file, _certificate.get()) == 1;
        if (file)
            std::fclose(file);
        return written;
    }

private:
    // Builds and signs a certificate for key. Pass issuer and issuerKey together, or leave both
    // null for a self-signed one. A null constraints or subjectAltName leaves that extension out.
    static Certificate make(EVP_PKEY* key, const char* name, X509* issuer, EVP_PKEY* issuerKey, const char* constraints,
                            const char* subjectAltName = nullptr)
    {
        Certificate certificate(X509_new(), X509_free);
        X509* c = certificate.get();
        // The field counts from zero, so 2 means X.509 version 3, the version that allows
        // extensions.
        X509_set_version(c, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(c), issuer ? 2 : 1);
        // Valid from a minute ago for an hour ahead, so the certificate is already in force when
        // the handshake follows at once.
        X509_gmtime_adj(X509_getm_notBefore(c), -60);
        X509_gmtime_adj(X509_getm_notAfter(c), 3600);
        X509_set_pubkey(c, key);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(c), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
        // Must come after the subject name is filled in, because a self-signed certificate copies
        // that name as its issuer.
        X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : X509_get_subject_name(c));
        X509V3_CTX context;
        // No configuration database stands behind the context: extension values come from the
        // strings passed in.
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, issuer ? issuer : c, c, nullptr, nullptr, 0);
        // The authority gets only the constraints and a server only the alternative name, as the
        // null value is skipped in each case.
        for (const auto& [nid, value] :
             {std::pair{NID_basic_constraints, constraints}, {NID_subject_alt_name, subjectAltName}})
            if (value)
                if (X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value)) {
                    // X509_add_ext stores a copy, so the extension made here still has to be
                    // freed.
                    X509_add_ext(c, extension, -1);
                    X509_EXTENSION_free(extension);
                }
        // Signing comes last because the signature covers the fields set above. Changing one of
        // them afterwards would make it invalid.
        X509_sign(c, issuerKey ? issuerKey : key, EVP_sha256());
        return certificate;
    }

    Key _key;
    Certificate _certificate;
};

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest()
    {
        Application::reset();
        Log::reset();
        // Short limits, so that a request without an answer ends within seconds.
        client.setTimeouts({1000ms, 3000ms});
    }
    ~HttpClientTest() override { Application::reset(); }

    // Sends the request and moves the client on until it ends, as frames would.
    std::shared_ptr<HttpRequest> fetch(std::shared_ptr<HttpRequest> request)
    {
        request->send();
        // At least 20 seconds of polling, well beyond the client's limits. A request that never
        // ends then fails the checks that follow instead of hanging the run. One that already
        // ended inside send skips the loop.
        for (int i = 0; i < 20000 && !request->isDone(); ++i) {
            client.poll();
            std::this_thread::sleep_for(1ms);
        }
        return request;
    }
    std::shared_ptr<HttpRequest> fetch(const std::string& path) { return fetch(HttpRequest::get(local.url(path))); }

    // The server goes last: the client closes its kept-alive connections first.
    LocalHttpServer local;
    HttpClient client;
};

TEST_F(HttpClientTest, AGetBringsTheBodyStatusAndType)
{
    local.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<p>hi</p>", "text/html; charset=utf-8");
    });
    const std::shared_ptr<HttpRequest> www = fetch("/hello");
    EXPECT_EQ(www->result(), HttpRequest::Result::Success);
    EXPECT_FALSE(www->isNetworkError());
    EXPECT_FALSE(www->isHttpError());
    EXPECT_EQ(www->responseCode(), 200);
    EXPECT_EQ(www->text(), "<p>hi</p>");
    EXPECT_EQ(www->contentType(), "text/html; charset=utf-8");
    EXPECT_EQ(www->finalUrl(), local.url("/hello"));
    EXPECT_EQ(www->error(), "");
    // An ended request no longer counts as active.
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, StatusCodesSetTheHttpErrorFlagFrom400On)
{
    // The status is captured by value because the handler runs long after this loop variable is
    // gone.
    for (int status : {201, 204, 304, 404, 500, 503})
        local.server().Get("/" + std::to_string(status), [status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            // HTTP gives 204 and 304 answers no body.
            if (status != 204 && status != 304)
                res.set_content("status page", "text/plain");
        });
    const struct {
        int status;
        HttpRequest::Result result;
    } cases[] = {{201, HttpRequest::Result::Success},       {204, HttpRequest::Result::Success},
                 {304, HttpRequest::Result::Success},       {404, HttpRequest::Result::ProtocolError},
                 {500, HttpRequest::Result::ProtocolError}, {503, HttpRequest::Result::ProtocolError}};
    for (const auto& c : cases) {
        const std::shared_ptr<HttpRequest> www = fetch("/" + std::to_string(c.status));
        EXPECT_EQ(www->responseCode(), c.status);
        EXPECT_EQ(www->result(), c.result) << c.status;
        EXPECT_EQ(www->isHttpError(), c.status >= 400) << c.status;
        // Even a 500 is an answer that arrived, so it counts as an HTTP error and not as a network
        // error.
        EXPECT_FALSE(www->isNetworkError()) << c.status;
    }
}

TEST_F(HttpClientTest, NoAnswerIsANetworkErrorWithinTheTimeouts)
{
    // Tighter than the fixture's limits, since the silent server can only be left by running into
    // one. The refusing port fails on the connection attempt itself.
    client.setTimeouts({300ms, 700ms});
    const SilentSocket refusing(false);
    const SilentSocket silent(true);
    for (const std::string& url : {refusing.url(), silent.url()}) {
        const std::shared_ptr<HttpRequest> www = fetch(HttpRequest::get(url));
        EXPECT_EQ(www->result(), HttpRequest::Result::ConnectionError) << url;
        EXPECT_TRUE(www->isNetworkError());
        EXPECT_FALSE(www->isHttpError());
        // Zero stands for no status received.
        EXPECT_EQ(www->responseCode(), 0);
        EXPECT_FALSE(www->error().empty());
    }
}

TEST_F(HttpClientTest, ABodyPastTheCapIsCutOffAndFails)
{
    // 30 * 1048576 = 31457280 bytes, far past the 1 MB named in the expected error.
    constexpr size_t ThirtyMegabytes = 30u << 20;
    local.server().Get("/sized", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(ThirtyMegabytes, 'x'), "text/plain");
    });
    // No length announced: the cap must hold while the bytes stream in.
    local.server().Get("/streamed", [](const httplib::Request&, httplib::Response& res) {
        // Called again and again with the number of bytes sent so far. At 64 KB a piece, it would
        // take 480 pieces to reach the end.
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, 'y');
            if (offset >= ThirtyMegabytes) {
                sink.done();
                return true;
            }
            // The write fails once the client has dropped the connection, and passing that on ends
            // the stream early.
            return sink.write(chunk.data(), chunk.size());
        });
    });
    for (const char* path : {"/sized", "/streamed"}) {
        const std::shared_ptr<HttpRequest> www = fetch(path);
        EXPECT_EQ(www->result(), HttpRequest::Result::DataProcessingError) << path;
        // The server did answer, yet a body that cannot be used counts as a network error too.
        EXPECT_TRUE(www->isNetworkError());
        EXPECT_EQ(www->error(), "the answer is longer than 1 MB");
        EXPECT_LE(www->text().size(), HttpRequest::TextBodyLimit);
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedToAllowedAddressesOnly)
{
    local.server().Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
    local.server().Get("/new",
                       [](const httplib::Request&, httplib::Response& res) { res.set_content("moved", "text/plain"); });
    // Redirects to itself, so only the limit on redirects can end this request.
    local.server().Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    local.server().Get(
        "/away", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("http://ads.example.com/"); });
    local.server().Get("/file",
                       [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });

    const std::shared_ptr<HttpRequest> moved = fetch("/old");
    EXPECT_EQ(moved->result(), HttpRequest::Result::Success);
    EXPECT_EQ(moved->text(), "moved");
    // finalUrl gives the address that answered in the end, not the one first asked for.
    EXPECT_EQ(moved->finalUrl(), local.url("/new"));

    const std::shared_ptr<HttpRequest> loop = fetch("/loop");
    EXPECT_EQ(loop->result(), HttpRequest::Result::ConnectionError);
    EXPECT_EQ(loop->error(), "more than 5 redirects");
    for (const char* path : {"/away", "/file"}) {
        const std::shared_ptr<HttpRequest> www = fetch(path);
        EXPECT_EQ(www->result(), HttpRequest::Result::ConnectionError) << path;
        // The redirect answer was received, so its status stays readable although the result is
        // ConnectionError. The new address is refused and its content is not fetched.
        EXPECT_EQ(www->responseCode(), 302);
        EXPECT_EQ(www->error(), "redirected to an address the game does not fetch");
    }
}

TEST_F(HttpClientTest, AddressesOutsideTheRuleAndOfflineRunsFailAtOnce)
{
    for (const char* url : {"http://ads.example.com/ad", "file:///etc/passwd", "https://bad host/", ""}) {
        const std::shared_ptr<HttpRequest> www = HttpRequest::get(url);
        // There is no poll before the checks: send itself must end a request it refuses.
        www->send();
        EXPECT_TRUE(www->isDone()) << url;
        EXPECT_EQ(www->result(), HttpRequest::Result::ConnectionError) << url;
    }
    Application::setOffline(true);
    // This local address is allowed in other tests, so here only the offline setting can make it
    // fail.
    const std::shared_ptr<HttpRequest> offline = HttpRequest::get(local.url("/"));
    offline->send();
    EXPECT_TRUE(offline->isDone());
    EXPECT_TRUE(offline->isNetworkError());
    EXPECT_EQ(offline->error(), "no network");
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, TlsPeersAreVerifiedAgainstTheTrustedAuthorities)
{
    const TestAuthority authority;
    // The process id keeps test processes running at the same time from writing to each other's
    // file.
    const std::string authorityFile = ::testing::TempDir() + "test-authority-" + std::to_string(::getpid()) + ".pem";
    ASSERT_TRUE(authority.writeCertificate(authorityFile));
    // Each failing case breaks one condition only: the second has the right host but an unknown
    // signer, the third a known signer but the wrong host. Both checks must therefore work on
    // their own.
    const struct {
        const char* name;
        const char* subjectAltName;
        bool trustTheAuthority;
        bool succeeds;
    } cases[] = {
        {"signed for 127.0.0.1", "IP:127.0.0.1", true, true},
        {"signed by an authority the client does not know", "IP:127.0.0.1", false, false},
        {"signed for another host", "DNS:ads.example.com", true, false},
    };
    for (const auto& c : cases) {
        const TestAuthority::Issued issued = authority.issue(c.subjectAltName);
        LocalHttpServer secure(std::make_unique<httplib::SSLServer>(issued.certificate.get(), issued.key.get()));
        // Atomic because the handler counts on a server thread while the test reads here.
        std::atomic<int> served = 0;
        secure.server().Get("/ad", [&](const httplib::Request&, httplib::Response& res) {
            ++served;
            res.set_content("ad", "text/plain");
        });
        // The authority file is given at construction, so each case needs its own client.
        HttpClient secureClient(c.trustTheAuthority ? authorityFile : "");
        secureClient.setTimeouts({1000ms, 3000ms});
        const std::shared_ptr<HttpRequest> www = HttpRequest::get(secure.url("/ad", "https"));
        www->send();
        // fetch would poll the fixture's client, so this client gets its own loop, again with a
        // ceiling above its 3 second limit.
        for (int i = 0; i < 5000 && !www->isDone(); ++i) {
            secureClient.poll();
            std::this_thread::sleep_for(1ms);
        }
        if (c.succeeds) {
            EXPECT_EQ(www->result(), HttpRequest::Result::Success) << c.name << ": " << www->error();
            EXPECT_EQ(www->text(), "ad") << c.name;
        } else {
            EXPECT_EQ(www->result(), HttpRequest::Result::ConnectionError) << c.name;
            // No request reached the handler, so the connection was given up during the handshake,
            // before anything was sent to the wrong peer.
            EXPECT_EQ(served, 0) << c.name;
        }
    }
    std::filesystem::remove(authorityFile);
}

TEST_F(HttpClientTest, PostsCarryTheirBodyAndType)
{
    // Filled in by the handler on the server's side. They are read only after fetch returns, when
    // the answer shows that the handler has finished.
    std::string received;
    std::string type;
    local.server().Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        received = req.body;
        type = req.get_header_value("Content-Type");
        res.status = 204;
    });
    const std::shared_ptr<HttpRequest> www =
        fetch(HttpRequest::post(local.url("/collect"), R"({"event":"UIMainMenu"})", "application/json"));
    EXPECT_EQ(www->result(), HttpRequest::Result::Success);
    EXPECT_EQ(www->responseCode(), 204);
    EXPECT_EQ(received, R"({"event":"UIMainMenu"})");
    EXPECT_EQ(type, "application/json");
}

TEST_F(HttpClientTest, PicturesAreDecodedOrRefused)
{
    // Textures need a renderer, but nothing is drawn, so a tiny target will do. It is declared
    // before the RenderSystem that uses its renderer and is therefore destroyed after it.
    std::unique_ptr<OffscreenTarget> target = OffscreenTarget::create(8, 8);
    RenderSystem render(target->renderer());
    // A PNG keeps its width in bytes 16 to 19 and its height in bytes 20 to 23, highest byte
    // first. A one in the second byte of each adds 65536, while the pixel data remains that of a 4
    // x 4 picture.
    std::string huge = pngOf(4, 4, 0, 0, 0);
    huge[16] = huge[20] = 0x00;
    huge[17] = huge[21] = 0x01;  // the header claims 65536 x 65536 pixels
    local.server().Get("/icon.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(pngOf(64, 32, 255, 0, 0), "image/png");
    });
    local.server().Get("/text.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>not a picture</html>", "image/png");
    });
    local.server().Get("/huge.png",
                       [&](const httplib::Request&, httplib::Response& res) { res.set_content(huge, "image/png"); });
    // A success status without any bytes, so there is nothing to decode.
    local.server().Get("/empty.png", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });

    const std::shared_ptr<HttpRequest> icon = fetch(HttpRequest::getPicture(local.url("/icon.png")));
    EXPECT_EQ(icon->result(), HttpRequest::Result::Success);
    ASSERT_TRUE(icon->texture().valid());
    EXPECT_EQ(icon->texture().width(), 64);
    EXPECT_EQ(icon->texture().height(), 32);
    // Taking the texture moves it out of the request, which is left without a valid one.
    EXPECT_TRUE(icon->takeTexture().valid());
    EXPECT_FALSE(icon->texture().valid());

    for (const char* path : {"/text.png", "/huge.png", "/empty.png"}) {
        const std::shared_ptr<HttpRequest> www = fetch(HttpRequest::getPicture(local.url(path)));
        // The status is a success in all three cases and two are even labelled image/png, so the
        // refusal comes from the content.
        EXPECT_EQ(www->result(), HttpRequest::Result::DataProcessingError) << path;
        EXPECT_TRUE(www->isNetworkError()) << path;
        EXPECT_FALSE(www->texture().valid()) << path;
    }
}

TEST_F(HttpClientTest, EveryEndedRequestLeavesOneRecord)
{
    local.server().Get("/a",
                       [](const httplib::Request&, httplib::Response& res) { res.set_content("12345", "text/plain"); });
    // The returned requests are dropped at once: the records belong to the client and outlast
    // them.
    fetch("/a");
    // No handler is registered for this path, so the server answers 404.
    fetch("/missing");
    Application::setOffline(true);
    // Ends without reaching the server but must still leave a record, with status 0.
    fetch("/a");

    const nlohmann::ordered_json records = client.recordsJson();
    // Stops the test before the indexing below. Records stand in the order in which the requests
    // ended.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["method"], "GET");
    EXPECT_EQ(records[0]["url"], local.url("/a"));
    EXPECT_EQ(records[0]["status"], 200);
    EXPECT_EQ(records[0]["bytes"], 5);
    // The duration differs from run to run, so only its type is checked.
    EXPECT_TRUE(records[0]["ms"].is_number_integer());
    // The error is null on success and text on failure, as the next two records show.
    EXPECT_TRUE(records[0]["error"].is_null());
    EXPECT_EQ(records[1]["status"], 404);
    EXPECT_EQ(records[1]["error"], "HTTP 404");
    EXPECT_EQ(records[2]["status"], 0);
    EXPECT_EQ(records[2]["error"], "no network");
    // The client itself writes nothing to the log; callers decide what a failure is worth.
    EXPECT_TRUE(Log::recentLines().empty());
}

TEST_F(HttpClientTest, AnAbortedRequestEndsAtOnceAndSendingAgainOnlyWaits)
{
    local.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Keeps the answer back long enough for the request to be still under way when it is
        // aborted.
        std::this_thread::sleep_for(300ms);
        res.set_content("late", "text/plain");
    });
    const std::shared_ptr<HttpRequest> www = HttpRequest::get(local.url("/slow"));
    www->send();
    // Sending a request that is already running starts no second transfer, so the active count
    // below is 1 and not 2.
    www->send();
    client.poll();
    EXPECT_EQ(client.activeCount(), 1u);
    www->abort();
    // Done without another poll, and before the handler has answered.
    EXPECT_TRUE(www->isDone());
    EXPECT_EQ(www->error(), "aborted");
    EXPECT_EQ(client.activeCount(), 0u);
    // Two sends and an abort are still one request and leave one record.
    EXPECT_EQ(client.records().size(), 1u);
}

}  // namespace
