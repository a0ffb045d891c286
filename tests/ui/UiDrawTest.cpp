/*
 * Draws a whole UI panel through real OpenGL without a display, then checks single pixels against
 * the colours the panel was built from. OffscreenGl supplies the context and framebuffer, the
 * Build functions create the objects, and the test reads the picture back and samples it at places
 * taken from the laid-out rectangles. Object names matter, since the test finds its rectangles by
 * path. A second test only builds the shaders in their ES form. Both skip where no offscreen
 * context can be opened.
 */
#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION

#include "UiTestScene.h"
#include "engine/core/LoadedLibraries.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSprite.h"

namespace qv::test {
namespace {

// The window, the framebuffer, the scene and the pixel arithmetic all use this one size.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A hidden window on SDL's offscreen driver (EGL and Mesa's software GL: no X server) with a
// GL 3.3 core context, and a framebuffer of its own to draw into.
class OffscreenGl {
public:
    // Returns false with the reason in *why at the first step that fails. Whatever was set up
    // before that stays for the destructor to undo.
    bool Open(std::string* why) {
        std::string problem;
        sdl_ = SdlLibrary::Load(&problem);
        if (!sdl_) {
            *why = "no SDL: " + problem;
            return false;
        }
        // SDL picks its video driver during InitSubSystem, so the hint has to come first.
        sdl_->SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (sdl_->InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(why, "no video");
        sdlUp_ = true;
        // The attributes apply to windows and contexts created after them, so they precede both.
        sdl_->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        sdl_->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        sdl_->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = sdl_->CreateWindow("ui", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) return Fail(why, "no window");
        // SDL also makes the new context current, which the gl calls below depend on.
        context_ = sdl_->GL_CreateContext(window_);
        if (!context_) return Fail(why, "no GL 3.3 core context");
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        // Stays bound for both drawing and reading, so the test's clear, the UI's drawing and
        // ReadPixels all use it.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        // Fail returns false, so the right side both fills in the reason and gives the result.
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE || Fail(why, "no framebuffer");
    }

    // Undoes Open in reverse: the GL objects go while their context still exists, then the
    // context, the window and SDL's video. Each step is guarded, so a half-finished Open is
    // handled too, and sdl_ is set whenever a guard holds.
    ~OffscreenGl() {
        LoadedLibraries::KeepUntilExit();  // so a leak report at exit can name the GL driver
        if (context_) {
            glDeleteRenderbuffers(1, &color_);
            glDeleteFramebuffers(1, &fbo_);
            sdl_->GL_DeleteContext(context_);
        }
        if (window_) sdl_->DestroyWindow(window_);
        if (sdlUp_) sdl_->QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Rows top first, as pictures are stored.
    std::vector<uint8_t> ReadPixels() const {
        std::vector<uint8_t> bottomUp(kWidth * kHeight * 4), topDown(bottomUp.size());
        // Rows come without padding, as the y * kWidth * 4 offsets below assume.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        for (int y = 0; y < kHeight; ++y) {
            // GL returns the bottom row first, so row 0 lands in row 719 and row 719 in row 0.
            std::copy_n(&bottomUp[y * kWidth * 4], kWidth * 4, &topDown[(kHeight - 1 - y) * kWidth * 4]);
        }
        return topDown;
    }

private:
    // Uses sdl_ for the error text, so it may be called only once the library is loaded. Open
    // words the load failure itself for that reason.
    bool Fail(std::string* why, const char* what) const {
        *why = std::string(what) + ": " + sdl_->GetError();
        return false;
    }

    const SdlCalls* sdl_ = nullptr;
    // Set only after InitSubSystem succeeds, so that QuitSubSystem is paired with it.
    bool sdlUp_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint fbo_ = 0;
    GLuint color_ = 0;
};

// These colours are opaque, so inside a shape a pixel shows the shape's own colour and not a mix
// with what lies beneath.
const glm::vec4 kBackdrop{0.05f, 0.07f, 0.11f, 1};
const glm::vec4 kPanel{0.11f, 0.13f, 0.18f, 1};
const glm::vec4 kTrack{0.21f, 0.24f, 0.32f, 1};
const glm::vec4 kOrange{1.0f, 0.56f, 0.16f, 1};
const glm::vec4 kCyan{0.22f, 0.78f, 1.0f, 1};
const glm::vec4 kGreen{0.25f, 0.85f, 0.5f, 1};
const glm::vec4 kMuted{0.6f, 0.65f, 0.76f, 1};
const glm::vec4 kGold{1.0f, 0.8f, 0.25f, 1};

// Both the anchor and the last argument are {0, 1}, the upper-left corner, so `at` leads from the
// parent's corner to the label's. Y points up, which makes offsets into the parent negative.
Text* Label(const char* name, Transform* parent, const char* text, float size, glm::vec2 at, glm::vec2 box,
            TextAnchor align = TextAnchor::MiddleLeft, glm::vec4 color = glm::vec4(1)) {
    Text* t = UiFactory::CreateText(name, parent, text, size, align);
    t->rectTransform()->Place({0, 1}, at, box, {0, 1});
    t->color = color;
    return t;
}

void BuildHeader(Transform* p) {
    Text* title = Label("Title", p, "RACE SETUP", 64, {80, -56}, {700, 80});
    title->bold = true;
    Label("Subtitle", p, "Season 2 \u00B7 Level 7 \u00B7 Night Harbour", 30, {82, -136}, {700, 44}, TextAnchor::MiddleLeft, kMuted);
    Image* chip = UiFactory::CreateImage("Coins", p, kTrack, UiSprite::Circle());
    // Hung from the upper-right corner: the chip's right edge is 80 units inside the panel's.
    chip->rectTransform()->Place({1, 1}, {-80, -64}, {270, 72}, {1, 1});
    // Without a last argument the position is the coin's centre, so it spans 18 to 62 across the
    // chip and ends before the amount at 78.
    UiFactory::CreateImage("Coin", chip->transform(), kGold, UiSprite::Circle())->rectTransform()->Place({0, 0.5f}, {40, 0}, {44, 44});
    Text* coins = Label("Amount", chip->transform(), "12,450", 36, {78, 0}, {170, 72}, TextAnchor::MiddleLeft, kGold);
    // Replaces Label's corner placement with one centred on the chip's left edge.
    coins->rectTransform()->Place({0, 0.5f}, {78, 0}, {170, 72}, {0, 0.5f});
    coins->bold = true;
}

void BuildBars(Transform* p) {
    Label("BoostLabel", p, "BOOST", 30, {80, -240}, {300, 40}, TextAnchor::MiddleLeft, kMuted)->bold = true;
    UiFactory::CreateImage("BoostTrack", p, kTrack, UiSprite::Circle())->rectTransform()->Place({0, 1}, {80, -296}, {600, 30}, {0, 1});
    Image* boost = UiFactory::CreateImage("BoostFill", p, kOrange, UiSprite::Circle());
    // The same rectangle as the track, created later so that it covers it. At half fill the left
    // 300 of 600 units are orange and the track shows in the rest.
    boost->rectTransform()->Place({0, 1}, {80, -296}, {600, 30}, {0, 1});
    boost->fillMethod = FillMethod::Horizontal;
    boost->fillAmount = 0.5f;
    // Ends at 580 + 100 = 680, level with the bar's right end at 80 + 600.
    Label("BoostValue", p, "50%", 30, {580, -240}, {100, 40}, TextAnchor::MiddleRight);
    Label("MusicLabel", p, "MUSIC", 30, {80, -380}, {300, 40}, TextAnchor::MiddleLeft, kMuted)->bold = true;
    Slider* music = UiFactory::CreateSlider("Music", p, {600, 56}, kTrack, kCyan, glm::vec4(1));
    music->gameObject->GetComponent<RectTransform>()->Place({0, 1}, {80, -432}, {600, 56}, {0, 1});
    music->SetValueWithoutNotify(0.7f);
}

void BuildGauge(Transform* p) {
    Image* ring = UiFactory::CreateImage("GaugeRing", p, kTrack, UiSprite::Circle(30));
    ring->rectTransform()->Place({1, 1}, {-130, -220}, {300, 300}, {1, 1});
    Image* gauge = UiFactory::CreateImage("Gauge", ring->transform(), kGreen, UiSprite::Circle(30));
    gauge->rectTransform()->Stretch();
    gauge->fillMethod = FillMethod::Radial360;
    // From this origin half a turn covers the right half, and the test samples both sides on that
    // basis.
    gauge->fillOrigin = 2;
    gauge->fillAmount = 0.5f;
    Text* percent = Label("Percent", ring->transform(), "50%", 64, {0, 0}, {300, 300}, TextAnchor::MiddleCenter);
    percent->rectTransform()->Stretch(0, 24, 0, 0);
    percent->bold = true;
    Text* nitro = Label("Nitro", ring->transform(), "NITRO", 24, {0, 0}, {300, 40}, TextAnchor::MiddleCenter, kMuted);
    nitro->rectTransform()->Place({0.5f, 0.5f}, {0, -44}, {200, 36});
}

void BuildButtons(Transform* p) {
    Button* play = UiFactory::CreateButton("PlayButton", p, "PLAY", kGreen, UiSprite::Circle());
    play->gameObject->GetComponent<RectTransform>()->Place({1, 0}, {-80, 70}, {380, 110}, {1, 0});
    // The button's label is its child named "Text", and the lookup depends on that name.
    Text* playText = play->gameObject->transform->Find("Text")->gameObject->GetComponent<Text>();
    playText->fontSize = 46;
    playText->shadow = true;
    playText->shadowColor = {0, 0.25f, 0.1f, 0.6f};
    Button* back = UiFactory::CreateButton("BackButton", p, "BACK", {1, 1, 1, 0.35f}, UiSprite::Circle(3));
    // Play reaches from 80 to 460 units off the right edge, so 500 leaves a gap of 40.
    back->gameObject->GetComponent<RectTransform>()->Place({1, 0}, {-500, 70}, {300, 110}, {1, 0});
}

// A settings-style card with a soft shadow: title, a coin chip, a half-full boost bar, a slider,
// a half-full radial gauge and two buttons.
void BuildPanel(Transform* root) {
    // Created before the panel so that it lies beneath it. Its rectangle is 20 units larger on
    // each side and 18 lower, so it sticks out 38 below the panel but only 2 above.
    Image* shadow = UiFactory::CreateImage("Shadow", root, {0, 0, 0, 0.55f}, UiSprite::RoundedRect(48, 0, 70));
    shadow->rectTransform()->Place({0.5f, 0.5f}, {0, -18}, {1240, 800});
    Image* panel = UiFactory::CreateImage("Panel", root, kPanel, UiSprite::RoundedRect(40));
    panel->rectTransform()->sizeDelta = {1200, 760};
    UiFactory::CreateImage("Edge", panel->transform(), {1, 1, 1, 0.07f}, UiSprite::RoundedRect(40, 2))->rectTransform()->Stretch();
    BuildHeader(panel->transform());
    BuildBars(panel->transform());
    BuildGauge(panel->transform());
    BuildButtons(panel->transform());
}

// Takes a point measured from the lower-left corner, as screenRect gives it, and flips it to the
// stored order: y 5 is row 714. The point must lie on the screen.
glm::vec4 PixelAt(const std::vector<uint8_t>& topDown, glm::vec2 yUp) {
    const int x = static_cast<int>(yUp.x), y = kHeight - 1 - static_cast<int>(yUp.y);
    const uint8_t* p = &topDown[(y * kWidth + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void ExpectColor(const std::vector<uint8_t>& px, glm::vec2 at, glm::vec4 want, const char* what) {
    const glm::vec4 got = PixelAt(px, at);
    // Allows 0.03, between 7 and 8 steps of 255, for rounding. Alpha is not compared.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 0.03) << what << " channel " << c << " at " << at.x << "," << at.y;
}

TEST(UiDraw, APanelWithTextBarsGaugeAndSliderDrawsHeadless) {
    OffscreenGl gl;
    std::string why;
    if (!gl.Open(&why)) GTEST_SKIP() << "no offscreen GL here: " << why;
    // Declared after gl, so the scene is destroyed while the context still exists.
    UiTestScene s({kWidth, kHeight});
    // Build also runs one frame, whose Draw hook lays out the UI, so the rectangles read below are
    // filled in.
    s.Build(BuildPanel);
    // Gives blending a known state before drawing, so the check afterwards can tell whether Draw
    // restored it.
    glDisable(GL_BLEND);
    glClearColor(kBackdrop.r, kBackdrop.g, kBackdrop.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    s.ui.Draw(kWidth, kHeight);
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "GL state is put back";
    const std::vector<uint8_t> px = gl.ReadPixels();
    // Must run while the context is current, and the pixels are already copied by now.
    s.ui.ReleaseGraphics();

    ExpectColor(px, {5, 5}, kBackdrop, "the scene behind the UI");
    const UiRect bar = s.ui.Find<RectTransform>("Panel/BoostFill")->screenRect();
    // A quarter and three quarters along are each well away from the fill's edge at one half.
    ExpectColor(px, {bar.x + bar.width * 0.25f, bar.center().y}, kOrange, "the filled half of the bar");
    ExpectColor(px, {bar.x + bar.width * 0.75f, bar.center().y}, kTrack, "the empty half");
    const UiRect ring = s.ui.Find<RectTransform>("Panel/GaugeRing")->screenRect();
    // Ten pixels in from the rim, which lands on the ring's band and not in its hole.
    const float onRing = ring.width * 0.5f - 10;
    ExpectColor(px, ring.center() + glm::vec2(onRing, 0), kGreen, "the gauge's swept right half");
    ExpectColor(px, ring.center() - glm::vec2(onRing, 0), kTrack, "the gauge's left half");
    const UiRect track = s.ui.Find<RectTransform>("Panel/Music/Fill Area")->screenRect();
    // With the slider at 0.7, 0.3 lies in the fill and 0.95 beyond the handle.
    ExpectColor(px, {track.x + track.width * 0.3f, track.center().y}, kCyan, "the slider's fill");
    ExpectColor(px, {track.x + track.width * 0.95f, track.center().y}, kTrack, "the slider's track");
    const UiRect handle = s.ui.Find<RectTransform>("Panel/Music/Handle Slide Area/Handle")->screenRect();
    ExpectColor(px, handle.center(), glm::vec4(1), "the handle");
    EXPECT_NEAR(handle.center().x, track.x + track.width * 0.7f, 1.0f);

    const UiRect title = s.ui.Find<RectTransform>("Panel/Title")->screenRect();
    int ink = 0;
    for (int y = static_cast<int>(title.y); y < title.y + title.height; ++y) {
        // Counts pixels with strong red: the letters are white, while the panel behind them has a
        // red of only 0.11.
        for (int x = static_cast<int>(title.x); x < title.x + title.width; ++x) ink += PixelAt(px, {x, y}).r > 0.9f;
    }
    EXPECT_GT(ink, 800) << "the title's letters";
}

TEST(UiDraw, TheShadersAlsoBuildAsGlslEs300) {
    OffscreenGl gl;
    std::string why;
    if (!gl.Open(&why)) GTEST_SKIP() << "no offscreen GL here: " << why;
    // This extension is what lets a desktop context compile ES 3.00 shaders.
    if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) GTEST_SKIP() << "this GL takes no ES 3.00 shaders";
    std::string error;
    const unsigned program = UiRenderer::BuildProgram(true, &error);
    EXPECT_NE(program, 0u) << error;
    // GL ignores program 0, so this line also holds after a failed build.
    glDeleteProgram(program);
}

}  // namespace
}  // namespace qv::test
