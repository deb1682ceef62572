#include "game/debug/DebugFile.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/platform/DateTime.h"
#include "game/debug/Debug.h"

#include <algorithm>
#include <vector>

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

}  // namespace

DebugFile::~DebugFile()
{
    Debug::detach(*this);
}

void DebugFile::onCreate()
{
    Debug::attach(*this);
}

std::string DebugFile::line(std::string_view message, LogType log)
{
    const char* sep = separator(log);
    if (!sep)
        return {};
    // The date and time in the general form of the phones' default locale.
    std::string text = DateTime::now().toString("M/d/yyyy h:mm:ss tt") + sep;
    text += message;
    // One message per line, so the line count is the message count.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

void DebugFile::Log(std::string_view message, LogType log)
{
    if (!enabled())
        return;
    const std::string path = FileSystem::path(FileName);
    if (!FileSystem::exists(path))
        FileSystem::appendText(path, "");
    if (!FileSystem::exists(path)) {
        ::Log::warning("DebugFile - File does not exist!");
        return;
    }
    trim(path);
    FileSystem::appendText(path, line(message, log) + "\n");
}

// Keeps the newest _maxMessages - 1 lines, so the file holds at most _maxMessages with the new one.
void DebugFile::trim(const std::string& path) const
{
    const std::vector<std::string> lines = FileSystem::readLines(path).value_or(std::vector<std::string>{});
    const size_t max = static_cast<size_t>(std::max(_maxMessages, 1));
    if (lines.size() < max)
        return;
    std::string kept;
    for (size_t i = lines.size() - (max - 1); i < lines.size(); ++i) {
        kept += lines[i];
        kept += '\n';
    }
    FileSystem::writeAllText(path, kept);
}
