#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// A file replaced whole on the file writer's thread, so a frame never waits on the disk.
// write() hands a text over and returns at once; the writer takes it up at once, and texts handed
// over while a write of the file runs coalesce into the newest. Each write is
// FileSystem::writeAllText, so a kill at any moment leaves the previous or the new complete file.
// flush() waits until everything handed over is on the disk: owners call it before reading their
// file back and when the application pauses; flushAll() covers every file (scene loads, the end of
// a run, tests that read the files).
class BackgroundFile {
public:
    explicit BackgroundFile(std::string path = {});
    // Flushes first.
    ~BackgroundFile();
    BackgroundFile(const BackgroundFile&) = delete;
    BackgroundFile& operator=(const BackgroundFile&) = delete;

    const std::string& path() const { return _path; }
    // What was handed over for the old path is written there first.
    void setPath(std::string path);

    // Hands the text over by swapping buffers: `text` comes back holding a spare buffer for the
    // next text, so an owner that reuses it allocates nothing once the buffers have grown.
    void write(std::string& text);
    // Waits until every text handed over is written or has failed; false when the last write failed.
    bool flush();
    static void flushAll();

    // Writes finished so far, and whether the last of them failed: owners poll these for their messages.
    std::uint64_t finishedWrites() const { return _finishedWrites.load(); }
    bool lastWriteFailed() const { return _lastWriteFailed.load(); }

private:
    class Writer;

    std::string _path;
    // Guarded by the writer's lock: the newest text not yet taken up, and whether there is one.
    std::string _pending;
    bool _hasPending = false;
    bool _busy = false;  // the writer is writing _writing to _path
    std::string _writing;
    std::atomic<std::uint64_t> _finishedWrites{0};
    std::atomic<bool> _lastWriteFailed{false};
};
