#pragma once

#include "engine/core/Singleton.h"

namespace qv {

// The long-lived answer to "does the game run on a phone?", read by the screens that show
// phone-only or desktop-only elements.
class CheckPlatform : public LongLivedSingleton<CheckPlatform> {
public:
    // The engine's device query: the machine's own kind unless the command line chose one.
    bool IsMobile() const;
};

}  // namespace qv
