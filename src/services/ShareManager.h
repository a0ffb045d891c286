#pragma once

#include <string>

#include "engine/core/Singleton.h"

namespace qv {

// Shares a picture of the screen with the promotional text (the home screen's share button).
// A desktop has no share sheet: the picture goes to the game's cache folder as sharedimg.png,
// the text to the clipboard, and the folder is opened.
class ShareManager : public SceneSingleton<ShareManager> {
public:
    static constexpr const char* fileName = "sharedimg.png";
    static constexpr const char* subject = "Quorvane";
    static constexpr float waitSeconds = 0.1f;  // real time, before and after the capture

    std::string msgString = "Crazy Super Fun Action Car Racing Game Ever!";
    std::string downloadString = "I am enjoying this alot, you can too..Download Now!";
    std::string appStoreString;   // "Appstore: " and the store link, from the configuration
    std::string playStoreString;  // "GooglePlay: " and the store link

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShareCurrentScreenshot();
    // The text of the share, one line each, every line ending in a line break.
    std::string ShareText() const;

private:
    Routine TakeCSSAndShare();
    bool WritePicture(const std::string& path) const;
};

}  // namespace qv
