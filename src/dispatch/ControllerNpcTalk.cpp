// What the server opens and closes on its own initiative: the party join question and a panel
// by its type; the focused NPC's speech, questions and menus, the server's menus, questions,
// text input, information, invitation, download and SMS offers; closing dialogs and panels.
// Every command built here is answered by the canvas.
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "dispatch/Controller.h"
#include "dispatch/ReadCheck.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace {

constexpr int kBubbleDelay = 1000;
constexpr int kMenuPosition = 3;  // not read by the menu
const std::string kInviteKind = "typemoi";

std::shared_ptr<Command> canvasCommand(const std::string& caption, int actionId, const ActionObject& p = {}) {
    return std::make_shared<Command>(caption, GameCanvas::getInstance(), actionId, p);
}

const std::shared_ptr<Menu>& canvasMenu() { return ReadCheck::found(GameCanvas::menu, "canvas menu"); }

// The NPC of the map with that template id that the own character talks to; none when the
// focused NPC is not of that template.
std::shared_ptr<Npc> speakingNpc(int templateId) {
    const auto& focus = Char::myChar()->npcFocus;
    for (const auto& npc : GameScr::npcs) {
        ReadCheck::found(npc, "map NPC");
        if (npc == focus && npc->template_ && npc->template_->npcTemplateId == templateId) return npc;
    }
    return nullptr;
}

// Captions to the end of the payload, each a command of the action without object; the end of
// the payload ends the list.
MyVector<std::shared_ptr<Command>> readCaptionCommands(myReader& r, int actionId) {
    MyVector<std::shared_ptr<Command>> list;
    while (true) {
        std::string caption;
        try {
            caption = r.readUTF();
        } catch (const ReadFailure&) {
            return list;
        }
        list.add(canvasCommand(caption, actionId));
    }
}

// The NPC menus drop the notice box and the keys held or pressed.
void clearForNpcMenu() {
    InfoDlg::hide();
    GameCanvas::clearKeyHeld();
    GameCanvas::clearKeyPressed();
}

}  // namespace

// ---- the party join request and server-opened panels

void Controller::joinPartyRequest(Message& m) {
    const std::string name = m.reader().readUTF();
    GameCanvas::showYesNoDialog(name + " " + mResources::askAcceptPartyRequest, GameCanvas::kAcceptJoinPartyAction,
                                name, GameCanvas::kCloseAction, {});
}

void Controller::serverOpensPanel(Message& m) {
    myReader& r = m.reader();
    const int type = r.readByte();
    // Either text may be left out; the stored one stays then.
    if (r.available() > 0) GameScr::serverPanelTitle = r.readUTF();
    if (r.available() > 0) GameScr::serverTakeOutCaption = r.readUTF();
    GameScr::getInstance()->openPanel(type);
}

// ---- NPC talk and the server's menus

void Controller::serverMenu(Message& m) {
    myReader& r = m.reader();
    const std::string title = r.readUTF();
    const int n = r.readByte();
    if (!title.empty()) GameScr::getInstance()->openTextInfo("", title, true);
    MyVector<std::shared_ptr<Command>> list;
    for (int i = 0; i < n; ++i) {
        const std::string caption = r.readUTF();
        const short choice = r.readShort();
        list.add(canvasCommand(caption, GameCanvas::kServerMenuAction, choice));
    }
    canvasMenu()->open(list, kMenuPosition);
}

void Controller::zoneList(Message& m) { GameScr::getInstance()->openZoneList(m); }

void Controller::npcSays(Message& m) {
    myReader& r = m.reader();
    const auto npc = speakingNpc(r.readShort());
    if (!npc) return;
    ChatPopup::addPagedPopup(r.readUTF(), kBubbleDelay, npc);
}

void Controller::npcAsks(Message& m) {
    myReader& r = m.reader();
    const auto npc = speakingNpc(r.readShort());
    if (!npc) return;
    ChatPopup::addPopup(r.readUTF(), kBubbleDelay, npc);
    const int n = r.readByte();
    std::vector<std::string> choices;
    for (int i = 0; i < n; ++i) choices.push_back(r.readUTF());
    GameScr::getInstance()->showChoiceMenu(choices, npc);
}

void Controller::npcMenu(Message& m) {
    clearForNpcMenu();
    auto list = readCaptionCommands(m.reader(), GameCanvas::kNpcEntryChosenAction);
    const auto& npc = Char::myChar()->npcFocus;
    if (!npc) return;
    if (npc->template_)
        for (const auto& entry : npc->template_->menu)
            list.add(canvasCommand(ReadCheck::at(entry, 0, "NPC menu caption"), GameCanvas::kNpcEntryAction, entry));
    const auto& menu = canvasMenu();
    menu->open(list, kMenuPosition);
    menu->isNpcMenu = true;
}

void Controller::serverChoices(Message& m) {
    canvasMenu()->open(readCaptionCommands(m.reader(), GameCanvas::kNpcMenuAction), kMenuPosition);
}

void Controller::npcSubMenus(Message& m) {
    clearForNpcMenu();
    myReader& r = m.reader();
    const int n = r.readByte();
    MyVector<std::shared_ptr<Command>> list;
    for (int i = 0; i < n; ++i) {
        const int captions = r.readByte();
        if (captions <= 0) throw ReadFailure("NPC menu entry without caption");
        std::vector<std::string> entry;
        for (int k = 0; k < captions; ++k) entry.push_back(r.readUTF());
        list.add(canvasCommand(entry.front(), GameCanvas::kNpcEntryAction, entry));
    }
    if (Char::myChar()->npcFocus) canvasMenu()->open(list, kMenuPosition);
}

// ---- the server's popups and dialogs

void Controller::infoOrInvite(Message& m) {
    myReader& r = m.reader();
    const auto screen = GameScr::getInstance();
    screen->closePanels();
    const std::string kind = r.readUTF();
    if (kind != kInviteKind) {
        const std::string text = r.readUTF();
        screen->openTextInfo(kind, text, false);
        return;
    }
    const std::string title = r.readUTF();
    const short seconds = r.readShort();
    const std::string text = r.readUTF();
    const short rate = r.readShort();
    const std::string rateFraction = r.readUTF();
    const short players = r.readShort();
    const std::string description = r.readUTF();
    const int inviteKind = r.readByte();
    const std::string joinedCoins = r.readUTF();
    screen->openInvitePopup(title, seconds, text, rate, rateFraction, players, description, joinedCoins, inviteKind);
}

void Controller::downloadOffer(Message& m) {
    myReader& r = m.reader();
    const std::string yes = r.readUTF();
    const std::string no = r.readUTF();
    const std::string link = r.readUTF();
    const std::string text = r.readUTF();
    GameCanvas::getInstance()->showDownloadDialog(yes, no, link, text);
}

void Controller::smsOffer(Message& m) {
    myReader& r = m.reader();
    const std::string yes = r.readUTF();
    const std::string no = r.readUTF();
    const short number = r.readShort();
    const std::string smsText = r.readUTF();
    const std::string text = r.readUTF();
    GameCanvas::getInstance()->showSmsDialog(yes, no, number, smsText, text);
}

void Controller::askForText(Message& m) {
    myReader& r = m.reader();
    const std::string title = r.readUTF();
    const short requestId = r.readShort();
    ReadCheck::found(GameCanvas::inputDlg, "input dialog")
        ->show(title, canvasCommand(mResources::accept, GameCanvas::kInputTextAction, requestId),
               TField::INPUT_TYPE_ANY);
}

void Controller::serverQuestion(Message& m) {
    myReader& r = m.reader();
    const int answer = r.readByte();
    const std::string question = r.readUTF();
    GameCanvas::showYesNoDialog(question, GameCanvas::kAnswerQuestionAction, answer,
                                GameCanvas::kDeclineQuestionAction, {});
}

void Controller::closeAll(Message&) {
    GameCanvas::closeDialog();
    GameScr::getInstance()->closePanels();
}

void Controller::closeDialogAndPanels(Message& m) {
    const int flag = m.reader().readByte();
    GameCanvas::closeDialog();
    if (flag == 0) ReadCheck::found(GameScr::instance, "game screen")->closePanels();
}
