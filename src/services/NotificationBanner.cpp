/*
 * Shows notifications one at a time on a canvas that is built at first use and then hidden and
 * reused. Show puts a notification up at once if the band is free and queues it otherwise. Update
 * hides the band when its time is over and puts up the next in line, first come first served. With
 * three arriving together and 5 seconds each, the last appears after about 10 seconds.
 */
#include "services/NotificationBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprite.h"

namespace qv {

namespace {

constexpr glm::vec2 kBandSize{960, 170};   // between the corner readouts, clear of the save-problem notice below
constexpr float kBandTopMargin = 36;
constexpr float kTitleFontSize = 46;
constexpr float kMessageFontSize = 38;
constexpr float kEdgeWidth = 4;
const glm::vec4 kBand{0.1f, 0.13f, 0.22f, 0.96f};
const glm::vec4 kEdge{0.62f, 0.7f, 0.85f, 1};  // so the band stands out from a dark top bar too
const glm::vec4 kAccent{0.0f, 0.5f, 0.0f, 1};  // the reminder's tint
const glm::vec4 kTitleColour{1.0f, 0.85f, 0.2f, 1};

}  // namespace

void NotificationBanner::Show(const DesktopNotification& notification) {
    if (isShowing()) {
        waiting_.push_back(notification);
        return;
    }
    PutUp(notification);
}

// The canvas outlives each notification, so its active flag, not its existence, tells whether one
// is up.
bool NotificationBanner::isShowing() const { return canvas_ && canvas_->gameObject->activeSelf(); }

void NotificationBanner::Update() {
    if (!isShowing() || Time::realtimeAsDouble() < hideAt_) return;
    canvas_->gameObject->SetActive(false);
    if (waiting_.empty()) return;
    // Copied out before pop_front destroys the queued element.
    const DesktopNotification next = waiting_.front();
    waiting_.pop_front();
    PutUp(next);
}

void NotificationBanner::PutUp(const DesktopNotification& notification) {
    // Build must come first, since it creates the title_ and message_ written next.
    if (!canvas_) Build();
    title_->text = notification.title;
    message_->text = notification.body;
    canvas_->gameObject->SetActive(true);
    hideAt_ = Time::realtimeAsDouble() + showSeconds;
    // Recorded when put up, not when queued, so a notification still waiting is absent from
    // shown().
    shown_.push_back(notification);
    Log::Info("notification shown in the game: " + notification.title + ": " + notification.body);
}

void NotificationBanner::OnDestroy() {
    // The canvas survives scene loads and is not removed by them, so it is destroyed here with its
    // owner.
    if (canvas_) GameObject::Destroy(canvas_->gameObject);
    canvas_ = nullptr;
}

void NotificationBanner::Build() {
    canvas_ = UiFactory::CreateCanvas("NotificationBanner");
    canvas_->sortingOrder = sortingOrder;
    DontDestroyOnLoad(canvas_->gameObject);
    Image* edge = UiFactory::CreateImage("Edge", canvas_->transform(), kEdge, UiSprite::RoundedRect(40));
    // Each image and text turns off raycastTarget; one left on would catch presses meant for the
    // screen below.
    edge->raycastTarget = false;
    // The edge is 4 units larger than the band on every side: 968 by 178, its top at -32 against
    // the band's -36. The corner radii, 40 and 36, differ by the same 4. Change these together to
    // keep the rim even.
    edge->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -kBandTopMargin + kEdgeWidth},
                                               kBandSize + glm::vec2(2 * kEdgeWidth), {0.5f, 1});
    Image* band = UiFactory::CreateImage("Band", canvas_->transform(), kBand, UiSprite::RoundedRect(36));
    band->raycastTarget = false;
    band->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -kBandTopMargin}, kBandSize, {0.5f, 1});
    Image* accent = UiFactory::CreateImage("Accent", band->transform(), kAccent, UiSprite::RoundedRect(12));
    accent->raycastTarget = false;
    // The bar is 170 - 56 = 114 high and centred, leaving 28 above and below, equal to its left
    // margin.
    accent->GetComponent<RectTransform>()->Place({0, 0.5f}, {28, 0}, {24, kBandSize.y - 56}, {0, 0.5f});
    title_ = UiFactory::CreateText("Title", band->transform(), "", kTitleFontSize, TextAnchor::MiddleLeft);
    title_->bold = true;
    title_->color = kTitleColour;
    title_->raycastTarget = false;
    title_->GetComponent<RectTransform>()->Place({0, 1}, {80, -20}, {kBandSize.x - 120, 64}, {0, 1});
    message_ = UiFactory::CreateText("Message", band->transform(), "", kMessageFontSize, TextAnchor::MiddleLeft);
    message_->raycastTarget = false;
    message_->GetComponent<RectTransform>()->Place({0, 1}, {80, -88}, {kBandSize.x - 120, 64}, {0, 1});
}

}  // namespace qv
