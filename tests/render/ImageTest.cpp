/*
 * Checks PixelImage's PNG output by decoding it with stb_image, its row flip by reading pixels
 * back, and its failed writes by catching the logged errors.
 */
#include <filesystem>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"

namespace qv::test {

TEST(ImageTest, PngRoundTripsAndFlipKeepsRows) {
    PixelImage image(3, 2, 4);
    image.SetPixel(0, 0, {1, 0, 0, 1});
    image.SetPixel(2, 1, {0, 0, 1, 0.5f});
    const std::vector<uint8_t> png = image.EncodeToPNG();
    int w = 0, h = 0, n = 0;
    unsigned char* back = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(std::equal(image.pixels().begin(), image.pixels().end(), back));
    stbi_image_free(back);

    image.FlipRows();
    EXPECT_EQ(image.GetPixel(0, 1), glm::vec4(1, 0, 0, 1));
    // Eight bits cannot hold 0.5 exactly, since 0.5 * 255 is 127.5, hence the tolerance.
    EXPECT_NEAR(image.GetPixel(2, 0).a, 0.5f, 0.01f);
    EXPECT_EQ(image.GetPixel(5, 5), glm::vec4(0)) << "outside reads transparent black";
}

TEST(ImageTest, UnwritablePathFailsCleanly) {
    PixelImage image(2, 2, 3);
    std::vector<std::string> errors;
    auto old = Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    EXPECT_FALSE(image.WritePNG("/nonexistent-folder/x.png"));
    // The folder is writable here, so the refusal comes from the image having no pixels.
    EXPECT_FALSE(PixelImage().WritePNG((std::filesystem::temp_directory_path() / "empty.png").string()));
    // The sink writes to a local vector, so the old one must return before the test ends.
    Log::SetSink(old);
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace qv::test
