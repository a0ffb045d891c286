#pragma once

namespace qv {

// The shared libraries of the process. Under AddressSanitizer the system's drivers (GL, its
// compiler, X11, audio back-ends) are unloaded again when the device that loaded them closes,
// and the leak check at exit can then name neither them nor their callers: their own leaks
// would show as ours. KeepUntilExit keeps every library loaded now mapped until the process
// ends, so the leak report names the library a leak comes from. Elsewhere it does nothing.
class LoadedLibraries {
public:
    static void KeepUntilExit();
};

}  // namespace qv
