#pragma once

namespace qv {

// What the running game may ask of the application itself.
class Application {
public:
    // Asks the frame loop to end after the current frame, as closing the window does: the run
    // then shuts down in order (the world, the systems, the window) and exits with status 0.
    // Without a running input system (a bare test world) there is no loop to end and nothing happens.
    static void Quit();
};

}  // namespace qv
