#include "engine/app/App.h"

#include "engine/app/AppRun.h"

namespace qv {

int RunApp(int argc, char** argv, const GameHooks& hooks) {
    AppRun run(hooks);
    return run.Main({argv + 1, argv + argc});
}

}  // namespace qv
