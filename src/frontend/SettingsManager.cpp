/*
 * Connects the settings controls to the player record. On enable the Check methods copy the record
 * into sliders, button colours and labels; after that each handler writes its change to the
 * record, stores it and, where a button shows the state, repaints from the record. Sound changes
 * also go straight to the mixer. The helpers at the top tolerate missing services, but the Check
 * methods expect a record, so a caller has to make sure of one first.
 */
#include "frontend/SettingsManager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/AudioManager.h"
#include "frontend/GameVersion.h"
#include "frontend/QualityManager.h"
#include "frontend/UIManager.h"
#include "services/CustomAnalytics.h"
#include "state/GameConfig.h"
#include "state/SaveManager.h"

namespace qv {

namespace {

// Printable characters that are escaped all the same. The plus has to be in the list: MyEscapeURL
// uses a bare "+" as its mark for a space, and a typed one would otherwise turn into "%20".
constexpr std::string_view reservedBytes = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr char hexDigits[] = "0123456789ABCDEF";
constexpr unsigned char firstPrintable = 32;
constexpr unsigned char lastPrintable = 126;

SaveState* Record() { return SaveManager::instance ? SaveManager::instance->state.get() : nullptr; }

void StoreRecord() {
    if (SaveManager::instance) SaveManager::instance->UpdateState();
}

void LogEvent(std::string_view name) {
    if (CustomAnalytics::instance) CustomAnalytics::instance->LogEvent(name);
}

void PlayClick() {
    if (AudioManager::instance) AudioManager::instance->PlayButtonClickSound();
}

// Links come from the configuration, which checked their form when the game started.
void OpenLink(std::string GameConfig::*link, const char* what) {
    const GameConfig* config = GameConfig::current();
    // An empty link ends here with a warning, yet the click handlers still log their event
    // afterwards.
    if (!config || (config->*link).empty()) {
        Log::Warning(std::string("settings: no ") + what + " is configured; nothing was opened");
        return;
    }
    LinkOpener::current().Open(config->*link);
}

}  // namespace

// Showing the screen only shows the record: the sliders are set without their handlers, so
// nothing is stored until the player moves something.
void SettingsManager::OnEnable() {
    // The Check methods below dereference the record without testing it, so this test has to come
    // before them.
    if (!Record()) return;
    CheckSound();
    CheckQuality();
    CheckCam();
    CheckAcc();
    CheckMobileControls();
    if (versionText) versionText->text = std::string("v") + gameVersion;
    LogEvent("Settings Screen");
}

void SettingsManager::CheckSound() {
    const SaveState& state = *Record();
    SetMixer("soundVol", state.volume);
    if (volSlider) volSlider->SetValueWithoutNotify(state.volume);
    SetMixer("musicVol", state.musicVol);
    if (musicSlider) musicSlider->SetValueWithoutNotify(state.musicVol);
}

// Unlights every button before lighting one, so two can't stay lit. A stored level outside 0 to 4
// leaves them all unlit instead of indexing past the array.
void SettingsManager::CheckQuality() {
    for (Image* image : qualityImgs) Paint(image, false);
    const int level = Record()->qualityLev;
    if (level >= 0 && level < static_cast<int>(qualityImgs.size())) Paint(qualityImgs[static_cast<size_t>(level)], true);
}

void SettingsManager::CheckCam() {
    const SaveState& state = *Record();
    ShowToggle(state.actionCam, actionCamImg, actionCamText);
    ShowToggle(state.cinematicCam, cinematicCamImg, cinematicCamText);
    ShowToggle(state.motionBlur, motionBlurImg, motionBlurText);
}

void SettingsManager::CheckAcc() {
    if (accSlider) accSlider->SetValueWithoutNotify(Record()->accSensitivity);
}

// Type 0 lights the tilt button and type 1 the touch button; with other values both stay unlit.
void SettingsManager::CheckMobileControls() {
    Paint(tiltControlImg, false);
    Paint(touchControlImg, false);
    const int type = Record()->mobileControlType;
    if (type == 0) Paint(tiltControlImg, true);
    if (type == 1) Paint(touchControlImg, true);
}

void SettingsManager::OnVolSliderValueChange() {
    if (!volSlider || !Record()) return;
    SetMixer("sfxVol", volSlider->value());
    Record()->volume = volSlider->value();
    StoreRecord();
}

// The mixer gets the value first, so the change does not wait for the store. Slider and record
// both hold decibels, hence no conversion.
void SettingsManager::OnMusicVolSliderValueChange() {
    if (!musicSlider || !Record()) return;
    SetMixer("musicVol", musicSlider->value());
    Record()->musicVol = musicSlider->value();
    StoreRecord();
}

void SettingsManager::OnQualityChange(int index) {
    if (index < 0 || index >= static_cast<int>(qualityImgs.size()) || !Record()) return;
    // ChangeQuality writes the level into the record and CheckQuality reads it back, so this order
    // is needed for the new button to light. Without a quality manager the highlight stays on the
    // old level.
    if (QualityManager::instance) QualityManager::instance->ChangeQuality(index);
    CheckQuality();
    LogEvent("Change Quality");
}

void SettingsManager::OnClickActionCam() { Flip(&SaveState::actionCam); }
void SettingsManager::OnClickCinematicCam() { Flip(&SaveState::cinematicCam); }
void SettingsManager::OnClickMotionBlur() { Flip(&SaveState::motionBlur); }

void SettingsManager::OnAccSliderValueChange() {
    if (!accSlider || !Record()) return;
    Record()->accSensitivity = accSlider->value();
    StoreRecord();
}

void SettingsManager::OnClickMobileControlType(int t) {
    if (!Record()) return;
    Record()->mobileControlType = t;
    // Stored before repainting, since the buttons are painted from the record and not from t.
    StoreRecord();
    CheckMobileControls();
}

void SettingsManager::OnClickContactUs() {
    PlayClick();
    const GameConfig* config = GameConfig::current();
    // Both are needed: the configuration gives the address, the record the lines that identify the
    // player.
    if (!config || !Record()) {
        Log::Warning("settings: no feedback address is configured; no mail was opened");
        return;
    }
    LinkOpener::current().Open(FeedbackMailLink(*Record(), config->feedbackMail));
}

void SettingsManager::OnClickFollowInsta() {
    PlayClick();
    OpenLink(&GameConfig::socialProfileLink, "social profile link");
    LogEvent("Follow Instagram");
}

void SettingsManager::OnClickFollowYoutube() {
    PlayClick();
    OpenLink(&GameConfig::videoChannelLink, "video channel link");
    LogEvent("Follow Youtube");
}

void SettingsManager::OnClickTutorial() {
    PlayClick();
    SceneManager::LoadScene(tutorialScene);
}

void SettingsManager::OnClickBack() {
    PlayClick();
    if (UIManager::instance) UIManager::instance->ShowHome();
}

// Only the subject and body are escaped; the address goes in as it is, and "?", "&" and "=" stay
// bare because they separate the link's parts. The subject becomes "Quorvane%20Feedback", and each
// line break in the body "%0A".
std::string SettingsManager::FeedbackMailLink(const SaveState& state, std::string_view address) {
    const std::string subject = MyEscapeURL("Quorvane Feedback");
    const std::string body = MyEscapeURL("PlayerId: " + state.playerID + "\nUsername: " + state.userName +
                                         "\nGame Version Code: " + gameVersion + "\n\nFeedback:\n");
    return "mailto:" + std::string(address) + "?subject=" + subject + "&body=" + body;
}

// Spaces first become "+" and every "+" then "%20", as the mail programs that read these
// links expect; a plus the player typed was already "%2B" by then.
std::string SettingsManager::MyEscapeURL(std::string_view url) {
    std::string escaped;
    // Room for the worst case, where every byte becomes a percent sign and two digits.
    escaped.reserve(url.size() * 3);
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            escaped += '+';
        } else if (byte < firstPrintable || byte > lastPrintable || reservedBytes.find(c) != std::string_view::npos) {
            escaped += '%';
            // The high four bits give the first digit and the low four the second: "&" is 0x26 and
            // becomes "%26". A character of several UTF-8 bytes is escaped byte by byte, so "é"
            // becomes "%C3%A9".
            escaped += hexDigits[byte >> 4];
            escaped += hexDigits[byte & 0xF];
        } else {
            escaped += c;
        }
    }
    std::string result;
    result.reserve(escaped.size());
    for (const char c : escaped) {
        if (c == '+') {
            result += "%20";
        } else {
            result += c;
        }
    }
    return result;
}

// A mixer assigned to the screen wins over the audio system's. With neither the result is null,
// and SetMixer then does nothing.
AudioMixer* SettingsManager::Mixer() const {
    if (audioMixer) return audioMixer;
    return AudioSystem::current() ? &AudioSystem::current()->mixer() : nullptr;
}

void SettingsManager::SetMixer(std::string_view parameter, float decibels) const {
    if (AudioMixer* mixer = Mixer()) mixer->SetFloat(parameter, decibels);
}

// Takes a pointer to member, so one method serves all three camera switches. CheckCam repaints all
// three from the record, which is why the flag is changed first.
void SettingsManager::Flip(bool SaveState::*flag) {
    if (!Record()) return;
    Record()->*flag = !(Record()->*flag);
    StoreRecord();
    CheckCam();
}

void SettingsManager::ShowToggle(bool on, Image* image, Text* text) const {
    Paint(image, on);
    if (text) text->text = on ? "ON" : "OFF";
}

void SettingsManager::Paint(Image* image, bool on) const {
    // Element 0 is the off colour and element 1 the on colour. A control that was not assigned is
    // skipped.
    if (image) image->color = onOffColors[on ? 1 : 0];
}

}  // namespace qv
