#include "engine/app/Application.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace qv {

// The loop already ends on the platform's quit event, so a quit from the game is the same
// request and takes the same way out.
void Application::Quit() {
    InputSystem* input = InputSystem::current();
    if (!input) return;
    Log::Info("The game asked to quit.");
    input->InjectQuit();
}

}  // namespace qv
