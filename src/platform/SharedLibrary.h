#pragma once
// A shared library opened when first needed rather than loaded with the program (platform layer
// only): the optional stacks (HTTP with TLS, the sound decoders) need dozens of libraries whose
// loading took longer than the rest of the way to the first frame.
#include <optional>

namespace platform {

class SharedLibrary {
public:
    // The library by its versioned name ("libcurl.so.4"), kept open for the life of the process;
    // nullopt when it cannot be opened.
    static std::optional<SharedLibrary> open(const char* soname);
    // Points fn at the library's function of that name; false when there is none.
    template <class Fn>
    bool bind(Fn*& fn, const char* name) const {
        fn = reinterpret_cast<Fn*>(symbol(name));
        return fn != nullptr;
    }

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* symbol(const char* name) const;
    void* handle_;
};

}  // namespace platform
