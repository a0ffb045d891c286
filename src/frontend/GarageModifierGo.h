#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

class GarageManager;
class GarageModifierButton;
class Mesh;
class SaveState;

// The modifier panel: one button per variant of the part chosen in the selector. A choice is
// put straight on the garage car and stored; the car keeps its paint and tint.
class GarageModifierGo : public Behaviour {
public:
    GarageManager* garageManager = nullptr;
    std::vector<GarageModifierButton*> garageModifierButtons;  // the slots, in order
    SaveState* saveState = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void SetButtons();
    void OnClickSelectModifier(int index);
    void OnClickBack();

    // The variants the option offers on the shown car, or null for an option with none.
    const std::vector<std::shared_ptr<Mesh>>* OptionList(int option) const;

private:
    void ShowSlot(size_t slot, int index);
    void PutOn(int option, int index);
};

}  // namespace qv
