#pragma once

#include <string>
#include <vector>

#include "fx/PoolEntry.h"

namespace qv {

// Templates grouped for the author's benefit; groupName is only a label.
struct PoolGroup {
    std::string groupName;
    std::vector<PoolEntry> entries;
};

}  // namespace qv
