/*
 * Runs the app with the game's hooks and exits with the code EndProgram returns.
 */
#include "engine/app/App.h"
#include "scenes/GameSetup.h"

int main(int argc, char** argv) {
    return qv::EndProgram(qv::RunApp(argc, argv, qv::MakeGameHooks()));
}
