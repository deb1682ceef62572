#pragma once

#include "game/state/SaveGameData.h"

// The world's door to the save record: the save controller's record when there is one, otherwise a
// default record held in memory (a world built without the save controller, as in a bare test).
class SavedRecord {
public:
    static SaveGameData& data();
    static int level() { return data().Level; }
    // Writes the record when the save controller exists.
    static void save();
};
