#pragma once

namespace qv {

// Makes the long-lived objects that the menu scene holds: each becomes its class's instance
// and survives scene loads, or, when one is already there, removes itself.
void CreateLongLivedSingletons();

}  // namespace qv
