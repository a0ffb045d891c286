#pragma once

#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/app/PlayScript.h"
#include "engine/ui/WidgetInspector.h"

namespace qv {

class InputSystem;
class PixelImage;
class UiSystem;
class World;

// What a script plays on: the running game's world, UI and input, and how to take a picture.
struct PlayTarget {
    using Shot = std::function<bool(const std::string& file, std::string& error)>;

    World* world = nullptr;
    UiSystem* ui = nullptr;
    InputSystem* input = nullptr;
    // Writes a picture of the game as it stands; false, with the reason, when it could not.
    Shot shot;
    // True once the game has nothing more to show (where an autoplay run ends).
    std::function<bool()> runFinished;
    // Seconds a frame on a fixed step; 0 for a run on the real clock (a window).
    double fixedStep = 0;

    // A shot that writes what `capture` draws as a PNG.
    static Shot PngShot(std::function<std::optional<PixelImage>()> capture);
};

enum class PlayStatus { Running, Held, Failed };

// How a whole script went: the runner's verdict, or the script's bad lines.
struct PlayOutcome {
    PlayStatus status = PlayStatus::Running;
    std::string message;
    int64_t frames = 0;  // stepped for it
    bool held() const { return status == PlayStatus::Held; }
};

// Plays a script on the running game, one frame at a time: before each frame the loop calls
// Next, which does what the script asks of that frame (a press, a key going up) and says whether
// to step one. The script starts once the game has shown its first frame. Lines that need no
// frame (expect, clock, shot) run at once, in order. The first line that does not hold ends the
// script; so does its last line.
class PlayRunner {
public:
    PlayRunner(PlayScript script, PlayTarget target);

    // Reads a script and plays it to its end, stepping a frame with `step` whenever it asks.
    static PlayOutcome PlayText(std::string_view text, PlayTarget target, const std::function<void()>& step);

    // True: step a frame, then call again. False: the script is over; status() says how.
    bool Next();
    // The run ended before the script did (the window closed, the run's frame limit).
    void Stop(const std::string& why);

    PlayStatus status() const { return status_; }
    // The line that did not hold and what was found instead; empty while all holds.
    const PlayLine* failedLine() const { return status_ == PlayStatus::Failed ? &Current() : nullptr; }
    const std::string& found() const { return found_; }
    // One line for the person who ran the script.
    std::string Verdict() const;

private:
    enum class Step { Done, Frame, Failed };

    const PlayLine& Current() const { return script_.lines[line_]; }
    Step Run(const PlayLine& line);
    Step Fail(std::string found);

    Step Wait(const PlayLine& line);
    Step Frames(const PlayLine& line);
    Step Click(const PlayLine& line);
    Step Tap(const PlayLine& line);
    Step Drag(const PlayLine& line);
    Step Key(const PlayLine& line);
    Step Hold(const PlayLine& line);
    Step Until(const PlayLine& line);
    Step UntilRunFinished(const PlayLine& line);
    Step Expect(const PlayLine& line);
    Step ExpectText(const PlayLine& line);
    Step ExpectScene(const PlayLine& line);
    Step Shot(const PlayLine& line);
    Step Clock(const PlayLine& line);

    // Why the widget is not there to be seen, or nothing when it is.
    std::optional<std::string> NotShown(const std::string& path, std::optional<WidgetInfo>* info = nullptr);
    std::optional<std::string> CannotClick(const std::string& path, glm::vec2& at);
    std::optional<std::string> OffScreen(glm::vec2 scriptPoint) const;
    glm::vec2 ToInput(glm::vec2 scriptPoint) const;
    void Press(glm::vec2 at);
    void MoveTo(glm::vec2 at);
    void Release(glm::vec2 at);
    std::string SceneNow() const;
    double RealNow() const;
    double SinceLineStarted() const;

    PlayScript script_;
    PlayTarget target_;
    WidgetInspector inspector_;
    PlayStatus status_ = PlayStatus::Running;
    std::string found_;
    size_t line_ = 0;
    int phase_ = 0;               // how far the line has gone, frame by frame
    double startReal_ = 0;        // real seconds when the line began
    double targetGame_ = 0;       // wait: the game time it waits for
    double stallSince_ = 0;       // wait: real seconds when game time last moved
    double lastGame_ = 0;
    int64_t framesLeft_ = 0;
    glm::vec2 pointer_{0};        // where this line's press went down, input pixels
    int64_t framesRun_ = 0;
    bool sawFirstFrame_ = false;
    bool begun_ = false;          // the current line has had its first call
};

}  // namespace qv
