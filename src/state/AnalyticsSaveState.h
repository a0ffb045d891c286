#pragma once

#include <cstdint>
#include <string>

namespace qv::analytics {

// The retention record of the analytics logger, kept apart from the player's record.
class SaveState {
public:
    static constexpr const char* rootName = "SaveState";
    static constexpr const char* storeKey = "analyticssystem";  // its preference store entry

    SaveState();

    std::string playerId;
    int32_t appOpen = 0;
    bool newUser = true;
    bool D1 = false;
    bool D7 = false;
    bool D30 = false;
    int64_t startTimeTicks = 0;  // local clock ticks of the first launch; set when made

    template <class Self, class Visitor>
    static void Fields(Self& s, Visitor& visit) {
        visit("playerId", s.playerId);
        visit("appOpen", s.appOpen);
        visit("newUser", s.newUser);
        visit("D1", s.D1);
        visit("D7", s.D7);
        visit("D30", s.D30);
        visit("startTimeTicks", s.startTimeTicks);
    }
};

}  // namespace qv::analytics
