/*
 * Writes mobileString into the text and activates mobileGo, skipping whichever is null.
 */
#include "race/sets/TutorialText.h"

#include "engine/ui/Text.h"

namespace qv {

void TutorialText::OnEnable() {
    if (tutorialText) tutorialText->text = mobileString;
    if (mobileGo) mobileGo->SetActive(true);
}

}  // namespace qv
