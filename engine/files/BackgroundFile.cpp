#include "engine/files/BackgroundFile.h"

#include "engine/files/FileSystem.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// One thread writes every background file in turn; the disk serialises the writes anyway.
class BackgroundFile::Writer {
public:
    static Writer& instance()
    {
        static Writer writer;
        return writer;
    }

    void add(BackgroundFile& file)
    {
        const std::lock_guard lock(_mutex);
        _files.push_back(&file);
    }

    void remove(BackgroundFile& file)
    {
        std::unique_lock lock(_mutex);
        waitUntilWritten(lock, file);
        std::erase(_files, &file);
    }

    void setPath(BackgroundFile& file, std::string path)
    {
        std::unique_lock lock(_mutex);
        waitUntilWritten(lock, file);
        file._path = std::move(path);
        // The old path's outcome says nothing about the new one.
        file._lastWriteFailed = false;
    }

    void submit(BackgroundFile& file, std::string& text)
    {
        {
            const std::lock_guard lock(_mutex);
            file._pending.swap(text);
            file._hasPending = true;
        }
        _wake.notify_one();
    }

    bool flush(BackgroundFile& file)
    {
        std::unique_lock lock(_mutex);
        waitUntilWritten(lock, file);
        return !file._lastWriteFailed;
    }

    void flushAll()
    {
        std::unique_lock lock(_mutex);
        _done.wait(lock, [this] {
            return std::none_of(_files.begin(), _files.end(),
                                [](const BackgroundFile* f) { return f->_hasPending || f->_busy; });
        });
    }

private:
    Writer() : _thread([this] { run(); }) {}
    // At the process's end: what was handed over is still written before the thread stops.
    ~Writer()
    {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        _thread.join();
    }

    void waitUntilWritten(std::unique_lock<std::mutex>& lock, const BackgroundFile& file)
    {
        _done.wait(lock, [&file] { return !file._hasPending && !file._busy; });
    }

    BackgroundFile* nextPending() const
    {
        const auto found =
            std::find_if(_files.begin(), _files.end(), [](const BackgroundFile* f) { return f->_hasPending; });
        return found == _files.end() ? nullptr : *found;
    }

    void run()
    {
        std::unique_lock lock(_mutex);
        for (;;) {
            BackgroundFile* file = nullptr;
            _wake.wait(lock, [&] { return (file = nextPending()) != nullptr || _stopping; });
            if (!file)
                return;
            file->_writing.swap(file->_pending);
            file->_hasPending = false;
            file->_busy = true;
            lock.unlock();
            // The path and the text are the writer's alone while the file is busy.
            const bool written = FileSystem::writeAllText(file->_path, file->_writing);
            lock.lock();
            file->_busy = false;
            file->_lastWriteFailed = !written;
            ++file->_finishedWrites;
            _done.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::vector<BackgroundFile*> _files;
    bool _stopping = false;
    std::thread _thread;  // last, so everything it uses exists before it starts
};

BackgroundFile::BackgroundFile(std::string path) : _path(std::move(path))
{
    // Made here, the writer outlives every background file, static ones included.
    Writer::instance().add(*this);
}

BackgroundFile::~BackgroundFile()
{
    Writer::instance().remove(*this);
}

void BackgroundFile::setPath(std::string path)
{
    Writer::instance().setPath(*this, std::move(path));
}

void BackgroundFile::write(std::string& text)
{
    Writer::instance().submit(*this, text);
}

bool BackgroundFile::flush()
{
    return Writer::instance().flush(*this);
}

void BackgroundFile::flushAll()
{
    Writer::instance().flushAll();
}
