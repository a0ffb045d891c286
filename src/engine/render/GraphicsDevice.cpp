/*
 * Opens an SDL window, shown or hidden, with a GL context, and closes both again. Create runs
 * Open, which starts video, then makes the window, then the context; each step stores its result
 * in a member, so when a later step fails the destructor undoes just what was made. A device that
 * opens is published in current_ under a new generation number, which GPU objects compare with
 * their own to tell whether their GL names still count.
 */
#include "engine/render/GraphicsDevice.h"

#include <cstring>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/LoadedLibraries.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

namespace qv {

namespace {

void SetError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// Must run before the window is created, since SDL picks the window's pixel format from these
// attributes. The version comes out as ES 3.0 or core 3.3.
void SetContextAttributes(const SdlCalls& sdl, bool gles) {
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    sdl.GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl.GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl.GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl.GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    sdl.GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create(const GraphicsDeviceOptions& options, std::string* error) {
    if (current_) {
        SetError(error, "a graphics device is already open");
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. If Open fails, leaving this
    // scope destroys the half-open device and so releases what it had got.
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice(options));
    if (!device->Open(error)) return nullptr;
    return device;
}

bool GraphicsDevice::StartVideo(std::string* error) {
    std::string problem;
    sdl_ = SdlLibrary::Load(&problem);
    if (!sdl_) {
        SetError(error, "SDL video: " + problem);
        return false;
    }
    const SdlCalls& sdl = *sdl_;
    if (headless()) {
        // The hint must win over SDL_VIDEODRIVER from the environment, and it only counts
        // before video starts.
        if (sdl.WasInit(SDL_INIT_VIDEO) && std::strcmp(sdl.GetCurrentVideoDriver(), "offscreen") != 0) {
            SetError(error, std::string("video already runs on the ") + sdl.GetCurrentVideoDriver() + " driver");
            return false;
        }
        sdl.SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    // SDL counts starts of a subsystem, so this also works when video already runs; videoInit_
    // records that one matching QuitSubSystem is owed.
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SetError(error, std::string("SDL video: ") + sdl.GetError());
        return false;
    }
    videoInit_ = true;
    return true;
}

bool GraphicsDevice::Open(std::string* error) {
    if (!StartVideo(error)) return false;
    const SdlCalls& sdl = *sdl_;
    SetContextAttributes(sdl, options_.gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!headless() && options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (headless()) flags |= SDL_WINDOW_HIDDEN;
    window_ = sdl.CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) {
        SetError(error, std::string("SDL window: ") + sdl.GetError());
        return false;
    }
    context_ = sdl.GL_CreateContext(window_);
    if (!context_) {
        SetError(error, std::string("GL context: ") + sdl.GetError());
        return false;
    }
    sdl.GL_MakeCurrent(window_, context_);
    LoadedLibraries::KeepUntilExit();  // the GL driver is loaded now
    // Numbers start at 1 and go up with each opened context, which leaves 0 free to mean that
    // there is none.
    generation_ = nextGeneration_++;
    current_ = this;
    renderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    version_ = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Info("graphics: " + version_ + ", " + renderer_);
    // The swap interval belongs to the current context, so this has to wait until the context has
    // been made current.
    SetVSync(options_.vsync);
    if (options_.fullScreen) SetFullScreen(true);
    ApplyDefaultState();
    return true;
}

void GraphicsDevice::ApplyDefaultState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Left-handed world with +z forward: front faces wind clockwise on screen.
    glFrontFace(GL_CW);
    // Rows are packed without padding: an RGB row 3 pixels wide takes 9 bytes, where GL's default
    // alignment of 4 would stretch it to 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

GraphicsDevice::~GraphicsDevice() {
    // Cleared first, so contextGeneration() gives 0 from here on and a mesh destroyed later does
    // not call GL without a context. A device that never finished opening is not current_ and
    // leaves it alone.
    if (current_ == this) current_ = nullptr;
    LoadedLibraries::KeepUntilExit();  // with what the driver loaded while it drew
    if (!sdl_) return;
    const SdlCalls& sdl = *sdl_;
    // Teardown runs in reverse order of Open: the context goes before its window, and the window
    // before the video subsystem.
    if (context_) sdl.GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) sdl.DestroyWindow(window_);
    if (videoInit_) sdl.QuitSubSystem(SDL_INIT_VIDEO);
}

void GraphicsDevice::Swap() { sdl_->GL_SwapWindow(window_); }

// In pixels, which on a high-DPI display can be more than the window size asked for.
glm::ivec2 GraphicsDevice::DrawableSize() const {
    int w = 0, h = 0;
    sdl_->GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void GraphicsDevice::SetWindowSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    sdl_->SetWindowSize(window_, width, height);
}

void GraphicsDevice::SetFullScreen(bool value) {
    if (headless()) return;
    // The flag follows only a switch that SDL accepted, so fullScreen() keeps its old value after
    // a refusal.
    if (sdl_->SetWindowFullscreen(window_, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = value;
}

void GraphicsDevice::SetVSync(bool value) {
    // Adaptive sync first where the driver has it; the offscreen driver may refuse both.
    if (value && sdl_->GL_SetSwapInterval(-1) == 0) return;
    sdl_->GL_SetSwapInterval(value ? 1 : 0);
}

// Any channel count other than 4 is treated as 3.
PixelImage GraphicsDevice::ReadPixels(int x, int y, int width, int height, int channels) const {
    PixelImage image(width, height, channels == 4 ? 4 : 3);
    if (image.empty()) return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (channels == 4 || !isGles()) {
        glReadPixels(x, y, width, height, channels == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, image.pixels().data());
    } else {
        // ES only promises RGBA reads.
        PixelImage rgba(width, height, 4);
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.pixels().data());
        // Drops each fourth byte: pixel 2 is read from bytes 8 to 10 and written to bytes 6 to 8.
        // The cast comes before the multiplication so that the product is worked out in size_t.
        for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
            for (int c = 0; c < 3; ++c) image.pixels()[i * 3 + c] = rgba.pixels()[i * 4 + c];
        }
    }
    // GL hands over the bottom row first.
    image.FlipRows();
    return image;
}

}  // namespace qv
