/*
 * On enable, takes saveState first, because finding the selected car reads it.
 */
#include "garage/CarFinish.h"

#include "garage/SelectedCar.h"

namespace qv {

void CarFinish::OnEnable() {
    if (TakeAssets()) DressShownCar(SelectedCar::Index(*saveState));
}

}  // namespace qv
