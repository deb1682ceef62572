#pragma once

#include "engine/audio/VorbisDecoder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class AudioClip;

// Plays a streaming clip on one OpenAL source: the clip is decoded a buffer ahead of the playback
// into a few buffers queued on the source, and each buffer the output has played is filled again
// and queued behind the others. Everything it needs is made with it, and every buffer is filled
// to the same size (the end of a clip that does not loop is padded with silence), so once the
// stream has played once, feeding it allocates nothing of its own. A stream that damage cuts
// short ends there with one log line.
class AudioStream {
public:
    static constexpr std::size_t BufferCount = 4;
    // A quarter of a second per buffer: a second queued ahead rides out any slow frame, and a
    // refill decodes little enough to go unnoticed in the frame it falls in.
    static constexpr double BufferSeconds = 0.25;

    // On the OpenAL source, of the device current now.
    AudioStream(std::shared_ptr<const AudioClip> clip, unsigned source);
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;
    ~AudioStream();

    // From the clip's beginning; when looping, the clip's end runs straight on into its start.
    void play(bool loop);
    void stop();
    // Refills what the output has played; a source that ran dry (a frame longer than the queue)
    // plays on. Called every frame while it plays.
    void update();

    // The clip's sample frames decoded since play, the padding of its end left out.
    std::size_t framesDecoded() const { return _framesDecoded; }

private:
    // Decodes the next buffer's worth and queues it; false when there is nothing more to queue.
    bool queue(unsigned buffer);
    // Fills the scratch from the decoder: the frames decoded, looping over the end when asked.
    std::size_t decode();
    void unqueueAll();

    std::shared_ptr<const AudioClip> _clip;
    VorbisDecoder _decoder;
    unsigned _source;
    unsigned _deviceGeneration;
    std::array<unsigned, BufferCount> _buffers{};
    std::vector<std::int16_t> _scratch;  // one buffer's samples
    std::size_t _bufferFrames;
    int _format;
    bool _opened = false;
    bool _loop = false;
    bool _ended = true;  // the decoder has handed over the clip's last frame
    bool _warned = false;
    std::size_t _framesDecoded = 0;
};
