#pragma once

#include <memory>
#include <string>
#include <unordered_map>

class AudioClip;
struct ALCcontext_struct;
struct ALCdevice_struct;

// The sound output: OpenAL Soft's default device (which backend plays is the environment's
// choice: ALSOFT_DRIVERS, ALSOFT_CONF). Without a device, or where OpenAL cannot open one, it
// runs silent after one log line: sources still play and end on time, nobody hears them.
// One device is current at a time; sources and the listener talk to it.
class AudioDevice {
public:
    enum class Output { Default, None };

    explicit AudioDevice(Output output);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    static AudioDevice* current() { return _current; }
    // Unique per device made in this process: OpenAL names are only valid on the device that made them.
    unsigned generation() const { return _generation; }

    bool open() const { return _context != nullptr; }
    // "openal" while a device plays, "none" when silent.
    const char* outputName() const { return open() ? "openal" : "none"; }

    // The clip's buffer on this device, uploaded on first use; 0 when silent, when the upload
    // failed, and for a streaming clip (its source streams it, AudioStream). Loading screens call
    // it ahead, so that no upload happens when a sound starts.
    unsigned buffer(const std::shared_ptr<const AudioClip>& clip);
    // While the player is away the output stops mixing: nothing is heard, no time is spent on it.
    // Where the output cannot pause, it plays on.
    void setPaused(bool paused);

    // A new OpenAL source, or 0 when silent.
    unsigned createSource();
    void destroySource(unsigned source);

private:
    bool openDefault();

    static inline AudioDevice* _current = nullptr;
    static inline unsigned _generations = 0;

    unsigned _generation;

    ALCdevice_struct* _device = nullptr;
    ALCcontext_struct* _context = nullptr;
    // Each uploaded clip keeps its buffer for the device's life; the clip is held so its address stays unique.
    struct Upload {
        std::shared_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };
    std::unordered_map<const AudioClip*, Upload> _buffers;
};
