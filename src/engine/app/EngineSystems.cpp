/*
 * Brings up input, drawing and audio for a run, ties them to the frame loop's hooks and takes them
 * down in dependency order. The device comes first, then the renderer on it, then the SDL source
 * that needs its window; a failure sets error_ and leaves the later parts null. Those null
 * pointers are what the per-frame methods test to skip work. The hooks hold this object and the
 * world by address, so both must outlive the loop's last step.
 */
#include "engine/app/EngineSystems.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"

namespace qv {

EngineSystems::EngineSystems(EngineOptions options) : audio({.output = options.audio}), options_(options) {
    // A run without a device keeps this size; otherwise the real drawable size replaces it below.
    input.SetDrawableSize({options_.width, options_.height});
    if (!options_.draw) return;
    GraphicsDeviceOptions g;
    g.width = options_.width;
    g.height = options_.height;
    g.mode = options_.window ? DisplayMode::Window : DisplayMode::Headless;
    g.fullScreen = options_.fullScreen;
    g.vsync = options_.vsync;
    if (!options_.title.empty()) g.title = options_.title;
    device_ = GraphicsDevice::Create(g, &error_);
    if (!device_) {
        if (error_.empty()) error_ = "no graphics context";
        return;
    }
    render_ = std::make_unique<RenderSystem>(*device_);
    if (!render_->ok()) {
        error_ = render_->error();
        render_.reset();
        return;
    }
    if (options_.window) {
        sdl_ = std::make_unique<SdlInputSource>(input, device_->window());
        sdl_->OpenDevices();
    }
    input.SetDrawableSize(device_->DrawableSize());
}

EngineSystems::~EngineSystems() {
    // The stepping switch is static, so the value saved by Attach is put back for whatever runs
    // next.
    if (effectsStepped_) ParticleEffect::SetStepping(*effectsStepped_);
    // Explicit order is needed: ui is declared before device_, so by default it would be destroyed
    // after the device its graphics depend on.
    ui.ReleaseGraphics();
    render_.reset();
    sdl_.reset();
    device_.reset();
}

void EngineSystems::Attach(FrameLoop& loop, World& world) {
    // Without a renderer no particle is ever seen, so effects are not stepped at all, nor are
    // the behaviours that only change looks.
    effectsStepped_ = ParticleEffect::stepping();
    ParticleEffect::SetStepping(drawing());
    world.SetPicturesMade(drawing());
    loop.AddHook(FrameHook::PlatformEvents, [this] { PlatformEvents(); });
    loop.AddHook(FrameHook::PointerEvents, [this] { ui.ProcessPointers(); });
    loop.AddHook(FrameHook::TriggerContacts, [this] { physics.Step(); });
    loop.AddHook(FrameHook::Draw, [this, &world] { Draw(world, true); });
    loop.AddHook(FrameHook::AfterFrame, [this] { audio.FrameUpdate(); });
}

void EngineSystems::PlatformEvents() {
    if (sdl_) sdl_->Poll();
    // Read every frame because a window's drawable size can change; BeginFrame comes last, after
    // the poll and the new size.
    if (device_) input.SetDrawableSize(device_->DrawableSize());
    input.BeginFrame();
}

void EngineSystems::Draw(World& world, bool present) {
    // Capture passes present as false, so it draws even when drawEachFrame is off.
    if (!render_ || (present && !drawEachFrame)) {
        ui.LayoutLater();
        return;
    }
    const glm::ivec2 size = device_->DrawableSize();
    render_->Render(world);
    ui.Draw(size.x, size.y);
    if (present) render_->Present();
}

std::optional<PixelImage> EngineSystems::Capture(World& world) {
    if (!render_) return std::nullopt;
    Draw(world, false);
    // Read before presenting, since GL leaves the back buffer undefined after a swap.
    PixelImage picture = render_->ReadScreen(3);
    render_->Present();
    return picture;
}

glm::ivec2 EngineSystems::screenSize() const {
    return device_ ? device_->DrawableSize() : glm::ivec2(options_.width, options_.height);
}

}  // namespace qv
