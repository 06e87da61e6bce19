#include "WayIn.h"

#include "framework/GameCanvas.h"
#include "framework/RMS.h"
#include "ui/LanguageScr.h"
#include "ui/LoginScr.h"
#include "ui/TField.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"

namespace {

template <typename S>
bool isCurrent() {
    return dynamic_cast<S*>(GameCanvas::currentScreen.get()) != nullptr;
}

// The whole way, as a player walks it on a first start: the splash, the language, the server
// screen, the login form, "Play", the character list, and a character chosen by key.
TEST(WayIn, FromTheSplashToAChosenCharacter) {
    WayIn w;
    // Splash (7 steps), then the language screen: "Việt Nam".
    w.gate(10, "language screen", [] { return isCurrent<LanguageScr>(); });
    w.click(12, WayIn::kW / 2, WayIn::languageRowY(0));
    w.gate(16, "server screen, connected", [&] {
        return isCurrent<SelectServerScr>() && Session_ME::instance()->keyReady();
    });
    // "Change Username" opens the form; the account is typed, Down moves to the password.
    w.click(16, WayIn::kW / 2, WayIn::serverRowY(1));
    w.gate(19, "login screen", [] { return isCurrent<LoginScr>(); });
    int s = w.type(20, "player1");
    w.gate(s, "account typed", [] { return GameCanvas::loginScr->tfUser->text == "player1"; });
    w.key(s + 1, "Down");
    s = w.type(s + 3, "secret1");
    w.gate(s, "password typed", [] { return GameCanvas::loginScr->tfPass->text == "secret1"; });
    w.key(s + 1, "Return");  // back to the server screen with the typed login pending
    // "Play" is the first row now.
    w.click(s + 4, WayIn::kW / 2, WayIn::serverRowY(0));
    w.gate(s + 8, "character list", [] { return isCurrent<SelectCharScr>() && !GameCanvas::currentDialog; });
    w.key(s + 9, "Right");
    w.key(s + 11, "Return");
    w.gate(s + 13, "choice sent", [&] { return !w.script.selected().empty(); });
    ASSERT_TRUE(w.run(s + 15));

    for (const auto& f : w.failedGates) ADD_FAILURE() << "gate: " << f;
    EXPECT_EQ(GameCanvas::w, WayIn::kW);
    EXPECT_EQ(LanguageScr::loadLanguage(), mResources::VIETNAMESE);
    EXPECT_EQ(w.script.logins(), std::vector<std::string>{"player1"});
    EXPECT_GE(w.script.clientDescriptions(), 1);
    EXPECT_EQ(w.script.dataLoaded(), 1);
    EXPECT_EQ(w.script.selected(), std::vector<std::string>{"Hana"});
    EXPECT_TRUE(GameCanvas::isLoading);
    // The login used is remembered: the account in a record, the password protected.
    EXPECT_EQ(RMS::loadString("acc"), "player1");
    EXPECT_EQ(RMS::loadPassword("pass"), "secret1");
    EXPECT_EQ(SelectCharScr::getInstance()->names[1], "Hana");
}

}  // namespace
