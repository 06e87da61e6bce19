// The client's command line: any arguments (the input split at NUL bytes) are either accepted,
// giving options that hold together, or refused with a reason; parsing never crashes. The entry
// point's own parser is fuzzed: its file is compiled here with main renamed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#define main clientMain
#include "../src/main.cpp"
#undef main

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args = {"client"};
    std::string arg;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg.push_back(static_cast<char>(data[i]));
        }
    }
    if (!arg.empty()) args.push_back(arg);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    CommandLine cl;
    std::string error;
    const bool ok = parseCommandLine(static_cast<int>(args.size()), argv.data(), &cl, &error);
    if (!ok) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (cl.host.frames == 0 || cl.host.frames < -1) std::abort();
    if (cl.host.realtime && !cl.host.headless) std::abort();
    if (!cl.mobDump.on && (!cl.mobDump.pngPackPath.empty() || cl.mobDump.scaleFactor != 0)) std::abort();
    if (cl.mobDump.scaleFactor < 0) std::abort();
    return 0;
}
