#pragma once

#include <string>
#include <vector>

// Encodes float samples (-1..1, one vector per channel) into an Ogg Vorbis file with libvorbisenc,
// at a variable bit rate of the given quality (-0.1 smallest .. 1 best).
class VorbisWriter {
public:
    static bool write(const std::string& path, const std::vector<const std::vector<float>*>& channels, int sampleRate, float quality,
                      std::string& error);
};
