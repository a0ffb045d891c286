#pragma once

#include <string>
#include <vector>

namespace qv {

// Hands a link (a web page, or a mailto: link) to the system's browser or mail program.
// The game calls current(); tests and headless runs install a recorder instead, so that no
// browser opens behind them.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False when the system could not take the link.
    virtual bool Open(const std::string& link) = 0;

    // The system's opener unless another was installed.
    static LinkOpener& current();
    // Null puts the system's opener back. The caller keeps ownership.
    static void Install(LinkOpener* opener);
};

// The system's browser or mail program, through SDL.
class SystemLinkOpener : public LinkOpener {
public:
    bool Open(const std::string& link) override;
};

// Keeps every link instead of opening it.
class RecordingLinkOpener : public LinkOpener {
public:
    bool Open(const std::string& link) override;
    std::vector<std::string> opened;
};

}  // namespace qv
