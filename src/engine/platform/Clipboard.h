#pragma once

#include <string>

namespace qv {

// The system's clipboard. Without a video system (headless runs) the text is only kept here.
class Clipboard {
public:
    // False when the system refused it; lastText() holds it either way.
    static bool SetText(const std::string& text);
    static const std::string& lastText() { return lastText_; }

private:
    static inline std::string lastText_;
};

}  // namespace qv
