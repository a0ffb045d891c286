#include "engine/app/App.h"
#include "scenes/GameSetup.h"

int main(int argc, char** argv) {
    return qv::RunApp(argc, argv, qv::MakeGameHooks());
}
