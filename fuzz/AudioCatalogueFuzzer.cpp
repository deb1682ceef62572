// libFuzzer target for the audio catalogue: any file is read without fault, the same way each time,
// into entries of the game's own effects.
#include "CatalogueFile.h"
#include "game/audio/AudioAsset.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string path = catalogueFileWith(data, size);
    const AudioAsset first = AudioAsset::read(path);
    const AudioAsset again = AudioAsset::read(path);
    if (first.SoundEffectDictionary.size() != again.SoundEffectDictionary.size() ||
        first.SoundEffectDictionary.size() > static_cast<size_t>(AudioController::SoundEffectCount))
        std::abort();
    return 0;
}
