/*
 * Hands the arguments, less the program's own name, to an AppRun, and ends the process afterwards.
 */
#include "engine/app/App.h"

#include <cstdio>
#include <cstdlib>

#include "engine/app/AppRun.h"

namespace qv {

int RunApp(int argc, char** argv, const GameHooks& hooks) {
    AppRun run(hooks);
    return run.Main({argv + 1, argv + argc});
}

int EndProgram(int status) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return status;
#else
    // _Exit runs no static destructors and may leave buffered output unwritten, so all streams are
    // flushed first.
    std::fflush(nullptr);
    std::_Exit(status);
#endif
}

}  // namespace qv
