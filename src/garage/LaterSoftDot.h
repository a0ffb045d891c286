#pragma once

#include <memory>

namespace qv {

class Texture;

// The engine's soft round dot (white, its alpha falling off to the rim), painted the first time
// it is looked at or drawn instead of when it is made: the garage and the cars' materials are
// built at the start, and a run that draws nothing never needs the picture.
std::shared_ptr<Texture> LaterSoftDot(int size);

}  // namespace qv
