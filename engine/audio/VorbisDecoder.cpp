/*
 * Lets libvorbisfile decode from a block of memory by giving it read, seek and tell callbacks over
 * a shared position. open must succeed before read or rewind can: it checks the stream's format
 * and length, and sets `_channels` only when they pass, which the other two test. read hands out
 * interleaved 16-bit frames and reports the end as 0 and failure as -1.
 */
#include "engine/audio/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int BytesPerSample = 2;
// A read never returns more than one packet's worth; this only keeps the byte count an int.
constexpr std::size_t MaxFramesPerRead = 1 << 16;

}  // namespace

VorbisDecoder::VorbisDecoder(std::span<const unsigned char> bytes) : _memory{bytes} {}

VorbisDecoder::~VorbisDecoder()
{
    // Also true for a stream that opened but was then refused for its format or length, so its
    // decoder state is freed too.
    if (_open)
        ov_clear(_file.get());
}

std::size_t VorbisDecoder::readMemory(void* out, std::size_t size, std::size_t count, void* memory)
{
    auto& m = *static_cast<Memory*>(memory);
    // Guards the division below.
    if (size == 0)
        return 0;
    // Only whole items are copied: with 10 bytes left, a request for 5 items of 4 bytes gets 2 and
    // moves on by 8.
    const std::size_t items = std::min(count, (m.bytes.size() - m.position) / size);
    std::memcpy(out, m.bytes.data() + m.position, items * size);
    m.position += items * size;
    return items;
}

int VorbisDecoder::seekMemory(void* memory, std::int64_t offset, int whence)
{
    auto& m = *static_cast<Memory*>(memory);
    const std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<std::int64_t>(m.position)
                                                                          : static_cast<std::int64_t>(m.bytes.size());
    const std::int64_t target = base + offset;
    // The position just past the last byte is allowed, as vorbisfile seeks to the end to measure
    // the stream. A refused seek leaves the position unchanged.
    if (target < 0 || target > static_cast<std::int64_t>(m.bytes.size()))
        return -1;
    m.position = static_cast<std::size_t>(target);
    return 0;
}

long VorbisDecoder::tellMemory(void* memory)
{
    return static_cast<long>(static_cast<Memory*>(memory)->position);
}

bool VorbisDecoder::open(double maxSeconds, std::string& problem)
{
    _file = std::make_unique<OggVorbis_File>();
    // No close callback, because the bytes belong to the caller.
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    // The library keeps the address of `_memory` for later reads, so this object must stay where
    // it is once opened.
    if (ov_open_callbacks(&_memory, _file.get(), nullptr, 0, callbacks) != 0) {
        _file.reset();  // ov_open_callbacks has already cleaned up after itself
        problem = "not a Vorbis stream";
        return false;
    }
    _open = true;
    const vorbis_info* info = ov_info(_file.get(), -1);
    const ogg_int64_t total = ov_pcm_total(_file.get(), -1);
    if (!info || info->channels < 1 || info->channels > 2) {
        problem = "only mono and stereo sounds play";
        return false;
    }
    // The limit itself still passes: 600 seconds at 44100 Hz allow 26460000 frames, and one more
    // is refused. A negative total is vorbisfile's error value.
    if (info->rate < 1 || total < 0 || static_cast<double>(total) > maxSeconds * static_cast<double>(info->rate)) {
        problem = "its length or rate is out of range";
        return false;
    }
    _channels = info->channels;
    _frequency = static_cast<int>(info->rate);
    _frames = static_cast<std::size_t>(total);
    return true;
}

long VorbisDecoder::read(std::int16_t* out, std::size_t maxFrames)
{
    if (!_open || _channels == 0)
        return -1;
    const std::size_t frameBytes = static_cast<std::size_t>(_channels) * BytesPerSample;
    for (;;) {
        int link = 0;
        // The request is made in bytes, at most 65536 frames or 262144 bytes in stereo. The 0 asks
        // for little-endian samples and the 1 for signed ones.
        const long bytes = ov_read(_file.get(), reinterpret_cast<char*>(out), static_cast<int>(std::min(maxFrames, MaxFramesPerRead) * frameBytes), 0,
                                   BytesPerSample, 1, &link);
        if (bytes == OV_HOLE)
            continue;  // a gap in the stream: vorbisfile carries on after it
        if (bytes < 0)
            return -1;
        const vorbis_info* info = ov_info(_file.get(), link);
        // Chained streams may change format from one link to the next; the output was set up for
        // the first, so a change counts as failure. At the end, with 0 bytes, there is nothing to
        // compare.
        if (bytes > 0 && (!info || info->channels != _channels || info->rate != _frequency))
            return -1;
        // In stereo 4096 bytes are 1024 frames.
        return bytes / static_cast<long>(frameBytes);
    }
}

bool VorbisDecoder::rewind()
{
    return _open && _channels != 0 && ov_raw_seek(_file.get(), 0) == 0;
}
