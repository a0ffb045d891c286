#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

class GarageManager;
class Image;
class Slider;

// The paint panel: a preset colour, a colour of its own from the red, green and blue sliders,
// and the three finishes. Every choice is stored and shown on the car at once.
class GaragePaintGo : public Behaviour {
public:
    GarageManager* garageManager = nullptr;
    std::vector<Image*> colorImgs;  // the preset buttons, in preset order
    Slider* rSlider = nullptr;      // 1 is full intensity
    Slider* gSlider = nullptr;
    Slider* bSlider = nullptr;

    void Start() override;
    void OnEnable() override;

    void OnClickPresetColors(int index);
    // Called on every value change of any slider, so a drag stores and shows continuously.
    void OnSliderValueChange();
    void OnClickMaterial(int index);
    void OnClickBack();

private:
    // Writes the car's paint text and shows it.
    void StorePaint(const std::string& selection);
    void StoreAndShow();
};

}  // namespace qv
