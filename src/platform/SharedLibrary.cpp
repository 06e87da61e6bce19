/*
 * Wraps dlopen and dlsym around one kept handle.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

std::optional<SharedLibrary> SharedLibrary::open(const char* soname) {
    // RTLD_NOW makes an unresolved function fail here, not at a later call.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return std::nullopt;
    return SharedLibrary(handle);
}

void* SharedLibrary::symbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace platform
