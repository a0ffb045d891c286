/*
 * Runs a state machine over animation clips and writes the sampled values into transforms. A Tick
 * picks up the controller, enters the default state if a restart is pending, takes at most one
 * transition, advances the clock while firing events, and then samples the clip. The position in
 * the clip wraps on loops, while the time played in the state keeps growing so that exit times can
 * count laps. Play enters a state and samples it at once. Event handlers run in the middle of
 * these steps, so member state may differ after a call that fires events.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace qv {

namespace {

// A clip shorter than this counts as a pose: it is written once and never loops.
constexpr float kMinClipLength = 1e-4f;
// More wraps of a looping clip in one step than this are not worth firing events for.
constexpr int kMaxWrapsPerStep = 4;

}  // namespace

// Warns once per name, since insert reports false for a name already present. Without a controller
// nothing is recorded, so the warning can still come later.
void Animator::WarnUnknown(const std::string& name) const {
    if (!controller || controller->FindParameter(name) || !warned_.insert(name).second) return;
    Log::Warning("animator on '" + gameObject->name + "' has no parameter '" + name + "'");
}

// The value is stored even if the name is unknown, so parameters can be set before a controller is
// assigned.
void Animator::SetInteger(const std::string& name, int value) {
    WarnUnknown(name);
    values_[name] = value;
}

// A value that was set wins over the controller's default, and 0 is the last resort.
int Animator::GetInteger(const std::string& name) const {
    auto it = values_.find(name);
    if (it != values_.end()) return it->second;
    const AnimatorParameter* p = controller ? controller->FindParameter(name) : nullptr;
    return p ? p->defaultValue : 0;
}

void Animator::SetBool(const std::string& name, bool value) { SetInteger(name, value ? 1 : 0); }
bool Animator::GetBool(const std::string& name) const { return GetInteger(name) != 0; }

void Animator::SetTrigger(const std::string& name) {
    WarnUnknown(name);
    triggers_.insert(name);
}

void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

bool Animator::Ready() {
    if (!controller || controller->states.empty()) return false;
    // The stored pointer serves only to notice a change of controller. Bindings belong to the old
    // one's clips and are dropped, while parameter values and triggers carry over.
    if (controller.get() != boundController_) {
        bindings_.clear();
        boundController_ = controller.get();
        restart_ = true;
    }
    return true;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const int s = Ready() ? controller->FindState(stateName) : -1;
    if (s < 0) return;
    const AnimationClip* clip = controller->states[s].clip.get();
    // Ready may just have asked for a restart; left set, it would make the next Tick replace this
    // jump with the default state.
    restart_ = false;
    // A share of 0.5 on a clip of 2 s starts at 1 s.
    Enter(s, clip ? normalizedTime * clip->length() : 0);
    Sample();
}

std::string Animator::currentStateName() const {
    const AnimatorState* s = State();
    return s ? s->name : std::string();
}

float Animator::normalizedTime() const {
    const AnimatorState* s = State();
    // A pose counts as played through, which also avoids dividing by a length near zero.
    if (!s || !s->clip || s->clip->length() < kMinClipLength) return 1.0f;
    return played_ / s->clip->length();
}

void Animator::AddEventHandler(const std::string& functionName, EventHandler handler) {
    handlers_[functionName] = std::move(handler);
}

void Animator::RemoveEventHandler(const std::string& functionName) { handlers_.erase(functionName); }

// Only sets a flag. The default state is entered in the next Tick, so no event handler runs from
// here.
void Animator::OnEnable() { restart_ = true; }

void Animator::Update() {
    Tick(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// The index is -1 before the first entry and may not fit a newly assigned controller, so it is
// checked at each use.
const AnimatorState* Animator::State() const {
    if (!controller || state_ < 0 || state_ >= static_cast<int>(controller->states.size())) return nullptr;
    return &controller->states[state_];
}

void Animator::Tick(float seconds) {
    if (!Ready()) return;
    if (restart_) {
        restart_ = false;
        // Ready has made sure there is at least one state, so the clamp has a valid range.
        Enter(std::clamp(controller->defaultState, 0, static_cast<int>(controller->states.size()) - 1), 0);
    }
    // Transitions come before the clock moves, so a state entered now already plays this step at
    // its own speed.
    TryTransitions();
    const AnimatorState* s = State();
    const AnimationClip* clip = s ? s->clip.get() : nullptr;
    // A negative speed holds the clip still; it does not play backwards.
    const float step = std::max(0.0f, seconds * speed * (s ? s->speed : 1.0f));
    if (clip && clip->length() >= kMinClipLength) {
        const float length = clip->length();
        const float from = time_;
        time_ += step;
        played_ += step;
        if (clip->loop) {
            // FireEvents needs the time before wrapping to count the laps. From 0.9 with a step of
            // 0.3 in a clip of 1 s it gets 1.2, and only then does the clock become 0.2.
            FireEvents(from, time_, false);
            if (time_ >= length) time_ = std::fmod(time_, length);
        } else {
            time_ = std::min(time_, length);
            // Reaching the end includes events placed exactly there. Later steps start from that
            // same time, so they do not fire again.
            FireEvents(from, time_, time_ >= length);
        }
    }
    Sample();
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const AnimatorParameter* p = controller->FindParameter(c.parameter);
    // A trigger has no number to compare: If asks for it to be set, and any other mode for it to
    // be unset.
    if (p && p->type == AnimatorParameterType::Trigger) return (c.mode == ConditionMode::If) == IsTriggerSet(c.parameter);
    // GetInteger, with the parameter already found: this runs for every condition every frame.
    const auto set = values_.find(c.parameter);
    const int v = set != values_.end() ? set->second : p ? p->defaultValue : 0;
    switch (c.mode) {
        // SetTrigger accepts any name, so a trigger set under a parameter of another type counts
        // here too.
        case ConditionMode::If: return v != 0 || IsTriggerSet(c.parameter);
        case ConditionMode::IfNot: return v == 0 && !IsTriggerSet(c.parameter);
        case ConditionMode::Equals: return v == c.threshold;
        case ConditionMode::NotEqual: return v != c.threshold;
        case ConditionMode::Greater: return v > c.threshold;
        case ConditionMode::Less: return v < c.threshold;
    }
    return false;
}

bool Animator::TryTransitions() {
    // Transitions from any state come first, as in the common engines.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller->transitions) {
            const bool fromHere = pass == 0 ? t.from == AnimatorTransition::anyState : t.from == state_;
            if (!fromHere || t.to < 0 || t.to >= static_cast<int>(controller->states.size())) continue;
            // Without this, an any-state transition with only an exit time would keep re-entering
            // the state it leads to.
            if (pass == 0 && t.to == state_ && t.conditions.empty()) continue;
            // Laps are counted, so an exit time of 2 on a looping clip waits for two full rounds.
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            if (!t.hasExitTime && t.conditions.empty()) continue;
            // True for an empty list, which lets a transition with only an exit time through.
            if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); })) continue;
            // Triggers are used up before Enter, so one set again by an event handler during the
            // entry survives for the next step. For names that are not triggers the reset does
            // nothing.
            for (const AnimatorCondition& c : t.conditions) ResetTrigger(c.parameter);
            Enter(t.to, 0);
            return true;
        }
    }
    return false;
}

void Animator::Enter(int state, float time) {
    state_ = state;
    time_ = time;
    played_ = time;
    // An event at the very start of the clip belongs to this entry.
    const AnimatorState* s = State();
    // Starting from -1 and including the end picks out events at exactly 0. Entering further into
    // the clip fires nothing.
    if (s && s->clip && time == 0) FireEvents(-1.0f, 0.0f, true);
}

void Animator::FireEvents(float from, float to, bool includeEnd) {
    const AnimationClip* clip = State() ? State()->clip.get() : nullptr;
    if (!clip || clip->events().empty()) return;
    const float length = clip->length();
    // Splits the step into laps. In a looping clip of 1 s, going from 0.9 to 2.3 gives two wraps:
    // the rest of the first lap, one whole lap, then the start up to 0.3. Laps beyond the fifth
    // are dropped.
    const int wraps = clip->loop && length >= kMinClipLength ? static_cast<int>(to / length) : 0;
    for (int lap = 0; lap <= std::min(wraps, kMaxWrapsPerStep); ++lap) {
        const float lo = lap == 0 ? from : -1.0f;  // a new lap includes its start
        const float hi = lap == wraps ? to - wraps * length : length;
        const bool closed = lap == wraps ? includeEnd : false;
        const auto due = [&](const AnimationEvent& e) { return e.time > lo && e.time <= hi && (closed || e.time < hi); };
        // Most steps fire nothing: the copy a handler needs is made only for a step that does.
        if (std::none_of(clip->events().begin(), clip->events().end(), due)) continue;
        const std::vector<AnimationEvent> events = clip->events();  // a handler may change the clip
        for (const AnimationEvent& e : events) {
            if (!due(e)) continue;
            // Looked up for each event, since an earlier handler may have changed the table. The
            // "event:" prefix keeps these warnings apart from those for parameters of the same
            // name.
            auto h = handlers_.find(e.functionName);
            if (h != handlers_.end()) {
                h->second(e);
            } else if (warned_.insert("event:" + e.functionName).second) {
                Log::Warning("animation event '" + e.functionName + "' on '" + gameObject->name + "' has no handler");
            }
            // The handler may have destroyed or switched off this object, and then the remaining
            // events are dropped.
            if (IsDestroyed() || !isLive()) return;
        }
    }
}

void Animator::Sample() {
    const AnimatorState* s = State();
    if (!s || !s->clip) return;
    const AnimationClip& clip = *s->clip;
    for (size_t i = 0; i < clip.curves().size(); ++i) {
        Transform* target = Bound(clip, i);
        // The path matched no child, or the binding no longer resolves; the other curves are still
        // written.
        if (!target) continue;
        const TransformCurve& curve = clip.curves()[i];
        const glm::vec3 v = curve.Evaluate(time_);
        switch (curve.property) {
            case TransformProperty::Position: target->localPosition = v; break;
            case TransformProperty::EulerAngles: target->SetLocalEulerAngles(v); break;
            case TransformProperty::Scale: target->localScale = v; break;
        }
    }
}

// Looks the paths up once per clip and keeps the results in curve order, so the index fits both
// lists. A changed number of curves causes a new lookup. Failed lookups are kept as well, so a
// child added later is not found until then.
Transform* Animator::Bound(const AnimationClip& clip, size_t curve) {
    auto& list = bindings_[&clip];
    if (list.size() != clip.curves().size()) {
        list.clear();
        for (const TransformCurve& c : clip.curves()) {
            list.emplace_back(c.path.empty() ? transform() : transform()->Find(c.path));
        }
    }
    return list[curve].Get();
}

}  // namespace qv
