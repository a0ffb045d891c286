/*
 * Turns a press of S into a PNG by pointing the main camera at an offscreen target for one frame.
 * Update starts CaptureCo, which waits for the frame to be drawn, hands the pixels to Save and
 * then calls Restore. target_ doubles as the busy flag, so it has to be reset before another
 * capture can begin. Failures go through ShowProblem, which builds its notice once and reuses it.
 */
#include "services/ScreenshotEditor.h"

#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace qv {

std::string ScreenshotEditor::FileName(int width, int height, int number) {
    return "Screenshot_" + std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(number) + ".png";
}

std::filesystem::path ScreenshotEditor::Folder() { return UserFolders::Desktop() / "Screenshots"; }

void ScreenshotEditor::Update() {
    if (!Input::GetKeyDown(KeyCode::S) || isCapturing()) return;
    cam = Camera::main();
    if (!cam) return;
    StartRoutine(CaptureCo());
}

// Drawn into a target of the screen's size this frame, read back once the frame is drawn.
Routine ScreenshotEditor::CaptureCo() {
    RenderSystem* render = RenderSystem::current();
    const glm::ivec2 size = render ? render->screenSize() : glm::ivec2(0);
    // Without a renderer the size is 0 by 0, which the two max calls turn into 1 by 1, so the
    // target never gets a zero side.
    target_ = std::make_shared<RenderTexture>(std::max(size.x, 1), std::max(size.y, 1), depthBits);
    cam->targetTexture = target_;
    co_await EndOfFrame();
    // Counted before the save, so a failed picture uses up its number: if number 1 fails, the next
    // file is number 2.
    ++index;
    const std::string path = (Folder() / FileName(target_->width(), target_->height(), index)).string();
    if (Save(path)) {
        lastSaved_ = path;
        Log::Info("screenshot: saved " + path);
    }
    Restore();
}

bool ScreenshotEditor::Save(const std::string& path) {
    std::error_code ec;
    // A folder that already exists leaves ec clear, so ec is tested and not the return value,
    // which is false in that case too.
    std::filesystem::create_directories(Folder(), ec);
    if (ec) {
        ShowProblem("The folder " + Folder().string() + " cannot be made: " + ec.message());
        return false;
    }
    const PixelImage picture = target_->ReadPixels(4);
    if (picture.empty()) {
        ShowProblem("Nothing was drawn, so there is no picture to save.");
        return false;
    }
    if (!picture.WritePNG(path)) {
        ShowProblem("The screenshot " + path + " cannot be written.");
        return false;
    }
    return true;
}

// The camera goes back to the screen and the target is let go, whatever happened.
void ScreenshotEditor::Restore() {
    Camera* camera = cam.Get();
    // The camera may have gone with its scene, and a target that other code has set since is left
    // in place.
    if (camera && camera->targetTexture == target_) camera->targetTexture = nullptr;
    target_.reset();
}

// A routine stopped halfway (the tool switched off) must not leave the camera drawing offscreen.
void ScreenshotEditor::OnDisable() { Restore(); }

void ScreenshotEditor::ShowProblem(const std::string& problem) {
    lastProblem_ = problem;
    Log::Warning("screenshot: " + problem);
    // notice_ is a plain pointer to a canvas kept across scene loads, so one canvas serves the
    // later failures too.
    if (!notice_) {
        notice_ = UiFactory::CreateCanvas("ScreenshotNotice");
        notice_->sortingOrder = noticeSortingOrder;
        DontDestroyOnLoad(notice_->gameObject);
        Image* band = UiFactory::CreateImage("Band", notice_->transform(), {0, 0, 0, 0.8f});
        band->raycastTarget = false;
        band->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 60}, {1700, 90}, {0.5f, 0});
        Text* text = UiFactory::CreateText("Message", band->transform(), "", 36);
        text->raycastTarget = false;
        text->GetComponent<RectTransform>()->Stretch(20, 0, 20, 0);
    }
    notice_->gameObject->SetActive(true);
    notice_->gameObject->GetComponentInChildren<Text>()->text = problem;
    StartRoutine(HideNoticeCo());
}

Routine ScreenshotEditor::HideNoticeCo() {
    co_await RealSeconds(noticeSeconds);
    if (notice_) notice_->gameObject->SetActive(false);
}

}  // namespace qv
