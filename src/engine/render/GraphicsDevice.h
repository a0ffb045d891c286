#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/PixelImage.h"

struct SDL_Window;
union SDL_Event;

namespace qv {

struct SdlCalls;

enum class DisplayMode {
    Headless,  // SDL's offscreen driver (EGL, software GL): no X server, nothing shown
    Window,
};

struct GraphicsDeviceOptions {
    int width = 1280;
    int height = 720;
    DisplayMode mode = DisplayMode::Window;
    bool vsync = true;
    bool fullScreen = false;
    bool resizable = true;
    bool gles = false;  // an OpenGL ES 3.0 context instead of desktop 3.3 core
    std::string title = "Game";
};

// The window (or offscreen surface) and its GL context. One is current at a time; GPU
// objects made under one device are remade, not reused, under the next.
class GraphicsDevice {
public:
    // Null, with the reason in *error, when no context can be made.
    static std::unique_ptr<GraphicsDevice> Create(const GraphicsDeviceOptions& options, std::string* error = nullptr);
    static GraphicsDevice* current() { return current_; }
    // The generation of the live context; 0 when there is none. GPU objects remember theirs.
    static uint32_t contextGeneration() { return current_ ? current_->generation_ : 0; }

    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    void Swap();
    glm::ivec2 DrawableSize() const;
    void SetWindowSize(int width, int height);
    void SetFullScreen(bool value);
    bool fullScreen() const { return fullScreen_; }
    void SetVSync(bool value);
    bool headless() const { return options_.mode == DisplayMode::Headless; }
    bool isGles() const { return options_.gles; }
    SDL_Window* window() const { return window_; }
    const std::string& rendererName() const { return renderer_; }
    const std::string& versionName() const { return version_; }

    // Reads the bound framebuffer; rows come out top first. 3 channels for RGB, 4 for RGBA.
    PixelImage ReadPixels(int x, int y, int width, int height, int channels = 3) const;

private:
    explicit GraphicsDevice(const GraphicsDeviceOptions& options) : options_(options) {}
    bool StartVideo(std::string* error);
    bool Open(std::string* error);
    void ApplyDefaultState();

    static inline GraphicsDevice* current_ = nullptr;
    static inline uint32_t nextGeneration_ = 1;

    GraphicsDeviceOptions options_;
    const SdlCalls* sdl_ = nullptr;  // set when video starts
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    uint32_t generation_ = 0;
    bool fullScreen_ = false;
    bool videoInit_ = false;
    std::string renderer_;
    std::string version_;
};

}  // namespace qv
