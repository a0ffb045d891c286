/*
 * Builds the tutorial's prompts from the track's "Prompt" items. For each one it makes a panel on
 * the race screen and a trigger volume across the road, and links the two so that the trigger
 * knows what to show. The triggers are then registered with one TutorialManager in track order.
 * The volumes hang under the track's root, while the manager's object has no parent.
 */
#include "scenes/race/TutorialPrompts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/path/TrackPath.h"
#include "engine/physics/BoxCollider.h"
#include "race/sets/TutorialManager.h"
#include "race/sets/TutorialText.h"
#include "race/sets/TutorialTrigger.h"

namespace qv {

namespace {

// The keyboard's wording for each lesson, kept beside the touch wording of the track file.
std::string DesktopWording(const std::string& lesson) {
    if (lesson == "Steer") return "HOLD LEFT OR RIGHT ARROW TO STEER";
    if (lesson == "Boost") return "PRESS SPACE TO BOOST";
    if (lesson == "PowerPlay") return "PRESS E TO SET OFF THE TRUCKS";
    if (lesson == "Ramp") return "DRIVE OVER THE RAMP TO JUMP";
    return "";
}

Button* Taught(const std::string& lesson, const RaceScreen& screen) {
    if (lesson == "Boost") return screen.boostButton;
    if (lesson == "PowerPlay") return screen.powerPlayButton;
    // Steering and ramps have no button to point at.
    return nullptr;
}

}  // namespace

void BuildTutorialPrompts(const TrackData& track, const BuiltTrack& built, const RaceScreen& screen) {
    // A screen without a tutorial root gets no prompts and no manager.
    if (!screen.tutorialRoot) return;
    const SplinePath& path = *built.path->path;
    GameObject* hub = GameObject::Create("TutorialManager");
    auto* manager = hub->AddComponent<TutorialManager>();
    GameObject* root = GameObject::Create("TutorialTriggers", built.root->transform);
    int n = 0;
    for (const TrackItem& item : track.items) {
        if (item.kind != "Prompt") continue;
        const std::string name = "Prompt" + std::to_string(++n);
        TutorialPrompt prompt = BuildTutorialPrompt(screen, name + "Panel", Taught(item.style, screen));
        // The panel is switched off while its text component is added and filled, then on again,
        // so the component does not go live with empty wordings.
        prompt.panel->SetActive(false);
        auto* wording = prompt.panel->AddComponent<TutorialText>();
        wording->tutorialText = prompt.text;
        wording->mobileString = item.text;
        wording->pcString = DesktopWording(item.style);
        prompt.panel->SetActive(true);

        GameObject* go = GameObject::Create(name, root->transform);
        const RoadPose pose = PoseOnRoad(path, item.distance, 0);
        go->transform->SetPosition(pose.position);
        go->transform->SetRotation(pose.rotation);
        // The volume reaches from the road up to 6 and 2 units past each edge, so a car cannot
        // easily drive round it.
        auto* box = go->AddComponent<BoxCollider>(glm::vec3(0, 3, 0), glm::vec3(track.roadHalfWidth * 2 + 4, 6, 3));
        box->isTrigger = true;
        // As with the panel, the trigger's fields are set while its object is off.
        go->SetActive(false);
        auto* trigger = go->AddComponent<TutorialTrigger>();
        trigger->tutorialGos.push_back(prompt.panel);
        if (prompt.pointer) trigger->tutorialGos.push_back(prompt.pointer);
        // An amount of zero means the prompt gives no boost.
        trigger->boost = item.amount > 0;
        trigger->amount = item.amount;
        trigger->clickPerform = item.clickPerform;
        go->SetActive(true);
        manager->tutorialTriggers.push_back(trigger);
    }
}

}  // namespace qv
