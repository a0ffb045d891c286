#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/app/Harness.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"

namespace qv::test {

// Needs a display (Xvfb will do); skipped without one.
TEST(WindowTest, WindowResizesAndKeepsDrawing) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display for a window";
    GraphicsDeviceOptions options;
    options.width = 320;
    options.height = 200;
    options.vsync = false;
    std::string error;
    auto device = GraphicsDevice::Create(options, &error);
    if (!device) GTEST_SKIP() << "no window: " << error;
    EXPECT_FALSE(device->headless());
    EXPECT_EQ(device->DrawableSize(), glm::ivec2(320, 200));
    RenderSystem renderer(*device);
    ASSERT_TRUE(renderer.ok()) << renderer.error();

    device->SetWindowSize(400, 300);
    device->SetFullScreen(true);
    device->SetFullScreen(false);
    device->SetWindowSize(400, 300);
    // The window manager may take a moment; the renderer follows whatever size it reports.
    renderer.renderScale = 0.5f;
    const glm::ivec2 size = device->DrawableSize();
    Harness harness;
    renderer.Render(harness.world());
    EXPECT_EQ(renderer.renderSize(), glm::ivec2(size.x / 2, size.y / 2));
    EXPECT_EQ(renderer.ReadScreen().width(), size.x);
    renderer.Present();
}

}  // namespace qv::test
