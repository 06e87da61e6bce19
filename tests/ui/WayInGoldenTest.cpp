// Golden pictures of the server, login and character screens in both languages, taken from the
// whole client run headless against the login script.
#include "support/WayIn.h"

#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/FreshProcess.h"
#include "support/ImageCompare.h"
#include "ui/LoginScr.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"

namespace {

template <typename S>
bool isCurrent() {
    return dynamic_cast<S*>(GameCanvas::currentScreen.get()) != nullptr;
}

enum class Screen { Servers, Login, Characters };

// The run from the splash to `screen`, in the language of row `languageRow` (0 Vietnamese,
// 1 English); the picture of its last frame. `listBeforeData`: the server lists the characters
// before it sends the game data.
std::shared_ptr<platform::Texture> shoot(Screen screen, int languageRow, bool listBeforeData = false) {
    WayIn w;
    w.script.listBeforeData = listBeforeData;
    auto run = [&w](int frames) {
        auto shot = w.run(frames);
        for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
        return shot;
    };
    w.gate(10, "language screen", [] { return GameCanvas::currentScreen != nullptr; });
    w.click(12, WayIn::kW / 2, WayIn::languageRowY(languageRow));
    w.gate(16, "server screen, connected",
           [] { return isCurrent<SelectServerScr>() && Session_ME::instance()->keyReady(); });
    if (screen == Screen::Servers) return run(24);
    w.click(16, WayIn::kW / 2, WayIn::serverRowY(1));  // Change Username
    int s = w.type(20, "player1");
    w.key(s + 1, "Down");
    s = w.type(s + 3, "secret1");
    if (screen == Screen::Login) {
        w.gate(s + 1, "login typed", [] { return GameCanvas::loginScr && GameCanvas::loginScr->tfPass->text == "secret1"; });
        return run(s + 4);
    }
    w.key(s + 1, "Return");
    w.click(s + 4, WayIn::kW / 2, WayIn::serverRowY(0));  // Play
    w.gate(s + 8, "character list", [] { return isCurrent<SelectCharScr>() && !GameCanvas::currentDialog; });
    w.gate(s + 9, "part table", [] { return !GameScr::partTable.empty(); });
    w.key(s + 9, "Right");
    return run(s + 20);
}

// Each run is a first start, in a process of its own.
void check(Screen screen, int languageRow, const std::string& name, bool listBeforeData = false) {
    inFreshProcess([&] {
        const auto shot = shoot(screen, languageRow, listBeforeData);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(matchesGolden(*shot, name, 2, 40));
    });
}

TEST(WayInGolden, ServersVietnamese) { check(Screen::Servers, 0, "wayin_servers_vi"); }
TEST(WayInGolden, ServersEnglish) { check(Screen::Servers, 1, "wayin_servers_en"); }
TEST(WayInGolden, LoginVietnamese) { check(Screen::Login, 0, "wayin_login_vi"); }
TEST(WayInGolden, LoginEnglish) { check(Screen::Login, 1, "wayin_login_en"); }
TEST(WayInGolden, CharactersVietnamese) { check(Screen::Characters, 0, "wayin_characters_vi"); }
TEST(WayInGolden, CharactersEnglish) { check(Screen::Characters, 1, "wayin_characters_en"); }
// The cards look the same when the game data arrives after the list.
TEST(WayInGolden, CharactersListedBeforeTheGameData) {
    check(Screen::Characters, 1, "wayin_characters_en", true);
}

}  // namespace
