// A game server on this machine for clicking through the way in by hand: it plays the login
// script on 127.0.0.1 (port 14444 unless --port says otherwise) until interrupted.
//   build/release/tests/local_server [--port N] [--res DIR]   (default: its build tree's res)
// Accounts: "player1" / "secret1" (two characters), "newbie" / "secret2" (none yet) and
// "player2" / "secret3", whose second character plays the automation's scene on map 2 (one blow
// kills the monster after its blow has halved the HP, and it drops an item to pick up; "gm1"
// travels through the right exit to map 1); the guest login
// ("New Play") is accepted too. A chosen character enters the test field, map 251,
// with a monster to fight (three blows kill it and drop yen), a ground item and "Lan", who
// answers a public chat line; its left exit leads to map 150, whose tiles this server sends.
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "support/LoginScript.h"
#include "support/PlayScript.h"
#include "support/TestServer.h"

namespace {

std::atomic<bool> stop{false};

void onSignal(int) { stop = true; }

}  // namespace

int main(int argc, char** argv) {
    int port = 14444;
    bool trace = false;  // print the command of every frame the client sends
    // The resources of its own build tree by default: <tree>/tests/local_server beside <tree>/res.
    std::string res = (std::filesystem::path(argv[0]).parent_path().parent_path() / "res").string();
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            const std::string_view v = argv[++i];
            if (std::from_chars(v.data(), v.data() + v.size(), port).ec != std::errc() || port < 1 || port > 65535) {
                std::fprintf(stderr, "local_server: bad port %s\n", argv[i]);
                return 2;
            }
        } else if (a == "--res" && i + 1 < argc) {
            res = argv[++i];
        } else if (a == "--trace") {
            trace = true;
        } else {
            std::fprintf(stderr, "usage: local_server [--port N] [--res DIR] [--trace]\n");
            return 2;
        }
    }

    LoginScript script;
    script.accounts = {{"player1", "secret1"}, {"newbie", "secret2"}, {"player2", "secret3"}};
    script.characters = {
        {1, "Kaito", "Village of the East", 12, -1, 23, -1, -1},
        {0, "Hana", "Forest camp", 7, -1, 27, -1, -1},
    };
    script.accountCharacters["newbie"] = {};  // no character until one is created
    // The second character plays the automation's scene.
    script.accountCharacters["player2"] = {
        {1, "Kaito", "Village of the East", 12, -1, 23, -1, -1},
        {0, PlayScript::kAutoName, "Forest camp", 7, -1, 27, -1, -1},
    };
    PlayScript play;  // outlives the server, whose thread runs its answers

    try {
        TestServer server({0x5A, 0x13, 0x7E, 0x01, 0x42}, port);
        play.resDir = res;
        play.install(script, server);
        script.install(server);
        if (trace)
            server.onMessage([](TestServer&, const TestServer::Frame& f) {
                std::printf("local_server: <- command %d, %zu bytes\n", f.command, f.payload.size());
                std::fflush(stdout);
            });
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        std::printf("local_server: listening on 127.0.0.1:%d (Ctrl-C stops it)\n", server.port());
        std::printf("  accounts: player1 / secret1, newbie / secret2, player2 / secret3 (automation), or New Play\n");
        std::printf("  in the world: walk to the monster, fire until it dies, pick up its yen, chat with Lan;\n");
        std::printf("  the left exit leads to map 150, whose tiles this server sends\n");
        std::fflush(stdout);
        while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "local_server: %s\n", e.what());
        return 1;
    }
    return 0;
}
