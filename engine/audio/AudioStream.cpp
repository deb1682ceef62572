/*
 * Keeps a source supplied with decoded sound by cycling a fixed set of buffers through its queue.
 * play rewinds the decoder and fills the queue, update takes back played buffers and refills them,
 * and both go through queue, which decodes into one shared scratch. `_ended` stops the refilling,
 * after which the queue drains by itself. If the constructor fails, `_opened` stays false and the
 * other calls leave OpenAL alone.
 */
#include "engine/audio/AudioStream.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <string>

// The buffer length is rounded up to whole frames: 44100 Hz gives 11025, 22050 Hz gives 5513 from
// 5512.5. The decoder gets only a view of the encoded bytes, so `_clip` is held for as long as it
// reads them.
AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip, unsigned source)
    : _clip(std::move(clip)), _decoder(_clip->encoded()), _source(source),
      _deviceGeneration(AudioDevice::current() ? AudioDevice::current()->generation() : 0),
      _bufferFrames(static_cast<std::size_t>(std::ceil(_clip->frequency() * BufferSeconds))),
      _format(_clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16)
{
    std::string problem;
    if (!_decoder.open(AudioClipDecoder::MaxSeconds, problem)) {
        Log::warning("Sound '" + _clip->name() + "' could not be streamed (" + problem + "); it stays silent.");
        return;
    }
    alGetError();
    alGenBuffers(static_cast<ALsizei>(BufferCount), _buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        _buffers.fill(0);
        Log::warning("Sound '" + _clip->name() + "' found no room in the sound output; it stays silent.");
        return;
    }
    _scratch.resize(_bufferFrames * static_cast<std::size_t>(_decoder.channels()));
    _opened = true;
}

AudioStream::~AudioStream()
{
    // The names are only the device's that made them; on a later device they may be another's.
    const AudioDevice* device = AudioDevice::current();
    if (!_opened || !device || device->generation() != _deviceGeneration)
        return;
    // OpenAL refuses to delete a buffer that is still queued, so the queue is emptied first.
    unqueueAll();
    alDeleteBuffers(static_cast<ALsizei>(BufferCount), _buffers.data());
}

void AudioStream::unqueueAll()
{
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0);  // a stopped source lets go of its whole queue
}

void AudioStream::play(bool loop)
{
    if (!_opened)
        return;
    unqueueAll();
    _loop = loop;
    _framesDecoded = 0;
    // A rewind that fails leaves the stream ended, so the loop below queues nothing.
    _ended = !_decoder.rewind();
    alSourcei(_source, AL_LOOPING, AL_FALSE);  // the stream loops the clip itself
    // A short clip may not need every buffer: 0.6 seconds without looping fills three, the last
    // padded, and the fourth call returns false.
    for (const unsigned buffer : _buffers)
        if (!queue(buffer))
            break;
    alSourcePlay(_source);
}

void AudioStream::stop()
{
    if (_opened)
        unqueueAll();
    _ended = true;
}

void AudioStream::update()
{
    if (!_opened)
        return;
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        // After the end, played buffers are taken off but not refilled, so the queue runs down to
        // nothing.
        if (!_ended)
            queue(buffer);
    }
    ALint state = 0;
    ALint queued = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    alGetSourcei(_source, AL_BUFFERS_QUEUED, &queued);
    // Played buffers were taken off above, so a stopped source with something queued was starved
    // rather than finished; at the real end the count is 0 and it stays stopped.
    if (state == AL_STOPPED && queued > 0)
        alSourcePlay(_source);  // it ran dry before this refill: what is queued now plays on
}

bool AudioStream::queue(unsigned buffer)
{
    const std::size_t frames = decode();
    if (frames == 0)
        return false;
    // Silence also overwrites what the previous fill left in the rest of the scratch.
    std::fill(_scratch.begin() + static_cast<std::ptrdiff_t>(frames * static_cast<std::size_t>(_decoder.channels())),
              _scratch.end(), std::int16_t{0});
    alBufferData(buffer, _format, _scratch.data(), static_cast<ALsizei>(_scratch.size() * sizeof _scratch[0]), _decoder.frequency());
    alSourceQueueBuffers(_source, 1, &buffer);
    return true;
}

std::size_t AudioStream::decode()
{
    const std::size_t channels = static_cast<std::size_t>(_decoder.channels());
    std::size_t filled = 0;
    bool rewoundEmpty = false;  // a rewind that has not yet given a frame: a second one would spin
    // One read may give far less than a buffer, so reading goes on until it is full. A looping
    // clip of 5000 frames fills 11025 as 5000, 5000 and 1025, with no gap at the joins.
    while (filled < _bufferFrames && !_ended) {
        const long got = _decoder.read(_scratch.data() + filled * channels, _bufferFrames - filled);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
            _framesDecoded += static_cast<std::size_t>(got);
            rewoundEmpty = false;
        } else if (got == 0 && _loop && !rewoundEmpty && _decoder.rewind()) {
            rewoundEmpty = true;
        } else {
            if (got < 0 && !_warned) {
                _warned = true;
                Log::warning("Sound '" + _clip->name() + "' is damaged part way; it plays no further.");
            }
            // Frames decoded before the end or the damage are still returned and played; the next
            // call gives 0.
            _ended = true;
        }
    }
    return filled;
}
