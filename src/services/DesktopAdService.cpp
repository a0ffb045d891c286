/*
 * Simulates a rewarded advert with timestamps on the real-time clock and an overlay built in code.
 * Load records when a unit becomes ready, Show consumes that entry and puts up the overlay, and
 * Update refreshes the countdown until the close button is pressed. The overlay pointer doubles as
 * the showing state, so while it is set no unit counts as ready. Closing decides the result from
 * the time left and queues it for the caller.
 */
#include "services/DesktopAdService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprite.h"

namespace qv {

namespace {

constexpr float titleFontSize = 96;
constexpr float countdownFontSize = 64;
constexpr glm::vec2 closeButtonSize{140, 140};

}  // namespace

void DesktopAdService::Initialise(const std::string& applicationId, bool testMode) {
    initialised_ = true;
    Log::Info(serviceName + ": started for " + applicationId + (testMode ? " in test mode" : ""));
}

void DesktopAdService::Load(const std::string& unit) {
    // Without initialisation or fill the entry is removed, so a unit that was ready earlier stops
    // being ready too.
    if (!initialised_ || !fill) {
        readyAt_.erase(unit);
        return;
    }
    // Loading a unit again restarts its delay, even if it was already ready.
    readyAt_[unit] = Time::realtimeAsDouble() + loadDelaySeconds;
}

bool DesktopAdService::IsReady(const std::string& unit) const {
    const auto it = readyAt_.find(unit);
    return it != readyAt_.end() && Time::realtimeAsDouble() >= it->second && !isShowing();
}

bool DesktopAdService::Show(const std::string& unit, OnClosed onClosed) {
    // IsReady is false while an advert is up, so a second Show cannot replace the callback of the
    // first.
    if (!IsReady(unit)) return false;
    readyAt_.erase(unit);  // an advert is shown once
    showing_ = unit;
    onClosed_ = std::move(onClosed);
    shownAt_ = Time::realtimeAsDouble();
    BuildOverlay();
    // Fills the text at once; BuildOverlay creates it empty and the next Update may be a frame
    // away.
    UpdateCountdown();
    return true;
}

float DesktopAdService::secondsLeft() const {
    if (!isShowing()) return 0;
    // The subtraction is done in double and only the small difference becomes float, which keeps
    // it exact after a long run.
    return std::max(0.0f, advertSeconds - static_cast<float>(Time::realtimeAsDouble() - shownAt_));
}

void DesktopAdService::Update() {
    if (isShowing()) UpdateCountdown();
}

void DesktopAdService::UpdateCountdown() {
    const float left = secondsLeft();
    // Rounding up keeps the number honest: 4.2 seconds left reads "5 s", and "1 s" stays until the
    // countdown has really ended.
    countdown_->text = left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                : "Reward earned: close the advert";
}

// The result waits for the game's next frame, as a phone service's notification does.
void DesktopAdService::OnClickClose() {
    if (!isShowing()) return;
    // Worked out before overlay_ is cleared, because secondsLeft returns 0 when nothing is showing
    // and every close would then count as finished.
    const Result result = secondsLeft() > 0 ? Result::Skipped : Result::Finished;
    GameObject::Destroy(overlay_->gameObject);
    overlay_ = nullptr;
    countdown_ = nullptr;
    // The callback moves into a local that the queued lambda copies, so a later Show can set
    // onClosed_ without touching this result.
    OnClosed notify = std::move(onClosed_);
    onClosed_ = nullptr;
    if (notify) Notify([notify, result] { notify(result); });
    // showing_ still names the unit just closed, which is the one to load again.
    if (reloadsItself) Load(showing_);
}

void DesktopAdService::OnDestroy() {
    // An advert cut off here reports no result. The overlay is kept across scene loads, so it has
    // to be destroyed explicitly.
    if (overlay_) GameObject::Destroy(overlay_->gameObject);
    overlay_ = nullptr;
}

void DesktopAdService::BuildOverlay() {
    overlay_ = UiFactory::CreateCanvas("AdvertOverlay");
    overlay_->sortingOrder = overlaySortingOrder;
    DontDestroyOnLoad(overlay_->gameObject);
    Image* back = UiFactory::CreateImage("Backdrop", overlay_->transform(), {0.05f, 0.05f, 0.12f, 1});
    back->GetComponent<RectTransform>()->Stretch();
    Image* frame = UiFactory::CreateImage("Frame", back->transform(), {0.25f, 0.15f, 0.55f, 1}, UiSprite::RoundedRect(40));
    frame->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 40}, {1300, 620});
    Text* title = UiFactory::CreateText("Title", frame->transform(), serviceName, titleFontSize);
    title->bold = true;
    title->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 90}, {1200, 140});
    countdown_ = UiFactory::CreateText("Countdown", back->transform(), "", countdownFontSize);
    countdown_->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 140}, {1400, 100});
    Button* close = UiFactory::CreateButton("CloseButton", back->transform(), "X", {0.9f, 0.9f, 0.9f, 1},
                                            UiSprite::RoundedRect(70));
    close->GetComponent<RectTransform>()->Place({1, 1}, {-110, -110}, closeButtonSize);
    if (Text* label = close->gameObject->GetComponentInChildren<Text>()) label->color = {0.1f, 0.1f, 0.1f, 1};
    close->onClick.AddListener([this] { OnClickClose(); });
}

}  // namespace qv
