// Start to first frame: the client run as `client --headless --frames 1`, from its launch to the
// time its log gives for the first frame ("first frame at N us since the epoch"), beside a trivial SDL program that opens a 1024 x 600
// software surface, from its launch to the time it prints (allowed 4x). Both are launched the
// same way; each figure is the best of its runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/Limits.h"

extern char** environ;

namespace {

constexpr const char* kFirstFrameLine = "first frame at ";

int64_t wallUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Runs args with standard error discarded and standard output in *out; its exit status, or -1.
int runProcess(const std::vector<std::string>& args, std::string* out) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return -1;
    }
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out->append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The microseconds since the epoch that the client's first-frame line gives.
std::optional<int64_t> firstFrameUs(const std::string& line) {
    const size_t at = line.find(kFirstFrameLine);
    if (at == std::string::npos) return std::nullopt;
    const char* start = line.c_str() + at + std::strlen(kFirstFrameLine);
    char* end = nullptr;
    const long long us = std::strtoll(start, &end, 10);
    if (end == start) return std::nullopt;
    return int64_t(us);
}

// Launch to the trivial program's printed time; nullopt when it failed.
std::optional<double> trivialStartMs() {
    std::string out;
    const int64_t t0 = wallUs();
    if (runProcess({BENCH_TRIVIAL_SDL}, &out) != 0) return std::nullopt;
    char* end = nullptr;
    const long long t = std::strtoll(out.c_str(), &end, 10);
    if (end == out.c_str()) return std::nullopt;
    return double(t - t0) / 1000;
}

// Launch to the client's first frame by its log; nullopt when it failed or logged no first frame.
std::optional<double> clientStartMs(const std::filesystem::path& dir) {
    const std::filesystem::path log = dir / "client.log";
    std::filesystem::remove(log);
    std::string out;
    const int64_t t0 = wallUs();
    if (runProcess({BENCH_CLIENT, "--headless", "--frames", "1", "--res", BENCH_RES_DIR, "--data-dir",
                    (dir / "data").string(), "--log", log.string()},
                   &out) != 0)
        return std::nullopt;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (auto t = firstFrameUs(line)) return double(*t - t0) / 1000;
    return std::nullopt;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    char pattern[] = "/tmp/bench_startup_XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path dir(pattern);
    double limit = 1e9;
    for (int i = 0; i < 10; ++i) {
        auto t = trivialStartMs();
        if (!t) {
            state.SkipWithError("the trivial SDL program failed");
            return;
        }
        limit = std::min(limit, *t);
    }
    // A first run makes the client's data folder (its record store), as an installed client
    // has one; the timed runs start as a returning player's would.
    bool failed = !clientStartMs(dir);
    double best = 1e9;
    for (auto _ : state) {
        if (failed) break;
        auto t = clientStartMs(dir);
        failed = !t;
        if (t) best = std::min(best, *t);
    }
    std::filesystem::remove_all(dir);
    if (failed) {
        state.SkipWithError("the client failed or logged no first frame");
        return;
    }
    bench::report(state, best, limit, 4);
}

}  // namespace

BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);
