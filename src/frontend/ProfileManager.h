#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace qv {

class Text;

// The profile label: shows the player's user name, making the record's identifier and the
// name the first time they are missing.
class ProfileManager : public Behaviour {
public:
    static constexpr const char* placeholderName = "DRIVER";
    static constexpr const char* namePrefix = "Driver_";
    static constexpr size_t idDigits = 13;      // leading digits of the UTC tick count
    static constexpr size_t nameIdChars = 4;    // characters of the identifier in the name

    Text* playerNameText = nullptr;

    void OnEnable() override;

    void CheckProfile();
    // Two random capitals and the first 13 digits of a UTC tick count.
    static std::string MakePlayerId(int64_t utcTicks);
};

}  // namespace qv
