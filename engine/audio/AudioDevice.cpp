/*
 * Opens OpenAL's default output and hands out one buffer per clip and the sources that play them.
 * A device becomes current even when opening failed or was not asked for; `_context` is then null,
 * and buffer and createSource answer 0 instead of reaching OpenAL. The destructor takes things
 * down in reverse order: buffers, context, device.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

// Counting up before use gives the first device 1, so the 0 that sources and streams start from
// means no device.
AudioDevice::AudioDevice(Output output) : _generation(++_generations)
{
    if (output == Output::Default && !openDefault())
        Log::info("No sound output could be opened; the game runs silent.");
    _current = this;
}

AudioDevice::~AudioDevice()
{
    // A device made later may have taken over as current; it must stay so when this one goes.
    if (_current == this)
        _current = nullptr;
    if (_context) {
        // OpenAL calls act on the current context, so this one is made current to delete its own
        // buffers, then released before it is destroyed.
        alcMakeContextCurrent(_context);
        for (const auto& [clip, upload] : _buffers)
            if (upload.buffer != 0)
                alDeleteBuffers(1, &upload.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
    }
    if (_device)
        alcCloseDevice(_device);
}

bool AudioDevice::openDefault()
{
    _device = alcOpenDevice(nullptr);
    if (!_device)
        return false;
    _context = alcCreateContext(_device, nullptr);
    // A failure here undoes the device as well, so `_device` and `_context` are either both set or
    // both null.
    if (!_context || !alcMakeContextCurrent(_context)) {
        if (_context)
            alcDestroyContext(_context);
        _context = nullptr;
        alcCloseDevice(_device);
        _device = nullptr;
        return false;
    }
    return true;
}

unsigned AudioDevice::buffer(const std::shared_ptr<const AudioClip>& clip)
{
    if (!_context || !clip || clip->loadType() == AudioClip::LoadType::Streaming)
        return 0;
    // A failed upload is found here too, as 0, so it is neither tried nor logged again.
    if (auto it = _buffers.find(clip.get()); it != _buffers.end())
        return it->second.buffer;
    // Clears an older error, so that the check after the upload speaks for this clip alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& samples = clip->samples();
    // The size is in bytes: 1000 samples of 16 bits are passed as 2000.
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof samples[0]), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        if (alIsBuffer(buffer))
            alDeleteBuffers(1, &buffer);
        buffer = 0;
        Log::warning("Sound '" + clip->name() + "' could not be handed to the sound output; it stays silent.");
    }
    _buffers[clip.get()] = Upload{clip, buffer};
    return buffer;
}

void AudioDevice::setPaused(bool paused)
{
    if (!_device || !alcIsExtensionPresent(_device, "ALC_SOFT_pause_device"))
        return;
    using Switch = void(ALC_APIENTRY*)(ALCdevice*);
    const auto change =
        reinterpret_cast<Switch>(alcGetProcAddress(_device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (change)
        change(_device);
}

unsigned AudioDevice::createSource()
{
    if (!_context)
        return 0;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    // Sounds play as they are, not placed in space: the game is flat and the listener never moves.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // A rolloff of 0 switches off the fading with distance.
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return source;
}

void AudioDevice::destroySource(unsigned source)
{
    if (_context && source != 0) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
}
