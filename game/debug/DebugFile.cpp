#include "game/debug/DebugFile.h"

#include "engine/core/Log.h"
#include "engine/files/BackgroundFile.h"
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
// The copy is the truth: each message changes it and hands the whole text to the writer thread.
struct LogFileCopy {
    std::string folder;  // the persistent data folder the path was made for
    std::string text;    // the file's bytes as they are once the writer is done
    bool loaded = false;
    bool exists = false;
    bool refused = false;  // the name is taken by something that is not a regular file
    std::string line;
    std::string next;
    std::string handover;  // swapped with the writer's buffers
    BackgroundFile file;
};

LogFileCopy& logFile()
{
    static LogFileCopy copy;
    return copy;
}

// Reads the file once, when the log starts; from then on the frame never touches the disk for it.
void load(LogFileCopy& copy)
{
    copy.folder = FileSystem::persistentDataPath();
    copy.file.setPath(FileSystem::path(DebugFile::FileName));
    copy.file.flush();
    copy.loaded = true;
    copy.exists = true;
    copy.refused = false;
    copy.text.clear();
    const std::string& path = copy.file.path();
    FileSystem::removeTemporaryFiles(path);
    FileSystem::ReadResult read = FileSystem::read(path, DebugFile::MaxFileBytes);
    switch (read.status) {
    case FileSystem::ReadStatus::Read:
        copy.text = std::move(read.text);
        break;
    case FileSystem::ReadStatus::Missing:
        copy.exists = false;
        break;
    case FileSystem::ReadStatus::NotARegularFile:
        copy.refused = true;
        ::Log::warning("DebugFile - " + path + " is not a regular file; nothing is logged to it.");
        break;
    case FileSystem::ReadStatus::Unreadable:
    case FileSystem::ReadStatus::TooLarge:
        // A log that cannot be read is started afresh by the first message.
        break;
    }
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
    load(logFile());
}

void DebugFile::Log(std::string_view message, LogType log)
{
    if (!enabled())
        return;
    LogFileCopy& copy = logFile();
    if (!copy.loaded || copy.folder != FileSystem::persistentDataPath())
        load(copy);
    if (copy.refused)
        return;
    // Made by the first message, at once: a folder that cannot take it shows right there. Once
    // made, the writer's outcome tells whether the file is still being written.
    if (!copy.exists)
        copy.exists = FileSystem::appendText(copy.file.path(), "");
    if (!copy.exists || copy.file.lastWriteFailed())
        ::Log::warning("DebugFile - File does not exist!");
    if (!copy.exists)
        return;
    writeLine(copy.line, message, log);
    copy.line += '\n';
    // At the limit the file becomes its newest _maxMessages - 1 lines and the new one.
    const size_t max = static_cast<size_t>(std::max(_maxMessages, 1));
    if (lineCount(copy.text) >= max) {
        keepNewest(copy.text, max - 1, copy.next);
        copy.next += copy.line;
        copy.text.swap(copy.next);
    } else {
        copy.text += copy.line;
    }
    copy.handover.assign(copy.text);
    copy.file.write(copy.handover);
}
