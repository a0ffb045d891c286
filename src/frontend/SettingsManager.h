#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace qv {

class AudioMixer;
class Image;
class SaveState;
class Slider;
class Text;

// The settings screen's controller. It holds no state of its own: every control shows the
// record when the screen is shown and writes its change back at once.
class SettingsManager : public Behaviour {
public:
    static constexpr int tutorialScene = 1;

    AudioMixer* audioMixer = nullptr;                 // the game's mixer; the engine's when left empty
    Slider* volSlider = nullptr;                      // mixer decibels
    Slider* musicSlider = nullptr;
    std::array<glm::vec4, 2> onOffColors{glm::vec4(0.3f, 0.33f, 0.4f, 1), glm::vec4(0.15f, 0.7f, 0.35f, 1)};
    std::array<Image*, 5> qualityImgs{};              // one button per quality level 0 to 4
    Image* actionCamImg = nullptr;
    Text* actionCamText = nullptr;
    Image* cinematicCamImg = nullptr;
    Text* cinematicCamText = nullptr;
    Image* motionBlurImg = nullptr;
    Text* motionBlurText = nullptr;
    Slider* accSlider = nullptr;                      // tilt sensitivity multiplier
    Text* versionText = nullptr;
    Image* tiltControlImg = nullptr;
    Image* touchControlImg = nullptr;

    void OnEnable() override;

    // Refreshers.
    void CheckSound();
    void CheckQuality();
    void CheckCam();
    void CheckAcc();
    void CheckMobileControls();

    // Handlers, bound to the controls by the screen's builder.
    void OnVolSliderValueChange();
    void OnMusicVolSliderValueChange();
    void OnQualityChange(int index);
    void OnClickActionCam();
    void OnClickCinematicCam();
    void OnClickMotionBlur();
    void OnAccSliderValueChange();
    void OnClickMobileControlType(int t);
    void OnClickContactUs();
    void OnClickFollowInsta();
    void OnClickFollowYoutube();
    void OnClickTutorial();
    void OnClickBack();

    // The feedback mail link, with the record's identifier, name and the game's version.
    static std::string FeedbackMailLink(const SaveState& state, std::string_view address);
    // URL encoding of the text's UTF-8 bytes, a space as "%20" and a plus as "%2B".
    static std::string MyEscapeURL(std::string_view url);

private:
    AudioMixer* Mixer() const;
    void SetMixer(std::string_view parameter, float decibels) const;
    void Flip(bool SaveState::*flag);
    void ShowToggle(bool on, Image* image, Text* text) const;
    void Paint(Image* image, bool on) const;
};

}  // namespace qv
