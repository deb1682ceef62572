#include "game/debug/DebugFile.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/platform/DateTime.h"
#include "game/debug/Debug.h"

#include <algorithm>
#include <charconv>

namespace {

const char* separator(DebugFile::LogType log)
{
    switch (log) {
    case DebugFile::LogType::Log:
        return " - Log: ";
    case DebugFile::LogType::LogWarning:
        return " - LogWarning: ";
    case DebugFile::LogType::LogError:
        return " - LogError: ";
    case DebugFile::LogType::LogException:
        return " - LogException: ";
    }
    return nullptr;
}

void appendNumber(std::string& out, int value, int minDigits)
{
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const int length = static_cast<int>(end - digits);
    if (length < minDigits)
        out.append(static_cast<size_t>(minDigits - length), '0');
    out.append(digits, static_cast<size_t>(length));
}

// The date and time in the general form of the phones' default locale, "M/d/yyyy h:mm:ss tt",
// written field by field, since DateTime::toString returns a new string.
void appendDateTime(std::string& out, const DateTime& t)
{
    appendNumber(out, t.month(), 1);
    out += '/';
    appendNumber(out, t.day(), 1);
    out += '/';
    appendNumber(out, t.year(), 4);
    out += ' ';
    appendNumber(out, t.hour() % 12 == 0 ? 12 : t.hour() % 12, 1);
    out += ':';
    appendNumber(out, t.minute(), 2);
    out += ':';
    appendNumber(out, t.second(), 2);
    out += t.hour() < 12 ? " AM" : " PM";
}

// "<date and time><separator><message>" into a reused buffer, without its line end; an empty line
// for an unknown type.
void writeLine(std::string& line, std::string_view message, DebugFile::LogType log)
{
    line.clear();
    const char* sep = separator(log);
    if (!sep)
        return;
    appendDateTime(line, DateTime::now());
    line += sep;
    line += message;
    // One message per line, so the line count is the message count.
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
}

// The line count as FileSystem::readLines counts it: a final line end adds no empty line.
size_t lineCount(const std::string& text)
{
    const auto ends = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    return ends + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

// The newest `keep` lines of text, each ended by "\n" (a "\r\n" end becomes "\n").
void keepNewest(const std::string& text, size_t keep, std::string& kept)
{
    kept.clear();
    size_t skip = lineCount(text) - std::min(keep, lineCount(text));
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (skip > 0) {
            --skip;
        } else {
            const size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
            kept.append(text, start, stop - start);
            kept += '\n';
        }
        start = end + 1;
    }
}

// The process's copy of the log file, shared by every file log since they all write the one file.
struct LogFileCopy {
    std::string folder;  // the persistent data folder the path was made for
    std::string path;
    std::string text;    // the file's bytes, valid while loaded
    bool loaded = false;
    std::string line;
    std::string next;
};

LogFileCopy& logFile()
{
    static LogFileCopy copy;
    return copy;
}

}  // namespace

DebugFile::~DebugFile()
{
    Debug::detach(*this);
}

void DebugFile::onCreate()
{
    Debug::attach(*this);
    // The file may have changed since an earlier file log wrote it.
    logFile().loaded = false;
}

void DebugFile::Log(std::string_view message, LogType log)
{
    if (!enabled())
        return;
    LogFileCopy& file = logFile();
    if (file.path.empty() || file.folder != FileSystem::persistentDataPath()) {
        file.folder = FileSystem::persistentDataPath();
        file.path = FileSystem::path(FileName);
        file.loaded = false;
    }
    if (!FileSystem::exists(file.path)) {
        FileSystem::appendText(file.path, "");
        file.loaded = false;
    }
    if (!FileSystem::exists(file.path)) {
        ::Log::warning("DebugFile - File does not exist!");
        return;
    }
    if (!file.loaded) {
        std::optional<std::string> text = FileSystem::readAllText(file.path);
        file.loaded = text.has_value();
        file.text = std::move(text).value_or(std::string());
    }
    writeLine(file.line, message, log);
    file.line += '\n';
    // At the limit the file becomes its newest _maxMessages - 1 lines and the new one.
    const size_t max = static_cast<size_t>(std::max(_maxMessages, 1));
    if (lineCount(file.text) >= max) {
        keepNewest(file.text, max - 1, file.next);
        file.next += file.line;
        if (FileSystem::writeAllText(file.path, file.next)) {
            file.text.swap(file.next);
            return;
        }
    }
    if (FileSystem::appendText(file.path, file.line))
        file.text += file.line;
    else
        file.loaded = false;
}
