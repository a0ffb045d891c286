/*
 * Plays a parsed script against a running game by injecting input and inspecting widgets. The
 * caller alternates Next with one stepped frame: Next works through lines until one needs a frame
 * to pass, and returns false once the script has held or failed. Verbs that span frames are small
 * state machines, resumed on each call through phase_, which goes back to 0 between lines. A
 * failing line leaves its reason in found_, and Verdict quotes it with the line's source.
 */
#include "engine/app/PlayRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ClockTicks.h"
#include "engine/platform/Platform.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace qv {

namespace {

constexpr double kTimeSlack = 1e-6;      // seconds; sums of frame steps land a hair short
constexpr double kStallSeconds = 10;     // real seconds of game time standing still before a wait gives up
constexpr int kFinger = 0;               // the touch that taps and drags on a phone

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

// Climbs from object through its parents; the object itself counts, so equal arguments give true.
bool IsAtOrBelow(const GameObject* object, const GameObject* top) {
    for (const Transform* t = object->transform; t; t = t->parent()) {
        if (t->gameObject == top) return true;
    }
    return false;
}

}  // namespace

// The returned callable owns the capture function. A missing picture and a failed write give the
// same message.
PlayTarget::Shot PlayTarget::PngShot(std::function<std::optional<PixelImage>()> capture) {
    return [capture = std::move(capture)](const std::string& file, std::string& error) {
        const std::optional<PixelImage> picture = capture();
        if (picture && picture->WritePNG(file)) return true;
        error = "cannot write the picture to " + file;
        return false;
    };
}

// The inspector is bound to target_.ui here, so ui must be set before a runner is made. It reads
// the member because the parameter has already been moved from.
PlayRunner::PlayRunner(PlayScript script, PlayTarget target)
    : script_(std::move(script)), target_(std::move(target)), inspector_(*target_.ui) {}

// Parses and plays in one call. A script that does not parse fails before any frame is stepped,
// with its errors joined one to a row.
PlayOutcome PlayRunner::PlayText(std::string_view text, PlayTarget target, const std::function<void()>& step) {
    PlayOutcome outcome;
    std::vector<std::string> errors;
    std::optional<PlayScript> script = PlayScript::Parse(text, errors);
    if (!script) {
        outcome.status = PlayStatus::Failed;
        for (const std::string& e : errors) outcome.message += (outcome.message.empty() ? "" : "\n") + e;
        return outcome;
    }
    PlayRunner runner(std::move(*script), std::move(target));
    while (runner.Next()) step();
    outcome.status = runner.status();
    outcome.message = runner.Verdict();
    outcome.frames = runner.framesRun_;
    return outcome;
}

// True means the caller must step one frame before calling again. Lines that finish at once share
// a call, so two checks after a wait judge the same frame. The opening frame is not counted in
// framesRun_.
bool PlayRunner::Next() {
    // The player acts on what the first frame showed, as a person would.
    if (!sawFirstFrame_) {
        sawFirstFrame_ = true;
        return true;
    }
    while (status_ == PlayStatus::Running) {
        // Tested before running a line, so an empty script holds as soon as the first frame has
        // been shown.
        if (line_ >= script_.lines.size()) {
            status_ = PlayStatus::Held;
            break;
        }
        if (!begun_) {
            // Taken once per line, on its first attempt, so time limits and drags measure from
            // there and not from each resumed frame.
            begun_ = true;
            startReal_ = RealNow();
        }
        switch (Run(Current())) {
            // Counting the frame here is also what moves RealNow forward on a fixed step.
            case Step::Frame: ++framesRun_; return true;
            case Step::Failed: status_ = PlayStatus::Failed; return false;
            case Step::Done:
                ++line_;
                // Without this reset the next line would start in the middle of its own sequence.
                phase_ = 0;
                begun_ = false;
                break;
        }
    }
    return false;
}

// For a run that ends from outside. A verdict already reached is kept, a script with no line left
// has held, and otherwise the current line takes the blame.
void PlayRunner::Stop(const std::string& why) {
    if (status_ != PlayStatus::Running) return;
    if (line_ >= script_.lines.size()) {
        status_ = PlayStatus::Held;
        return;
    }
    status_ = PlayStatus::Failed;
    found_ = "the run ended first: " + why;
}

std::string PlayRunner::Verdict() const {
    const std::string frames = std::to_string(framesRun_) + " frames";
    switch (status_) {
        case PlayStatus::Held: return "every line held (" + std::to_string(script_.lines.size()) + " lines, " + frames + ")";
        case PlayStatus::Running: return "still running at line " + std::to_string(Current().number);
        case PlayStatus::Failed: break;
    }
    // line_ does not advance past a failed line, so Current() is still the one to quote.
    return "line " + std::to_string(Current().number) + " did not hold: " + Current().source + "\n  found: " + found_;
}

PlayRunner::Step PlayRunner::Run(const PlayLine& line) {
    switch (line.verb) {
        case PlayVerb::Wait: return Wait(line);
        case PlayVerb::Frames: return Frames(line);
        case PlayVerb::Click: return Click(line);
        case PlayVerb::Tap: return Tap(line);
        case PlayVerb::Drag: return Drag(line);
        case PlayVerb::Key: return Key(line);
        case PlayVerb::Hold: return Hold(line);
        case PlayVerb::Until: return Until(line);
        case PlayVerb::UntilFinish: return UntilRunFinished(line);
        case PlayVerb::Expect: return Expect(line);
        case PlayVerb::ExpectText: return ExpectText(line);
        case PlayVerb::ExpectScene: return ExpectScene(line);
        case PlayVerb::Shot: return Shot(line);
        case PlayVerb::Clock: return Clock(line);
    }
    return Fail("a line the runner does not know");
}

// Returns Step::Failed so a verb can give its reason and end in one expression; Next then turns
// that into the status.
PlayRunner::Step PlayRunner::Fail(std::string found) {
    found_ = std::move(found);
    return Step::Failed;
}

// The player's own clock: the frames stepped for the script on a fixed step, else the machine's
// steady clock. Not the game's real time, which stands still while the game holds its clocks.
double PlayRunner::RealNow() const {
    // With a step of 1/60, 90 frames count as 1.5 seconds however long the machine took over them.
    if (target_.fixedStep > 0) return static_cast<double>(framesRun_) * target_.fixedStep;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double PlayRunner::SinceLineStarted() const { return RealNow() - startReal_; }

// Game time, so slow motion stretches a wait; a game paused for good fails it instead of hanging.
PlayRunner::Step PlayRunner::Wait(const PlayLine& line) {
    const double game = Time::timeAsDouble(), real = RealNow();
    // Only the first call sets the target; later calls just need phase_ to be non-zero. Waiting
    // 0.5 s at 1/60 takes 30 frames at normal speed and 60 at half speed.
    if (phase_++ == 0) {
        targetGame_ = game + line.seconds;
        lastGame_ = game;
        stallSince_ = real;
    }
    // The slack keeps a sum of steps that lands just under the target from costing one more frame.
    if (game + kTimeSlack >= targetGame_) return Step::Done;
    // Any change in game time restarts the stall timer, so only an unbroken standstill fails the
    // wait: about 600 frames at a fixed step of 1/60.
    if (game != lastGame_) {
        lastGame_ = game;
        stallSince_ = real;
    } else if (real - stallSince_ >= kStallSeconds) {
        return Fail("game time stood still for " + Seconds(kStallSeconds) + " of real time (" +
                    (Time::held ? std::string("the game holds its clocks, as while the player is away")
                                : "the time scale is " + std::to_string(Time::timeScale)) + ")");
    }
    return Step::Frame;
}

PlayRunner::Step PlayRunner::Frames(const PlayLine& line) {
    // A count of 2 returns Frame twice and then Done; a count of 0 is done at once and lets no
    // frame pass.
    if (phase_++ == 0) framesLeft_ = line.frames;
    if (framesLeft_ == 0) return Step::Done;
    --framesLeft_;
    return Step::Frame;
}

// A press in one frame and its release in the next, where the widget is drawn, as a finger or
// the mouse gives it; the pointer rules then decide who gets it.
PlayRunner::Step PlayRunner::Click(const PlayLine& line) {
    if (phase_ == 0) {
        // Filled in only when the widget can be pressed. Press keeps the point in pointer_, so the
        // release lands on the same spot even if the widget has moved by then.
        glm::vec2 at(0);
        if (std::optional<std::string> why = CannotClick(line.path, at)) return Fail(*why);
        Press(at);
    } else if (phase_ == 1) {
        Release(pointer_);
    } else {
        // Reached on the third call, after the frame that handled the release, so the next line
        // sees the result of the click.
        return Step::Done;
    }
    ++phase_;
    return Step::Frame;
}

// The same press and release as Click, but at a point given by the script; nothing checks that a
// widget is there.
PlayRunner::Step PlayRunner::Tap(const PlayLine& line) {
    if (phase_ == 0) {
        if (std::optional<std::string> why = OffScreen(line.from)) return Fail(*why);
        Press(ToInput(line.from));
    } else if (phase_ == 1) {
        Release(pointer_);
    } else {
        return Step::Done;
    }
    ++phase_;
    return Step::Frame;
}

// Down at the start, along the straight line over the time given (real seconds, as a hand
// moves), and up at the end one frame after it got there.
PlayRunner::Step PlayRunner::Drag(const PlayLine& line) {
    // Phase 0 presses, 1 moves, 2 releases and 3 is done. Both ends are checked before the press,
    // so a bad end point cannot leave the pointer held down.
    if (phase_ == 0) {
        std::optional<std::string> why = OffScreen(line.from);
        if (!why) why = OffScreen(line.to);
        if (why) return Fail(*why);
        Press(ToInput(line.from));
        phase_ = 1;
        return Step::Frame;
    }
    if (phase_ == 3) return Step::Done;
    if (phase_ == 2) {
        Release(pointer_);
        phase_ = 3;
        return Step::Frame;
    }
    // Position follows elapsed time, not a frame count, so uneven frames still arrive on time. A
    // 0.5 s drag at 1/60 makes its first move at t = 1/30 and arrives on the 30th. Zero seconds
    // jumps to the end on the first move and avoids dividing by zero.
    const double t = line.seconds > 0 ? SinceLineStarted() / line.seconds : 1.0;
    const bool there = t + kTimeSlack >= 1;
    // On arrival line.to is used exactly, because t may have passed 1 and mix would overshoot.
    MoveTo(ToInput(there ? line.to : glm::mix(line.from, line.to, static_cast<float>(t))));
    if (there) phase_ = 2;  // the pointer rests a frame at the end before it lifts
    return Step::Frame;
}

PlayRunner::Step PlayRunner::Key(const PlayLine& line) {
    if (phase_ >= 2) return Step::Done;
    // The second argument is true on the first call and false on the second, so the key is down
    // for one frame.
    target_.input->InjectKey(line.key, phase_ == 0);
    ++phase_;
    return Step::Frame;
}

PlayRunner::Step PlayRunner::Hold(const PlayLine& line) {
    if (phase_ == 0) {
        target_.input->InjectKey(line.key, true);
        phase_ = 1;
    } else if (phase_ == 1) {
        // Measured on the player's clock, so a paused game does not prolong the hold. Even with
        // zero seconds the key stays down for one frame, since the press has already returned.
        if (SinceLineStarted() + kTimeSlack < line.seconds) return Step::Frame;
        target_.input->InjectKey(line.key, false);
        phase_ = 2;
    } else {
        return Step::Done;
    }
    return Step::Frame;
}

PlayRunner::Step PlayRunner::Until(const PlayLine& line) {
    // Looked at before the time limit, so a widget that appears on the last permitted frame still
    // passes, and a limit of 0 amounts to a single check. The reason is kept so a timeout can say
    // what was still in the way.
    const std::optional<std::string> why = NotShown(line.path);
    if (!why) return Step::Done;
    if (SinceLineStarted() + kTimeSlack >= line.seconds) return Fail("after " + Seconds(line.seconds) + ", " + *why);
    return Step::Frame;
}

PlayRunner::Step PlayRunner::UntilRunFinished(const PlayLine& line) {
    // Without the callback the wait could not succeed, so it fails at once instead of using up its
    // time.
    if (!target_.runFinished) return Fail("this game does not say when its run is over");
    if (target_.runFinished()) return Step::Done;
    if (SinceLineStarted() + kTimeSlack >= line.seconds) {
        return Fail("the run was not over after " + Seconds(line.seconds) + " (the scene is " + SceneNow() + ")");
    }
    return Step::Frame;
}

PlayRunner::Step PlayRunner::Expect(const PlayLine& line) {
    if (std::optional<std::string> why = NotShown(line.path)) return Fail(*why);
    return Step::Done;
}

PlayRunner::Step PlayRunner::ExpectText(const PlayLine& line) {
    std::optional<WidgetInfo> info;
    // When no reason comes back, info is known to hold a value, which the lines below rely on. The
    // text must match exactly.
    if (std::optional<std::string> why = NotShown(line.path, &info)) return Fail(*why);
    if (!info->text) return Fail(line.path + " shows no text");
    if (*info->text != line.text) return Fail(line.path + " reads \"" + *info->text + "\"");
    return Step::Done;
}

PlayRunner::Step PlayRunner::ExpectScene(const PlayLine& line) {
    const Scene* scene = target_.world->activeScene();
    // A script names the scene by index or by name; path carries the name when there is no index.
    // With no active scene the line fails.
    const bool same = scene && (line.sceneIndex ? scene->buildIndex() == *line.sceneIndex : scene->name() == line.path);
    return same ? Step::Done : Fail("the scene is " + SceneNow());
}

PlayRunner::Step PlayRunner::Shot(const PlayLine& line) {
    if (!target_.shot) return Fail("this run takes no pictures");
    std::string error;
    return target_.shot(line.path, error) ? Step::Done : Fail(error.empty() ? "no picture was written" : error);
}

PlayRunner::Step PlayRunner::Clock(const PlayLine& line) {
    // Rounded to a whole tick, so fractions of an hour work and a negative number moves the clock
    // back.
    ClockTicks::MoveBy(std::llround(line.hours * static_cast<double>(ClockTicks::perHour)));
    return Step::Done;
}

// Returns why the widget is not visible, or nothing when it is. A widget that exists but is hidden
// still fills out; a missing one leaves it untouched.
std::optional<std::string> PlayRunner::NotShown(const std::string& path, std::optional<WidgetInfo>* out) {
    std::optional<WidgetInfo> info = inspector_.Inspect(path);
    if (!info) return inspector_.WhyMissing(path);
    std::optional<std::string> why;
    if (!info->shown) why = path + " is not shown: " + info->hiddenBy;
    if (out) *out = std::move(info);
    return why;
}

// A widget a player could press now: shown, its button or slider interactable, and the topmost
// thing at its centre (or under it, such as its label).
std::optional<std::string> PlayRunner::CannotClick(const std::string& path, glm::vec2& at) {
    std::optional<WidgetInfo> info;
    if (std::optional<std::string> why = NotShown(path, &info)) return why;
    // The search includes the object itself and goes upwards, so a path to a button's label is
    // judged by the button. A widget with no Selectable passes this test and is left to the
    // pointer test below.
    const Selectable* selectable = info->object->GetComponentInParent<Selectable>();
    if (selectable && !selectable->IsInteractable()) {
        const std::string who = selectable->gameObject == info->object ? path : WidgetInspector::PathOf(selectable->gameObject);
        return who + " cannot be pressed: " + (selectable->interactable ? "a fading group above it does not let it" : "it is not interactable");
    }
    const std::optional<glm::vec2> centre = target_.ui->ScreenCenter(path);
    const glm::ivec2 screen = target_.input->drawableSize();
    if (!centre || centre->x < 0 || centre->y < 0 || centre->x > screen.x || centre->y > screen.y) {
        return path + " has its centre off the screen";
    }
    const GameObject* hit = target_.ui->Raycast(*centre);
    if (!hit) return path + " takes no pointer at its centre";
    // Accepted both ways round: the hit may be a label inside the named button, or the button
    // around a named label. A sibling panel lying on top is neither, and is reported as the cover.
    if (!IsAtOrBelow(hit, info->object) && !IsAtOrBelow(info->object, hit)) {
        return path + " is covered at its centre by " + WidgetInspector::PathOf(hit);
    }
    at = *centre;
    return std::nullopt;
}

std::optional<std::string> PlayRunner::OffScreen(glm::vec2 p) const {
    const glm::ivec2 screen = target_.input->drawableSize();
    if (p.x <= static_cast<float>(screen.x) && p.y <= static_cast<float>(screen.y)) return std::nullopt;
    char text[96];
    std::snprintf(text, sizeof text, "%g %g is off the %d x %d screen", p.x, p.y, screen.x, screen.y);
    return std::string(text);
}

// Scripts count from the top-left corner down, as pictures do; input counts from the bottom up.
glm::vec2 PlayRunner::ToInput(glm::vec2 p) const {
    // On a screen 720 high, a script's y of 100 becomes 620. The current drawable size is used, so
    // a resize between lines is followed.
    return {p.x, static_cast<float>(target_.input->drawableSize().y) - p.y};
}

// Remembers the point for the later Release. Press, MoveTo and Release choose touch or mouse by
// the same test and share kFinger, so one gesture stays one pointer throughout.
void PlayRunner::Press(glm::vec2 at) {
    pointer_ = at;
    if (Platform::IsMobile()) {
        target_.input->InjectTouch(kFinger, TouchPhase::Began, at);
    } else {
        target_.input->InjectMouse(at, true);
    }
}

void PlayRunner::MoveTo(glm::vec2 at) {
    // Updated on every move so that a drag lifts where it last was, not where it began.
    pointer_ = at;
    if (Platform::IsMobile()) {
        target_.input->InjectTouch(kFinger, TouchPhase::Moved, at);
    } else {
        target_.input->InjectMouseMove(at);
    }
}

void PlayRunner::Release(glm::vec2 at) {
    if (Platform::IsMobile()) {
        target_.input->InjectTouch(kFinger, TouchPhase::Ended, at);
    } else {
        target_.input->InjectMouse(at, false);
    }
}

// Wording for failure messages, such as 2 "Menu"; it copes with no active scene because a check
// can run before one is loaded.
std::string PlayRunner::SceneNow() const {
    const Scene* scene = target_.world->activeScene();
    return scene ? std::to_string(scene->buildIndex()) + " \"" + scene->name() + "\"" : "none (nothing is loaded)";
}

}  // namespace qv
