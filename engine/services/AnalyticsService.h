#pragma once

#include "engine/files/BackgroundFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class HttpRequest;

// The phone's analytics service, standing in on the desktop. Each custom event becomes one JSON
// line, {"event": NAME, "time": local ISO-8601 time, "launch": N}, at the end of Analytics.jsonl in
// the persistent data folder, which keeps the newest MaxLines lines. N numbers the launches: one
// more than the newest launch the file holds when the service starts, 1 for a new file.
//
// The file is read once, when the service starts, and then kept in memory: each event hands the
// whole text to the file writer's thread, so no frame waits on the disk. Lines that are not this
// service's are left out (one log line says how many), and so is a file too big to be ours.
//
// With a collector address the lines also go out over HTTP: update() posts the lines waiting as
// JSON lines, at most one request in flight, and a request that fails drops its lines quietly.
// The game never hears how an event fared, as with the phones' services.
class AnalyticsService {
public:
    static constexpr const char* FileName = "Analytics.jsonl";
    static constexpr std::size_t MaxLines = 1000;
    // Far above MaxLines of our lines; a bigger file is refused unread and started afresh.
    static constexpr std::size_t MaxFileBytes = 1 << 20;
    static constexpr const char* ContentType = "application/x-ndjson";
    // Lines that would need launch numbers beyond this are not ours.
    static constexpr std::int64_t MaxLaunch = 1'000'000'000;

    // Reads the file of the current persistent data folder. An empty collector address sends
    // nothing; one the HTTP client may not fetch is refused with one log line.
    explicit AnalyticsService(std::string collectorUrl = {});
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Records one event by name.
    void customEvent(std::string_view eventName);
    // Posts the lines waiting for the collector unless a request is still in flight; says once
    // when the file stops being written. Call it once a frame and when the application pauses.
    void update();

    std::int64_t launch() const { return _launch; }
    // The file's text as it is once the writer is done.
    const std::string& text() const { return _text; }
    std::size_t lineCount() const { return _lineCount; }
    const std::string& collectorUrl() const { return _collectorUrl; }
    // The lines no request has taken yet, and whether one is in flight.
    std::size_t waitingLines() const { return _waitingLines; }
    bool sending() const;

private:
    void load();
    void append(const std::string& line);
    void wait(const std::string& line);
    void reportWrites();

    std::string _collectorUrl;
    std::int64_t _launch = 1;
    std::string _text;
    std::size_t _lineCount = 0;
    bool _refused = false;  // the file's name is taken by something that is not a regular file
    std::string _handover;  // swapped with the writer's buffers
    std::string _waiting;
    std::size_t _waitingLines = 0;
    std::shared_ptr<HttpRequest> _request;
    std::uint64_t _writesSeen = 0;
    bool _writeFailureReported = false;
    BackgroundFile _file;
};
