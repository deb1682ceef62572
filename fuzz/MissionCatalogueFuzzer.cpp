// libFuzzer target for the mission catalogue: any file is read without fault, the same way each
// time, into missions that run from the first one without a gap and can each be completed.
#include "CatalogueFile.h"
#include "game/progress/MissionAsset.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string path = catalogueFileWith(data, size);
    const MissionAsset first = MissionAsset::read(path);
    const MissionAsset again = MissionAsset::read(path);
    if (first.Count() != again.Count() || first.Count() > MissionController::MissionCount)
        std::abort();
    for (int i = 0; i < first.Count(); ++i) {
        const MissionData* mission = first.Find(MissionController::TypeOf(i));
        if (!mission || mission->MaxCounter < 1 || mission->Content.empty())
            std::abort();
    }
    return 0;
}
