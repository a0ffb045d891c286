#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

class Image;
class Text;

// One row of the car hunt's day: number, task text, count / target and a progress bar.
class TaskCard : public Behaviour {
public:
    Text* taskNumText = nullptr;
    Text* taskText = nullptr;              // "Perform 25 Boosts"
    Text* taskProgressText = nullptr;      // "7 / 25"
    Image* taskProgressFillImg = nullptr;  // filled by count / target, full at 1 or more
};

}  // namespace qv
