/*
 * Hands a slot's click to its panel together with the slot's variant index.
 */
#include "frontend/GarageModifierButton.h"

#include "frontend/GarageModifierGo.h"

namespace qv {

void GarageModifierButton::OnClickSelectModifier() {
    if (garageModifierGo) garageModifierGo->OnClickSelectModifier(index);
}

}  // namespace qv
