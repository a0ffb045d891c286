#include "services/NotifyManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/ClockTicks.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/NotificationBanner.h"

namespace qv {

void NotifyManager::Start() {
    CancelAllNotifications();
    SetLocalNotification("Vantorra", "Can you win the next level like a PRO?", reminderSeconds, reminderId);
    StartRoutine(WatchCo());
}

// One notification per id: scheduling an id again replaces it.
void NotifyManager::SetLocalNotification(std::string title, std::string msg, int timeInSecs, int id) {
    std::vector<Pending> pending = PendingNotifications();
    pending.erase(std::remove_if(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; }),
                  pending.end());
    pending.push_back({id, ClockTicks::UtcNow() + int64_t{timeInSecs} * ClockTicks::perSecond, std::move(title),
                       std::move(msg)});
    Store(pending);
}

void NotifyManager::CancelAllNotifications() {
    if (PlayerPrefs::HasKey(storeKey)) PlayerPrefs::DeleteKey(storeKey);
}

// A schedule that cannot be read is dropped with a warning: it holds nothing of the player's.
std::vector<NotifyManager::Pending> NotifyManager::PendingNotifications() const {
    std::vector<Pending> pending;
    const nlohmann::json list = nlohmann::json::parse(PlayerPrefs::GetString(storeKey, "[]"), nullptr, false);
    if (!list.is_array()) {
        Log::Warning("notifications: the stored schedule cannot be read; it is dropped.");
        return pending;
    }
    for (const nlohmann::json& n : list) {
        if (!n.is_object()) continue;
        pending.push_back({n.value("id", 0), n.value("due", int64_t{0}), n.value("title", ""), n.value("msg", "")});
    }
    return pending;
}

void NotifyManager::Store(const std::vector<Pending>& pending) {
    nlohmann::json list = nlohmann::json::array();
    for (const Pending& p : pending) list.push_back({{"id", p.id}, {"due", p.dueUtcTicks}, {"title", p.title}, {"msg", p.msg}});
    PlayerPrefs::SetString(storeKey, list.dump());
}

// A fired notification is no longer pending, as on a phone. The schedule is stored before
// anything is shown, so a reminder is never shown twice.
void NotifyManager::ShowDue() {
    std::vector<Pending> pending = PendingNotifications();
    const int64_t now = ClockTicks::UtcNow();
    auto due = std::stable_partition(pending.begin(), pending.end(), [now](const Pending& p) { return p.dueUtcTicks > now; });
    if (due == pending.end()) return;
    const std::vector<Pending> fired(due, pending.end());
    pending.erase(due, pending.end());
    Store(pending);
    for (const Pending& p : fired) {
        shown_.push_back(p.title + ": " + p.msg);
        Log::Info("notification: " + p.title + ": " + p.msg);
        Deliver({p.title, p.msg});
    }
}

// The desktop's service when the run has one, with the banner behind it for what it cannot
// show; the banner alone otherwise.
void NotifyManager::Deliver(const DesktopNotification& notification) {
    if (NotificationService* desktop = NotificationService::current()) {
        desktop->SetFallback(banner);
        desktop->Show(notification);
    } else if (banner) {
        banner->Show(notification);
    } else {
        Log::WarningOnce("notifications: NotifyManager has no banner to show a reminder on.");
    }
}

// What the desktop's service could not deliver comes back here, on the game's thread.
void NotifyManager::Update() {
    if (NotificationService* desktop = NotificationService::current()) desktop->Poll();
}

void NotifyManager::OnDestroy() {
    NotificationService* desktop = NotificationService::current();
    if (desktop && banner && desktop->fallback() == banner) desktop->SetFallback(nullptr);
}

Routine NotifyManager::WatchCo() {
    while (true) {
        co_await RealSeconds(checkSeconds);
        ShowDue();
    }
}

}  // namespace qv
