#pragma once

#include "state/SaveState.h"

namespace qv {

// Brings a record stored by an older build, with fewer cars or seasons, to the current shape
// by laying its entries over a fresh record's. Runs after every load.
class SaveMigration {
public:
    // Copies the loaded entries into `fresh` (a newly made record) and then gives `loaded`
    // fresh's per-car arrays and season counts. Every other field of `loaded` stays.
    static void Apply(SaveState& loaded, SaveState& fresh);
};

}  // namespace qv
