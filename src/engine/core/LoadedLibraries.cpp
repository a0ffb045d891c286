#include "engine/core/LoadedLibraries.h"

#if defined(__SANITIZE_ADDRESS__)
#define QV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef QV_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace qv {

#ifdef QV_ADDRESS_SANITIZER

namespace {

int AddPath(dl_phdr_info* info, size_t, void* paths) {
    if (info->dlpi_name && info->dlpi_name[0] == '/') static_cast<std::vector<std::string>*>(paths)->push_back(info->dlpi_name);
    return 0;
}

}  // namespace

void LoadedLibraries::KeepUntilExit() {
    std::vector<std::string> paths;
    dl_iterate_phdr(AddPath, &paths);
    // Opening a loaded library again with RTLD_NODELETE marks it never to be unloaded; the
    // handle is kept on purpose, the library is already mapped.
    for (const std::string& path : paths) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

#else

void LoadedLibraries::KeepUntilExit() {}

#endif

}  // namespace qv
