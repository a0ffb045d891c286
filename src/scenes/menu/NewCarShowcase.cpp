#include "scenes/menu/NewCarShowcase.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ResizeLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprite.h"
#include "frontend/HomeManager.h"
#include "fx/RenderTextureImage.h"
#include "fx/Rotator.h"
#include "garage/CarModelFactory.h"
#include "scenes/menu/MenuWidgets.h"

namespace qv {

namespace {

// The set stands well away from the home car (at the origin) and the garage stage (60 behind),
// so none shows in another's picture.
constexpr glm::vec3 showcaseOrigin{0, 0, 60};
constexpr glm::vec3 showcaseEye{-3.1f, 1.25f, 3.6f};  // from the front left, a little above
constexpr glm::vec3 showcaseLookAt{0, 0.55f, 0};
constexpr float showcaseFieldOfView = 34;
constexpr float portraitDistance = 1.5f;  // times as far
constexpr float wideScreenAspect = 16.0f / 9.0f;  // a narrower landscape screen stands back as much
constexpr float showcaseSpin = 0.5f;  // Rotator units: 15 degrees a second
constexpr int pictureWidth = 320;     // pixels: the picture is small on the button; the width
constexpr int pictureHeight = 180;    // follows the picture's shape
constexpr glm::vec4 backdrop{0.09f, 0.08f, 0.14f, 1};
// The picture takes the button's right part; the label moves into the left.
constexpr glm::vec2 pictureFrom{0.5f, 0.08f};
constexpr glm::vec2 pictureTo{0.97f, 0.92f};
constexpr float labelRight = 0.52f;
constexpr float labelSize = 46;

Camera* BuildShowcaseCamera(Transform* set, Canvas* canvas) {
    GameObject* eye = GameObject::Create("NewCarCamera", set);
    // A tall or a squarer screen gives the button, and so the picture, a narrower shape: stand
    // back to keep the whole car in it.
    auto* fit = eye->AddComponent<ResizeLayout>();
    fit->canvas = canvas;
    Transform* t = eye->transform;
    fit->apply = [t, set](glm::vec2 size) {
        const float distance =
            ResizeLayout::IsPortrait(size) ? portraitDistance : std::max(1.0f, wideScreenAspect * size.y / size.x);
        t->localPosition = showcaseLookAt + (showcaseEye - showcaseLookAt) * distance;
        t->LookAt(set->TransformPoint(showcaseLookAt));
    };
    Camera* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = showcaseFieldOfView;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = backdrop;
    camera->targetTexture = std::make_shared<RenderTexture>(pictureWidth, pictureHeight);
    return camera;
}

void BuildPicture(Button* newCar, Camera* camera) {
    Image* picture = UiFactory::CreateImage("NewCarPicture", newCar->transform(), backdrop, UiSprite::RoundedRect(18));
    picture->raycastTarget = false;  // a press on the picture is a press on the button
    menuui::PlaceIn(picture->rectTransform(), pictureFrom, pictureTo);
    auto* shown = picture->gameObject->AddComponent<RenderTextureImage>();
    shown->source = camera;
    shown->fitSource = true;
    if (Text* label = newCar->gameObject->GetComponentInChildren<Text>(true)) {
        label->rectTransform()->anchorMax.x = labelRight;
        label->fontSize = labelSize;
    }
}

}  // namespace

void BuildNewCarShowcase(HomeManager* home, Button* newCar) {
    if (!home || !newCar) return;
    GameObject* set = GameObject::Create("NewCarShowcase");
    set->SetActive(false);
    set->transform->localPosition = showcaseOrigin;
    CarModelOptions options;
    options.name = "NewCarDisplay";
    options.parent = set->transform;
    CarModelParts car = CarModelFactory::BuildDisplayCar(HomeManager::newCarIndex, options);
    car.root->AddComponent<Rotator>()->y = showcaseSpin;
    BuildPicture(newCar, BuildShowcaseCamera(set->transform, newCar->gameObject->GetComponentInParent<Canvas>()));
    home->newCarShowcase = set;
}

}  // namespace qv
