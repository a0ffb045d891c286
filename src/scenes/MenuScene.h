#pragma once

namespace qv {

class Scene;

// The menu scene: the long-lived objects, and for now a plain list of the races to start.
void BuildMenuScene(Scene& scene);

}  // namespace qv
