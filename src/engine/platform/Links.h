#pragma once

#include <functional>
#include <string>

namespace qv {

// Opens a web or mail address with the system's own browser or mail program.
class Links {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // False when the address is empty or the system could not open it.
    static bool Open(const std::string& url);
    // Replaces the system's opener (tests watch what would be opened); an empty one puts the
    // system's back. Returns the one it replaced.
    static Opener SetOpener(Opener opener);
};

}  // namespace qv
