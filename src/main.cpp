// The client's entry point: reads the command line, prepares the platform and runs the host.
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Credentials.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "framework/Main.h"
#include "framework/Out.h"

namespace {

// The application component that the host runs.
std::unique_ptr<Main> createApplication() { return std::make_unique<Main>(); }

constexpr const char* kUsage =
    "usage: client [options]\n"
    "  --headless         run without a window (software renderer, no sound)\n"
    "  --frames N         run N frames, then quit (headless: one fixed step of 20 ms each)\n"
    "  --screenshot FILE  write the last frame as PNG\n"
    "  --input FILE       replay input from FILE (one event a line: STEP key|keyup NAME,\n"
    "                     STEP text UTF8, STEP press|move|release X Y; STEP is the frame\n"
    "                     number from 0; '#' comments)\n"
    "  --realtime         headless: pace frames at wall-clock speed\n"
    "  --res DIR          resource folder (default: res beside the executable)\n"
    "  --data-dir DIR     user data folder\n"
    "  --log FILE         also write the log to FILE\n"
    "  --verbose          also write the debug lines to the log\n"
    "  --mobdump          developer: draw the exporter's buttons over the client; it writes\n"
    "                     PNG files and monster data under <data dir>/MobDump/\n"
    "  --mobdump-input PATH\n"
    "                     the exporter's PNG input: a file, or a resource key (res/x4/18)\n"
    "  --mobdump-scale N  the exporter's enlargement of every picture (default 4)\n"
    "  --help             show this help\n";

// Holds the parsed arguments until main acts on them. In the four strings an empty value means the
// option was not given, which main relies on to skip that step; the parser keeps this clear by
// refusing empty values.
struct CommandLine {
    platform::HostOptions host;
    std::string inputPath, resDir, dataDir, logPath;
    bool help = false;
    bool verbose = false;
    MobDumpOptions mobDump;
};

// Fills *cl from the arguments; on a bad one returns false with *error set.
bool parseCommandLine(int argc, char** argv, CommandLine* cl, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read the value as an option of its own. The capture by reference is what makes that step
        // visible to the loop.
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) {
                *error = std::string(a) + " needs a value";
                return false;
            }
            *out = argv[++i];
            if (out->empty()) {
                *error = std::string(a) + " needs a value";
                return false;
            }
            return true;
        };
        std::string v;
        // Only sets a flag and parsing goes on, so a bad option after --help still ends in an
        // error instead of the help text.
        if (a == "--help" || a == "-h") {
            cl->help = true;
        } else if (a == "--headless") {
            cl->host.headless = true;
        } else if (a == "--verbose") {
            cl->verbose = true;
        } else if (a == "--realtime") {
            cl->host.realtime = true;
        } else if (a == "--frames" || a == "--mobdump-scale") {
            if (!value(&v)) return false;
            int n = 0;
            // from_chars stops at the first character that does not fit, so success alone is not
            // enough: "12x" yields 12 with p on the x and is refused because p is not at the end.
            // A number too large for int sets ec, and "0" or "-3" fails n < 1.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || p != v.data() + v.size() || n < 1) {
                *error = std::string(a) + " needs a positive whole number, not '" + v + "'";
                return false;
            }
            (a == "--frames" ? cl->host.frames : cl->mobDump.scaleFactor) = n;
        } else if (a == "--mobdump") {
            cl->mobDump.on = true;
        } else if (a == "--mobdump-input") {
            if (!value(&cl->mobDump.pngPackPath)) return false;
        } else if (a == "--screenshot") {
            if (!value(&cl->host.screenshotPath)) return false;
        } else if (a == "--input") {
            if (!value(&cl->inputPath)) return false;
        } else if (a == "--res") {
            if (!value(&cl->resDir)) return false;
        } else if (a == "--data-dir") {
            if (!value(&cl->dataDir)) return false;
        } else if (a == "--log") {
            if (!value(&cl->logPath)) return false;
        } else {
            *error = "unknown option '" + std::string(a) + "'";
            return false;
        }
    }
    // Rules between options are checked after the loop, so the order on the command line does not
    // matter: --realtime may come before --headless.
    if (cl->host.realtime && !cl->host.headless) {
        *error = "--realtime needs --headless";
        return false;
    }
    // The parser stores only scales of 1 or more, so a scale above zero counts as given;
    // "--mobdump-scale 4" without --mobdump is refused here.
    if (!cl->mobDump.on && (!cl->mobDump.pngPackPath.empty() || cl->mobDump.scaleFactor > 0)) {
        *error = "--mobdump-input and --mobdump-scale need --mobdump";
        return false;
    }
    return true;
}

// Prints the message to stderr and returns the exit status 2, so that main can report and leave in
// one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "client: %s (see --help)\n", message.c_str());
    return 2;
}

}  // namespace

// Checks the input file, resource folder and screenshot target before it changes any platform
// setting, so a bad argument ends the program early.
int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!parseCommandLine(argc, argv, &cl, &error)) return fail(error);
    // Comes before any file access, so the help shows with status 0 even if another option names a
    // missing file.
    if (cl.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!cl.inputPath.empty()) {
        std::optional<std::string> text = platform::readFileText(cl.inputPath);
        if (!text) return fail("cannot read the input file " + cl.inputPath);
        if (!platform::parseReplay(*text, &cl.host.replay, &error)) return fail(cl.inputPath + ": " + error);
    }
    if (!cl.resDir.empty()) {
        if (!platform::isDirectory(cl.resDir)) return fail("--res " + cl.resDir + ": no such folder");
        if (!platform::fileExists(platform::combinePath(cl.resDir, "config")))
            return fail("--res " + cl.resDir + ": not a resource folder (it holds no config)");
    }
    // Asked before the run, so an unwritable target is reported at once and not after the last
    // frame.
    if (!cl.host.screenshotPath.empty())
        if (const auto problem = platform::fileWriteProblem(cl.host.screenshotPath))
            return fail("--screenshot " + cl.host.screenshotPath + ": " + *problem);
    if (cl.verbose) Out::setVerbose(true);
    if (!cl.logPath.empty() && !platform::setLogFile(cl.logPath)) return fail("cannot open the log file " + cl.logPath);
    if (!cl.resDir.empty()) platform::setResourceRoot(cl.resDir);  // else "res" beside the executable
    // Must precede the credential store below, which is built from the folder that dataDir()
    // returns at that moment.
    if (!cl.dataDir.empty()) platform::setDataDir(cl.dataDir);
    platform::openDefaultStore();
    // Without a keyring a guest's password is kept in a file of the data folder.
    platform::setFileCredentials(platform::makeFileCredentialStore(platform::dataDir()));

    // Declared before the host and so destroyed after it: the application outlives the host that
    // runs it.
    std::unique_ptr<Main> app = createApplication();
    app->mobDump = cl.mobDump;
    // Moves the options out, replay included, so cl.host must not be read after this line.
    platform::Host host(std::move(cl.host));
    return host.run(*app);
}
