// The canvas's shared dialogs and the answers of their commands.
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Res.h"
#include "framework/VardoUtil.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "platform/Text.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/LanguageScr.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace {

using ItemList = std::vector<std::shared_ptr<Item>>;

// The canvas's message dialog (the canvas is made first: it makes the dialog).
std::shared_ptr<MsgDlg> sharedMsgDlg() {
    GameCanvas::getInstance();
    if (!GameCanvas::msgDlg) GameCanvas::msgDlg = std::make_shared<MsgDlg>();
    return GameCanvas::msgDlg;
}

// A command answered by the canvas.
std::shared_ptr<Command> canvasCommand(const std::string& caption, int actionId, const ActionObject& p = {}) {
    return std::make_shared<Command>(caption, GameCanvas::getInstance(), actionId, p);
}

const std::string& inputText() {
    static const std::string none;
    return GameCanvas::inputDlg ? GameCanvas::inputDlg->tfInput->text : none;
}

std::string input2Text(int field) {
    const auto& d = GameCanvas::input2Dlg;
    if (!d) return "";
    return field == 1 ? d->tf1->text : d->tf2->text;
}

void tickerInfo(const std::string& text) { InfoMe::addInfo(text, 20, mFont::font10); }

// Why a protection code is refused, or none: it must be six digits, the first not 0.
std::optional<std::string> protectCodeRefusal(const std::string& a, const std::string& b) {
    auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
    const size_t na = platform::codePointCount(a), nb = platform::codePointCount(b);
    if (na < 6 || nb < 6) return mResources::protectSixDigits;
    if (na > 6 || nb > 6) return mResources::maxSixDigits;
    if (!digits(a) || !digits(b)) return mResources::protectDigitsOnly;
    if (a[0] == '0' || b[0] == '0') return mResources::protectNoLeadingZero;
    return std::nullopt;
}

// The template id of the own character's focused NPC, or none.
std::optional<int> focusedNpcTemplate() {
    const auto& npc = Char::myChar()->npcFocus;
    if (!npc) return std::nullopt;
    return npc->template_ ? npc->template_->npcTemplateId : 0;
}

int menuSelected() { return GameCanvas::menu ? GameCanvas::menu->selected : -1; }

// Replaces the focused NPC's speech bubble by an empty one; false without a focused NPC.
bool emptyNpcBubble() {
    const auto& npc = Char::myChar()->npcFocus;
    if (!npc) return false;
    ChatPopup::addPopup("", 1, npc);
    return true;
}

}  // namespace

void GameCanvas::showOkDialog(const std::string& text) {
    const auto dlg = sharedMsgDlg();
    dlg->setup(text, nullptr, canvasCommand(mResources::ok, 8882), nullptr);
    LoginScr::rememberedOnce = false;
    dlg->show();
}

void GameCanvas::showWaitDialog(const std::string& text) {
    const auto dlg = sharedMsgDlg();
    dlg->setup(text, nullptr, canvasCommand(mResources::cancel, 8882), nullptr);
    dlg->show();
    dlg->showSpinner = true;
}

void GameCanvas::showWaitDialog() { showWaitDialog(mResources::pleaseWait); }

void GameCanvas::showLoadingDialog() {
    const auto dlg = sharedMsgDlg();
    dlg->autoCloseTicks = 500;
    dlg->setup(mResources::pleaseWait, nullptr, nullptr, nullptr);
    dlg->show();
    dlg->showSpinner = true;
}

void GameCanvas::showNoticeDialog(const std::string& text, bool closeOnInfo) {
    const auto dlg = sharedMsgDlg();
    dlg->setupWithAutoClose(text, nullptr, nullptr, nullptr, closeOnInfo);
    dlg->show();
    dlg->showSpinner = true;
}

void GameCanvas::showActionDialog(const std::string& text, int actionId, const ActionObject& p) {
    const auto dlg = sharedMsgDlg();
    auto ok = canvasCommand(mResources::ok, actionId, p);
    ok->x = w / 2 - 35;
    ok->y = h - 50;
    dlg->setup(text, nullptr, ok, nullptr);
    dlg->show();
}

void GameCanvas::showChoiceDialog(const std::string& text, std::shared_ptr<Command> left,
                                  std::shared_ptr<Command> right) {
    const auto dlg = sharedMsgDlg();
    dlg->setup(text, std::move(left), nullptr, std::move(right));
    dlg->show();
}

void GameCanvas::showYesNoDialog(const std::string& text, int yesId, const ActionObject& yesP, int noId,
                                 const ActionObject& noP) {
    const auto dlg = sharedMsgDlg();
    dlg->setup(text, canvasCommand(mResources::yes, yesId, yesP), canvasCommand("", yesId, yesP),
               canvasCommand(mResources::no, noId, noP));
    dlg->show();
}

void GameCanvas::showSmsDialog(const std::string& yesText, const std::string& noText, short number,
                               const std::string& smsText, const std::string& text) {
    const auto dlg = sharedMsgDlg();
    const ActionObject sms(std::vector<std::string>{std::to_string(number), smsText});
    dlg->setup(text, canvasCommand(yesText, 8883, sms), nullptr, canvasCommand(noText, 8882));
    dlg->show();
}

void GameCanvas::showDownloadDialog(const std::string& yesText, const std::string& noText, const std::string& link,
                                    const std::string& text) {
    const auto dlg = sharedMsgDlg();
    dlg->setup(text, canvasCommand(yesText, 8881, link), nullptr, canvasCommand(noText, 8882));
    dlg->show();
}

void GameCanvas::closeDialog() {
    if (inputDlg) inputDlg->tfInput->maxLength = 500;
    if (input2Dlg) {
        input2Dlg->tf1->maxLength = 500;
        input2Dlg->tf2->maxLength = 500;
    }
    if (msgDlg) msgDlg->closeOnInfo = false;
    currentDialog = nullptr;
}

void GameCanvas::perform(int actionId, const ActionObject& p) {
    Service& service = Service::getInstance();
    switch (actionId) {
        case 1608:
        case 16081:
            service.sendGreeting(input2Text(1), input2Text(2), actionId == 1608 ? 0 : 1);
            closeDialog();
            break;
        case 1700:
            service.sendLuckyDrawInput(100, inputText(), GameScr::luckyDrawKind);
            closeDialog();
            break;
        case 8880:
            closeDialog();
            if (languageScr) languageScr->showScreen();
            break;
        case 8881: VardoUtil::downloadGame(p.text()); break;
        case 8882: currentDialog = nullptr; break;
        case 8883: {
            const auto& sms = p.texts();
            if (sms.size() >= 2)
                if (const auto number = Res::parseShort(sms[0])) VardoUtil::sendSms(sms[1], *number);
            currentDialog = nullptr;
            break;
        }
        case 8884:
            closeDialog();
            LoginScr::rememberedOnce = false;
            if (selectServerScr) selectServerScr->showScreen();
            break;
        case 8885: GameMidlet::exitApp(); break;
        case 8886:
            showChoiceDialog(mResources::unverifiedWarning, canvasCommand(mResources::continueWord, 8880),
                             canvasCommand(mResources::no, 8882));
            break;
        case 8887:
            closeDialog();
            service.acceptPartyInvite(p.intOr(0));
            break;
        case 8888:
            service.refusePartyInvite(p.intOr(0));
            closeDialog();
            break;
        case 8889:
            closeDialog();
            service.acceptJoinParty(p.text());
            break;
        case 8890:
            closeDialog();
            service.answerServerQuestion(p.intOr(0));
            break;
        case 8891:
            service.answerServerQuestion(0);
            currentDialog = nullptr;
            break;
        case 88810:
            closeDialog();
            service.acceptTrade(p.intOr(0));
            break;
        case 88811:
            closeDialog();
            service.sendRefuse();
            break;
        case 88812:
            closeDialog();
            if (const auto c = p.character()) service.acceptDuel(c->charId);
            break;
        case 88813:
        case 88814: {
            closeDialog();
            // The stones to refine, as the game screen's slots.
            const auto stones = p.object<ItemList>();
            const ItemList none;
            if (actionId == 88813) service.requestRefineStones(stones ? *stones : none);
            else service.requestRefineStonesAnyCoin(stones ? *stones : none);
            break;
        }
        case 88815: GameScr::requestUpgrade(); break;
        case 88816:
            service.sendTopUpCard(input2Text(1), input2Text(2));
            closeDialog();
            break;
        case 88817:
            service.requestNpcMenuAction(0, focusedNpcTemplate().value_or(0), menuSelected(), 0);
            break;
        case 88818:
            service.sendInputText(static_cast<short>(p.intOr(0)), inputText());
            closeDialog();
            break;
        case 88819:
            service.sendServerMenuChoice(static_cast<short>(p.intOr(0)));
            GameScr::closeTextInfo();
            break;
        case 88820: {
            const auto npcTemplate = focusedNpcTemplate();
            if (!npcTemplate) break;
            const auto& texts = p.texts();
            if (texts.size() > 1) {
                MyVector<std::shared_ptr<Command>> entries;
                const int parent = menuSelected();
                for (size_t i = 1; i < texts.size(); ++i) entries.add(canvasCommand(texts[i], 88821, parent));
                if (menu) menu->open(entries, 0);
            } else {
                emptyNpcBubble();
                service.requestNpcMenuAction(0, *npcTemplate, menuSelected(), 0);
            }
            break;
        }
        case 88821:
        case 88822: {
            const auto npcTemplate = focusedNpcTemplate();
            if (!npcTemplate || !emptyNpcBubble()) break;
            if (actionId == 88821) service.requestNpcMenuAction(0, *npcTemplate, p.intOr(0), menuSelected());
            else service.requestNpcMenuAction(0, *npcTemplate, menuSelected(), 0);
            break;
        }
        case 88825: showOkDialog(mResources::messageSent); break;
        case 88826: showOkDialog(mResources::messageNotSent); break;
        case 88827: showOkDialog(mResources::choiceCorrect); break;
        case 88828: showOkDialog(mResources::sendFailed); break;
        case 88829:
            if (!inputText().empty()) {
                service.sendRenameCharacter(inputText(), p.intOr(0));
                showWaitDialog(mResources::pleaseWait);
            }
            break;
        case 88830:
            closeDialog();
            service.acceptClanInvite(p.intOr(0));
            break;
        case 88831:
            closeDialog();
            service.acceptJoinClan(p.intOr(0));
            break;
        case 88832:
            closeDialog();
            if (!inputText().empty()) service.requestClanNotice(inputText());
            break;
        case 88833: {
            closeDialog();
            if (inputText().empty()) break;
            const auto amount = Res::parseInt(inputText());
            if (!amount) break;
            if (*amount < 0 || *amount > Char::myChar()->xu) tickerInfo(mResources::notEnoughCoinsToDonate);
            else service.requestClanContribute(*amount);
            break;
        }
        case 88834: {
            closeDialog();
            const auto amount = Res::parseInt(inputText());
            if (amount && *amount > 0) service.requestClanWithdraw(*amount);
            break;
        }
        case 88835: {
            // The object is the bag index as text; the amount is the input field's text.
            const auto index = Res::parseInt(p.text());
            const auto amount = Res::parseInt(inputText());
            currentDialog = nullptr;
            const auto& bag = Char::myChar()->arrItemBag;
            const std::shared_ptr<Item> item =
                index && *index >= 0 && *index < static_cast<int>(bag.size()) ? bag[static_cast<size_t>(*index)]
                                                                                : nullptr;
            if (item && amount && *amount > 0 && *amount < item->quantity)
                service.requestSplitStack(*index, *amount);
            else
                showOkDialog(mResources::splitCountInvalid);
            break;
        }
        case 88836:
            if (!inputDlg) break;
            inputDlg->tfInput->maxLength = 6;
            inputDlg->show(mResources::enterProtectPassword, canvasCommand(mResources::accept, 888361),
                           TField::INPUT_TYPE_PASSWORD);
            break;
        case 88837: {
            if (inputDlg) inputDlg->tfInput->maxLength = 500;
            closeDialog();
            if (const auto code = Res::parseInt(platform::trim(inputText()))) service.requestEnterProtectCode(*code);
            break;
        }
        case 88838: {
            closeDialog();
            const std::string oldCode = platform::trim(input2Text(1)), newCode = platform::trim(input2Text(2));
            if (const auto refusal = protectCodeRefusal(oldCode, newCode)) showOkDialog(*refusal);
            else service.requestChangeProtectCode(*Res::parseInt(oldCode), *Res::parseInt(newCode));
            break;
        }
        case 88839:
            closeDialog();
            if (Res::parseInt(inputText()))
                showYesNoDialog(mResources::askCancelProtection, 888391, inputText(), 8882, {});
            else
                tickerInfo(mResources::protectPasswordWrong);
            break;
        case 88840:
            closeDialog();
            if (const auto c = p.character()) service.acceptArenaChallenge(c->charId);
            break;
        case 88841:
            closeDialog();
            if (const auto c = p.character()) service.acceptClanChallenge(c->charId);
            break;
        case 88842: service.acceptClanWarInvite(); break;
        case 88843:
            closeDialog();
            if (inputText().empty()) showOkDialog(mResources::inputInvalid);
            else service.requestGiveClanItem(inputText());
            break;
        case 888361: {
            closeDialog();
            const std::string code = inputText();
            if (const auto refusal = protectCodeRefusal(code, code)) showOkDialog(*refusal);
            else service.requestSetProtectCode(*Res::parseInt(code));
            break;
        }
        case 888391: {
            closeDialog();
            if (const auto code = Res::parseInt(p.text())) service.requestCancelProtect(*code);
            break;
        }
        default: break;
    }
}
