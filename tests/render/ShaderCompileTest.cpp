/*
 * Compiles the engine's shader programs on a real graphics context, once as desktop GLSL and once
 * as GLSL ES, and checks that a broken shader yields a useful log. Each test opens its own small
 * context first and skips when none can be had. The fixture's helper does the building, so both
 * dialects go through the same list.
 */
#include <gtest/gtest.h>

#include "HeadlessRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShaderProgram.h"

namespace qv::test {

namespace {

class ShaderCompileTest : public HeadlessRenderer {
protected:
    // Builds every program on its own so a failure names the one that broke, and every mix
    // of the parts the lit and the screen programs can be built without.
    void ExpectAllBuild(bool gles) {
        // The loop relies on the ids running from 0 without gaps, with Count last.
        for (int i = 0; i < static_cast<int>(ShaderId::Count); ++i) {
            const ShaderSource& s = ShaderLibrary::Source(static_cast<ShaderId>(i));
            std::string log;
            EXPECT_NE(ShaderProgram::Build(s.name, s.vertex, s.fragment, gles, &log), nullptr) << log;
        }
        const uint32_t lit[] = {kShaderShadows, kShaderMetal, kShaderSharpSky, kShaderExtraLights, kShaderTexture};
        // Both arrays are read with the same bit number, and the final 0 pads this one to five.
        // Mix 5 (binary 00101) builds Lit with shadows and sharp sky, and Post with smooth edges
        // and radial blur; mixes 16 to 31 repeat the Post features of 0 to 15.
        const uint32_t post[] = {kShaderSmoothEdges, kShaderBloom, kShaderRadialBlur, kShaderScreenSized, 0};
        for (uint32_t mix = 0; mix < 32; ++mix) {
            uint32_t litFeatures = 0, postFeatures = 0;
            for (int bit = 0; bit < 5; ++bit) {
                if (mix & (1u << bit)) litFeatures |= lit[bit], postFeatures |= post[bit];
            }
            std::string log;
            EXPECT_NE(ShaderLibrary::Build(ShaderId::Lit, litFeatures, gles, &log), nullptr) << mix << ": " << log;
            EXPECT_NE(ShaderLibrary::Build(ShaderId::Post, postFeatures, gles, &log), nullptr) << mix << ": " << log;
            // Masking leaves Unlit with the texture part or nothing.
            EXPECT_NE(ShaderLibrary::Build(ShaderId::Unlit, litFeatures & kShaderTexture, gles, &log), nullptr) << log;
        }
    }
};

}  // namespace

TEST_F(ShaderCompileTest, EveryProgramBuildsAsGlsl330) {
    Open(64, 64, false);
    if (!device) GTEST_SKIP() << skipReason;
    ExpectAllBuild(false);
}

TEST_F(ShaderCompileTest, EveryProgramBuildsAsGlslEs300) {
    Open(64, 64, true);
    if (!device) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << skipReason;
    ASSERT_NE(device->versionName().find("OpenGL ES"), std::string::npos) << device->versionName();
    ExpectAllBuild(true);
}

TEST_F(ShaderCompileTest, BrokenSourceReportsTheCompilerLog) {
    Open(64, 64, false);
    if (!device) GTEST_SKIP() << skipReason;
    std::string log;
    // The vertex stage is plain, so the undeclared name in the fragment stage is what fails. The
    // log must give both the program's name and the stage.
    EXPECT_EQ(ShaderProgram::Build("broken", "void main() { gl_Position = vec4(0.0); }",
                                   "out vec4 o; void main() { o = undefinedThing; }", false, &log),
              nullptr);
    EXPECT_NE(log.find("broken"), std::string::npos);
    EXPECT_NE(log.find("fragment"), std::string::npos);
}

}  // namespace qv::test
