#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"

namespace qv {

class FrameLoop;
class GraphicsDevice;
class PixelImage;
class RenderSystem;
class SdlInputSource;
class World;

struct EngineOptions {
    bool draw = false;        // make a GL context and draw each frame
    bool window = false;      // a real window (else SDL's offscreen driver) when drawing
    bool fullScreen = false;
    bool vsync = true;
    int width = 1280;
    int height = 720;
    std::string title;        // of the window
    AudioOutput audio = AudioOutput::None;
};

// The engine's systems for one run, hooked into the frame loop in the frame's order:
// input, then pointers, physics after the routines, drawing, then audio. Make it before the
// World it serves, so objects leave the systems before the systems go.
class EngineSystems {
public:
    explicit EngineSystems(EngineOptions options = {});
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    // False, with the reason, when drawing was asked for and no GL context could be made.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool drawing() const { return render_ != nullptr; }

    void Attach(FrameLoop& loop, World& world);
    // Draws the world as it stands now and reads the picture (the last frame of a run).
    std::optional<PixelImage> Capture(World& world);
    glm::ivec2 screenSize() const;
    RenderSystem* render() { return render_.get(); }
    GraphicsDevice* device() { return device_.get(); }

    // False: frames are not drawn, only a Capture is (tools that want one picture of a run).
    bool drawEachFrame = true;

    PhysicsWorld physics;
    InputSystem input;
    UiSystem ui;
    AudioSystem audio;

private:
    void PlatformEvents();
    void Draw(World& world, bool present);

    EngineOptions options_;
    std::string error_;
    std::unique_ptr<GraphicsDevice> device_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<SdlInputSource> sdl_;
    std::optional<bool> effectsStepped_;  // as they were before this run was attached
};

}  // namespace qv
