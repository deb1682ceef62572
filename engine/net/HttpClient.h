#pragma once

#include "engine/core/EngineModule.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/TrustStore.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Runs the HTTP requests of the process on libcurl's multi interface: nothing waits on the
// network, each frame's end moves every transfer on as far as its data allows and finishes the
// ones that ended, so a routine waiting on a request resumes on the next frame. The host makes one
// and registers it with the engine; HttpRequest::send finds it through current().
//
// Every transfer: connect time-out 5 s, whole request 15 s (redirects included), TLS peer and host
// verification on, at most MaxRedirects redirects, each to an address Url::isFetchable allows.
// Each finished request leaves a record (the state dump's `net.requests`).
class HttpClient final : public EngineModule {
public:
    struct Timeouts {
        std::chrono::milliseconds connect{5000};
        std::chrono::milliseconds total{15000};
    };
    // One finished request, for the state dump and the developer.
    struct Record {
        std::string method;  // "GET" or "POST"
        std::string url;     // as requested
        long status = 0;     // the last status received, 0 when none
        std::size_t bytes = 0;
        long long milliseconds = 0;
        std::string error;  // empty when it succeeded
    };

    static constexpr int MaxRedirects = 5;
    static constexpr std::size_t RecordLimit = 100;  // the oldest records make room

    // TLS peers are checked against the system's authorities, or those of the bundle file given.
    explicit HttpClient(std::string trustedAuthoritiesFile = {});
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient* current() { return _current; }

    // Taken by requests sent from now on; tests shorten them.
    void setTimeouts(Timeouts timeouts) { _timeouts = timeouts; }
    Timeouts timeouts() const { return _timeouts; }

    // HttpRequest::send's side: starts the transfer, or finishes the request at once when it
    // cannot start (no network, an address that may not be fetched).
    void start(std::shared_ptr<HttpRequest> request);
    void abort(HttpRequest& request);

    // Moves the transfers on without waiting; finishes the ones that ended.
    void poll();
    std::size_t activeCount() const { return _transfers.size(); }

    const std::deque<Record>& records() const { return _records; }
    // The records as a JSON array of {method, url, status, bytes, ms, error}.
    nlohmann::ordered_json recordsJson() const;

    void endFrame() override { poll(); }

private:
    struct Transfer;
    using Result = HttpRequest::Result;

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* transfer);
    // HTTPS transfers held back until the authorities are loaded go out.
    void releaseWaiting();
    // Points the transfer at its next address with the time left; false when no time is left.
    bool aim(Transfer& transfer, const std::string& url);
    void transferEnded(Transfer& transfer, int curlCode);
    std::optional<std::string> redirectTarget(Transfer& transfer) const;
    void conclude(Transfer& transfer, int curlCode);
    Result judgeBody(Transfer& transfer, std::string& error);
    // Ends the request with the outcome, records it and drops its transfer (when it has one).
    void end(HttpRequest& request, Result result, std::string error);
    void end(Transfer& transfer, Result result, std::string error);
    void record(const HttpRequest& request);

    static inline HttpClient* _current = nullptr;
    void* _multi = nullptr;  // CURLM*, kept out of this header
    std::unique_ptr<TrustStore> _trust;
    Timeouts _timeouts;
    std::vector<std::unique_ptr<Transfer>> _transfers;
    std::vector<std::pair<Transfer*, int>> _ended;  // collected by poll(), reused
    std::deque<Record> _records;
};
