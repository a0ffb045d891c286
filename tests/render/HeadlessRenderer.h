#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace qv::test {

// A hidden offscreen device and a render system for a drawing test. Tests call Open() first
// and skip when this machine cannot make a GL context.
class HeadlessRenderer : public ::testing::Test {
protected:
    void Open(int width = 320, int height = 180, bool gles = false) {
        RenderSettings::Reset();
        GraphicsDeviceOptions options;
        options.width = width;
        options.height = height;
        options.mode = DisplayMode::Headless;
        options.gles = gles;
        options.vsync = false;
        std::string error;
        device = GraphicsDevice::Create(options, &error);
        if (!device) {
            skipReason = "no offscreen GL context (SDL offscreen driver, EGL, Mesa): " + error;
            return;
        }
        renderer = std::make_unique<RenderSystem>(*device);
    }

    void TearDown() override {
        renderer.reset();
        device.reset();
        RenderSettings::Reset();
    }

    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<RenderSystem> renderer;
    std::string skipReason;
};

}  // namespace qv::test

// Skips the test, with the reason, when Open() could not make a context.
#define QV_REQUIRE_GL()                                  \
    do {                                                 \
        if (!device) GTEST_SKIP() << skipReason;         \
        ASSERT_TRUE(renderer->ok()) << renderer->error(); \
    } while (0)
