/*
 * Records events as JSON lines in memory, writes the whole text out after each one, and batches
 * the same lines for a collector if there is one. Construction reads the old file to recover its
 * lines and the launch number; after that customEvent() adds lines and update() sends the batch
 * and reports failed writes. The file's text and the waiting batch are separate, each with its own
 * line count, so sending never removes a line from the file.
 */
#include "engine/services/AnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/JsonReader.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "engine/platform/DateTime.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using Json = nlohmann::json;

// launchOf() asks only that the time is a string, so changing this pattern leaves older lines
// readable.
constexpr const char* TimePattern = "yyyy-MM-dd'T'HH:mm:ss";

// The launch of one of our lines, or 0 for a line that is not ours.
std::int64_t launchOf(std::string_view line)
{
    std::string error;
    const std::optional<Json> parsed = JsonReader::parse<Json>(line, AnalyticsService::MaxFileBytes, error);
    if (!parsed || !parsed->is_object())
        return 0;
    const auto event = parsed->find("event");
    const auto time = parsed->find("time");
    const auto launch = parsed->find("launch");
    // A launch number is positive, and JSON reads every positive whole number as unsigned.
    if (event == parsed->end() || !event->is_string() || time == parsed->end() || !time->is_string() ||
        launch == parsed->end() || !launch->is_number_unsigned())
        return 0;
    // Read as unsigned first, so a huge number is compared before it is narrowed: 0 and 1000000001
    // both give 0, not ours.
    const auto n = launch->get<std::uint64_t>();
    return n >= 1 && n <= AnalyticsService::MaxLaunch ? static_cast<std::int64_t>(n) : 0;
}

// Appends a line to a text of whole lines, dropping the oldest when it holds MaxLines already.
void pushLine(std::string& text, std::size_t& count, std::string_view line)
{
    // At the limit one line goes and one comes, so the count stays at 1000. The count must match
    // the text's newlines for this to hold.
    if (count == AnalyticsService::MaxLines)
        text.erase(0, text.find('\n') + 1);
    else
        ++count;
    text += line;
    text += '\n';
}

}  // namespace

AnalyticsService::AnalyticsService(std::string collectorUrl)
    : _collectorUrl(std::move(collectorUrl)), _file(FileSystem::path(FileName))
{
    if (!_collectorUrl.empty() && !Url::isFetchable(_collectorUrl)) {
        Log::warning("Analytics: the collector address \"" + _collectorUrl +
                     "\" cannot be used (https, or http to this machine only); the events stay on this device.");
        // An empty address is what the other methods test for, so clearing it turns off both the
        // waiting batch and the sending.
        _collectorUrl.clear();
    }
    load();
}

AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::load()
{
    const std::string& path = _file.path();
    FileSystem::removeTemporaryFiles(path);
    const FileSystem::ReadResult read = FileSystem::read(path, MaxFileBytes);
    switch (read.status) {
    case FileSystem::ReadStatus::Read:
        break;
    case FileSystem::ReadStatus::Missing:
        return;
    case FileSystem::ReadStatus::NotARegularFile:
        // Only the file is given up: events still go to the collector, and the launch stays 1.
        _refused = true;
        Log::warning("Analytics: " + path + " is not a regular file; the events are not written to it.");
        return;
    case FileSystem::ReadStatus::Unreadable:
    case FileSystem::ReadStatus::TooLarge:
        // The text stays empty, so the next event's write replaces the old content.
        Log::warning("Analytics: " + path + " cannot be read; it is started afresh.");
        return;
    }
    std::int64_t newest = 0;
    std::size_t foreign = 0;
    for (std::size_t start = 0; start < read.text.size();) {
        std::size_t end = read.text.find('\n', start);
        // A last line without a newline still counts; start then passes the end and the loop
        // stops.
        if (end == std::string::npos)
            end = read.text.size();
        std::string_view line(read.text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        start = end + 1;
        if (line.empty())
            continue;
        const std::int64_t launch = launchOf(line);
        if (launch == 0) {
            ++foreign;
            continue;
        }
        // Taken before pushLine() can drop old lines, so every valid line counts towards the
        // newest launch.
        newest = std::max(newest, launch);
        pushLine(_text, _lineCount, line);
    }
    // The cap keeps this launch's own lines acceptable to launchOf() at the next start.
    _launch = std::min(newest + 1, MaxLaunch);
    if (foreign > 0)
        Log::warning("Analytics: " + std::to_string(foreign) + " lines of " + path +
                     " are not analytics events and were left out.");
}

void AnalyticsService::customEvent(std::string_view eventName)
{
    const nlohmann::ordered_json event{
        {"event", std::string(eventName)}, {"time", DateTime::now().toString(TimePattern)}, {"launch", _launch}};
    // An indent of -1 keeps the event on one line, and invalid UTF-8 in a name is replaced where
    // the default would throw.
    const std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!_refused) {
        pushLine(_text, _lineCount, line);
        // The writer swaps this buffer away, so it gets a copy and _text stays whole for the next
        // event.
        _handover.assign(_text);
        _file.write(_handover);
    }
    if (!_collectorUrl.empty())
        pushLine(_waiting, _waitingLines, line);
}

bool AnalyticsService::sending() const
{
    return _request && !_request->isDone();
}

void AnalyticsService::update()
{
    reportWrites();
    if (_waitingLines == 0 || sending())
        return;
    _request = HttpRequest::post(_collectorUrl, std::move(_waiting), ContentType);
    // A moved-from string has no promised content, so it is cleared before new lines are added.
    _waiting.clear();
    _waitingLines = 0;
    // Nobody waits for the answer: a batch that fails is dropped.
    _request->send();
}

void AnalyticsService::reportWrites()
{
    const std::uint64_t finished = _file.finishedWrites();
    if (finished == _writesSeen)
        return;
    _writesSeen = finished;
    if (!_file.lastWriteFailed()) {
        // A write that succeeds arms the warning again, so each new run of failures is reported
        // once.
        _writeFailureReported = false;
        return;
    }
    if (_writeFailureReported)
        return;
    _writeFailureReported = true;
    Log::warning("Analytics: " + _file.path() + " cannot be written; the events go on without it.");
}
