// The account: its credentials, its characters and what the server asks of it.
#include "dispatch/Controller.h"

#include <string>

#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"

// Stores the login data a message carries, fills the character selection screen, passes on an SMS
// text and sets two display flags. The handlers that take a payload read it strictly in order, so
// reads cannot be swapped. Account data goes both to RMS and to the statics of SelectServerScr,
// and the pending pair is emptied once the new one is in place.
void Controller::accountRecord(Message& m) {
    const std::string account = m.reader().readUTF();
    RMS::saveString("acc", account);
    const std::string password = m.reader().readUTF();
    const bool guest = SelectServerScr::isGuestAccount(account);
    RMS::savePassword("pass", password, guest);
    SelectServerScr::account = account;
    SelectServerScr::password = password;
    SelectServerScr::pendingAccount.clear();
    SelectServerScr::pendingPassword.clear();
    if (guest) return;  // the current screen stays
    GameScr::getInstance()->showScreen();
}

void Controller::characterList(Message& m) {
    const auto scr = SelectCharScr::getInstance();
    // Slots are reset before any read, so a shorter list leaves nothing of the previous one
    // behind.
    scr->resetSlots();
    myReader& r = m.reader();
    const int n = r.readByte();
    for (int i = 0; i < n; ++i) {
        // Three slots: a fourth character ends the message before the screen is shown.
        if (i >= SelectCharScr::kSlots) throw ReadFailure("more than three characters");
        const auto k = static_cast<size_t>(i);
        const sbyte gender = r.readByte();
        scr->genders[k] = gender;
        scr->names[k] = r.readUTF();
        scr->infoLines[k] = r.readUTF();
        scr->levels[k] = r.readUnsignedByte();
        scr->fourthParts[k] = r.readShort();
        int head = r.readShort(), body = r.readShort(), leg = r.readShort();
        // A part of -1 takes a default: with gender 0 and all three at -1 the character gets 15,
        // 10 and 9, with any other gender 15, 1 and 0.
        if (head == -1) head = 15;
        if (body == -1) body = gender == 0 ? 10 : 1;
        if (leg == -1) leg = gender == 0 ? 9 : 0;
        scr->headParts[k] = head;
        scr->bodyParts[k] = body;
        scr->legParts[k] = leg;
    }
    scr->showScreen();
    GameCanvas::closeDialog();
}

void Controller::clearGameData(Message&) { RMS::clearGameData(); }

void Controller::smsInfo(Message& m) {
    const std::string number = m.reader().readUTF();
    const std::string text = m.reader().readUTF();
    GameMidlet::showSmsInfo(text, number, nullptr, nullptr);
}

void Controller::registerAndMarquee(Message& m) {
    // Every byte value picks a branch; an empty payload reads as 0.
    switch (m.reader().readUnsignedByte()) {
        case 0: GameCanvas::showRegisterScr = true; break;
        case 1: GameCanvas::showRegisterScr = false; break;
        case 2:
            RMS::saveInt("isKiemduyet", 0);
            GameCanvas::showMarquee = true;
            break;
        // Values 3 to 255 land here too. The stored number is the inverse of the flag: 1 goes with
        // a hidden marquee, 0 with a shown one.
        default:
            RMS::saveInt("isKiemduyet", 1);
            GameCanvas::showMarquee = false;
            break;
    }
}
