#pragma once

#include <string_view>

namespace qv {

class GameObject;
class SaveState;

// The small calls every front-end behaviour makes: the click, the event log, the record.
namespace menu {

void PlayClick();
void LogEvent(std::string_view name);
// The live record, or null before the save manager exists.
SaveState* Record();
// Stores the record and reads it back (no-op without a save manager).
void StoreRecord();
void SetActive(GameObject* go, bool active);
// Whether the phone layout is shown: CheckPlatform.IsMobile (a desktop run can be told it is a phone).
bool IsMobile();

}  // namespace menu
}  // namespace qv
