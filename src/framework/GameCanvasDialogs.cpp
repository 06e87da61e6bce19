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

// Returns a reference to the live field, or to a static empty string without an input dialog, so
// the reference stays valid after the call. closeDialog keeps the text, which is why many actions
// close the dialog first and read it afterwards.
const std::string& inputText() {
    static const std::string none;
    return GameCanvas::inputDlg ? GameCanvas::inputDlg->tfInput->text : none;
}

// Field 1 is the first text field and any other number the second. The result is a copy, empty
// when there is no such dialog.
std::string input2Text(int field) {
    const auto& d = GameCanvas::input2Dlg;
    if (!d) return "";
    return field == 1 ? d->tf1->text : d->tf2->text;
}

void tickerInfo(const std::string& text) { InfoMe::addInfo(text, 20, mFont::font10); }

// Why a protection code is refused, or none: it must be six digits, the first not 0.
std::optional<std::string> protectCodeRefusal(const std::string& a, const std::string& b) {
    // An empty string would pass this test; the length checks come first and have refused it by
    // then.
    auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
    // Characters are counted, not bytes, so six accented letters get the "digits only" answer and
    // not "too long".
    const size_t na = platform::codePointCount(a), nb = platform::codePointCount(b);
    // The first failing rule decides the message: "12a45" is too short, "0123456" too long,
    // "12a456" not all digits and "012345" starts with 0. A code that passes lies between 100000
    // and 999999, so callers may use the result of Res::parseInt without testing it.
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
    // A focused NPC without a template counts as template 0, which callers can tell apart from
    // having no focused NPC.
    return npc->template_ ? npc->template_->npcTemplateId : 0;
}

// -1 stands for no menu and is sent on to the server as it is.
int menuSelected() { return GameCanvas::menu ? GameCanvas::menu->selected : -1; }

// Replaces the focused NPC's speech bubble by an empty one; false without a focused NPC.
bool emptyNpcBubble() {
    const auto& npc = Char::myChar()->npcFocus;
    if (!npc) return false;
    ChatPopup::addPopup("", 1, npc);
    return true;
}

}  // namespace

// The OK command sits in the middle place and does no more than close the dialog. Showing this
// dialog also resets LoginScr::rememberedOnce, which the other dialogs here leave alone.
void GameCanvas::showOkDialog(const std::string& text) {
    const auto dlg = sharedMsgDlg();
    dlg->setup(text, nullptr, canvasCommand(mResources::ok, kCloseAction), nullptr);
    LoginScr::rememberedOnce = false;
    dlg->show();
}

// Cancel runs kCloseAction, which just drops the dialog: a request already sent to the server is
// not taken back.
void GameCanvas::showWaitDialog(const std::string& text) {
    const auto dlg = sharedMsgDlg();
    dlg->setup(text, nullptr, canvasCommand(mResources::cancel, kCloseAction), nullptr);
    dlg->show();
    dlg->showSpinner = true;
}

void GameCanvas::showWaitDialog() { showWaitDialog(mResources::pleaseWait); }

// There is no command on this dialog, so the player gets no button to close it; autoCloseTicks
// sets the limit instead.
void GameCanvas::showLoadingDialog() {
    const auto dlg = sharedMsgDlg();
    dlg->autoCloseTicks = 500;
    dlg->setup(mResources::pleaseWait, nullptr, nullptr, nullptr);
    dlg->show();
    dlg->showSpinner = true;
}

// Without commands the player has no button here either. closeOnInfo lives on the shared dialog,
// so closeDialog resets it to keep it from carrying over to the next message.
void GameCanvas::showNoticeDialog(const std::string& text, bool closeOnInfo) {
    const auto dlg = sharedMsgDlg();
    dlg->setupWithAutoClose(text, nullptr, nullptr, nullptr, closeOnInfo);
    dlg->show();
    dlg->showSpinner = true;
}

void GameCanvas::showActionDialog(const std::string& text, int actionId, const ActionObject& p) {
    const auto dlg = sharedMsgDlg();
    // p travels with the command and comes back to perform together with actionId.
    auto ok = canvasCommand(mResources::ok, actionId, p);
    // The command gets its own position near the bottom centre: a canvas of 320 by 240 puts it at
    // 125, 190.
    ok->x = w / 2 - 35;
    ok->y = h - 50;
    dlg->setup(text, nullptr, ok, nullptr);
    dlg->show();
}

// The middle place stays empty. Both commands are moved into the dialog, and the caller decides
// what they do and who answers them.
void GameCanvas::showChoiceDialog(const std::string& text, std::shared_ptr<Command> left,
                                  std::shared_ptr<Command> right) {
    const auto dlg = sharedMsgDlg();
    dlg->setup(text, std::move(left), nullptr, std::move(right));
    dlg->show();
}

void GameCanvas::showYesNoDialog(const std::string& text, int yesId, const ActionObject& yesP, int noId,
                                 const ActionObject& noP) {
    const auto dlg = sharedMsgDlg();
    // The middle command has no caption but carries the same action as yes, so choosing it also
    // answers yes.
    dlg->setup(text, canvasCommand(mResources::yes, yesId, yesP), canvasCommand("", yesId, yesP),
               canvasCommand(mResources::no, noId, noP));
    dlg->show();
}

void GameCanvas::showSmsDialog(const std::string& yesText, const std::string& noText, short number,
                               const std::string& smsText, const std::string& text) {
    const auto dlg = sharedMsgDlg();
    // kSmsAction reads this pair by position: the number as text first, then the message. Changing
    // the order here means changing it there too.
    const ActionObject sms(std::vector<std::string>{std::to_string(number), smsText});
    dlg->setup(text, canvasCommand(yesText, kSmsAction, sms), nullptr, canvasCommand(noText, kCloseAction));
    dlg->show();
}

void GameCanvas::showDownloadDialog(const std::string& yesText, const std::string& noText, const std::string& link,
                                    const std::string& text) {
    const auto dlg = sharedMsgDlg();
    // The link travels as the command's text, and kDownloadAction reads it back with p.text().
    dlg->setup(text, canvasCommand(yesText, kDownloadAction, link), nullptr, canvasCommand(noText, kCloseAction));
    dlg->show();
}

// The input dialogs are reused, so a limit lowered for one question (6 for a protection code) must
// be lifted before the next. kCloseAction skips these resets and just clears currentDialog.
void GameCanvas::closeDialog() {
    if (inputDlg) inputDlg->tfInput->maxLength = 500;
    if (input2Dlg) {
        input2Dlg->tf1->maxLength = 500;
        input2Dlg->tf2->maxLength = 500;
    }
    if (msgDlg) msgDlg->closeOnInfo = false;
    // The dialog objects live on with their texts; they are merely no longer current.
    currentDialog = nullptr;
}

// The groups are asked in turn until one knows the id. Their true means that the id was
// recognised, not that the action succeeded, so a handler that refuses bad input must still return
// true. An id that no group knows is ignored.
void GameCanvas::perform(int actionId, const ActionObject& p) {
    if (performLoginAction(actionId, p)) return;
    if (performItemAction(actionId, p)) return;
    if (performSocialAction(actionId, p)) return;
    performProtectAction(actionId, p);
}

// The login flow, downloads, text messages and the canvas's own notices.
bool GameCanvas::performLoginAction(int actionId, const ActionObject& p) {
    switch (actionId) {
        case kLanguageScreenAction:
            closeDialog();
            if (languageScr) languageScr->showScreen();
            return true;
        case kDownloadAction: VardoUtil::downloadGame(p.text()); return true;
        case kCloseAction: currentDialog = nullptr; return true;
        case kSmsAction: {
            const auto& sms = p.texts();
            // With fewer than two texts, or a number that doesn't parse as a short, nothing is
            // sent, but the dialog still closes.
            if (sms.size() >= 2)
                if (const auto number = Res::parseShort(sms[0])) VardoUtil::sendSms(sms[1], *number);
            currentDialog = nullptr;
            return true;
        }
        case kServerBusyAction:
            closeDialog();
            LoginScr::rememberedOnce = false;
            if (selectServerScr) selectServerScr->showScreen();
            return true;
        case kExitAction: GameMidlet::exitApp(); return true;
        // Continuing leads on to the language screen through kLanguageScreenAction; no just closes
        // the warning.
        case kWarnUnverifiedAction:
            showChoiceDialog(mResources::unverifiedWarning,
                             canvasCommand(mResources::continueWord, kLanguageScreenAction),
                             canvasCommand(mResources::no, kCloseAction));
            return true;
        case kMessageSentAction: showOkDialog(mResources::messageSent); return true;
        case kMessageNotSentAction: showOkDialog(mResources::messageNotSent); return true;
        case kSmsSentAction: showOkDialog(mResources::choiceCorrect); return true;
        case kSmsFailedAction: showOkDialog(mResources::sendFailed); return true;
        default: return false;
    }
}

// Refining, upgrading, top-up cards, renaming and splitting a stack.
bool GameCanvas::performItemAction(int actionId, const ActionObject& p) {
    Service& service = Service::getInstance();
    switch (actionId) {
        case kRefineStonesAction:
        case kRefineStonesAnyCoinAction: {
            closeDialog();
            // The stones to refine, as the game screen's slots.
            const auto stones = p.object<ItemList>();
            // Without a list in p the request still goes out, with an empty list.
            const ItemList none;
            if (actionId == kRefineStonesAction) service.requestRefineStones(stones ? *stones : none);
            else service.requestRefineStonesAnyCoin(stones ? *stones : none);
            return true;
        }
        case kUpgradeAction: GameScr::requestUpgrade(); return true;
        case kTopUpCardAction:
            service.sendTopUpCard(input2Text(1), input2Text(2));
            closeDialog();
            return true;
        case kRenameAction:
            // An empty name sends nothing and leaves the input dialog open for another try.
            if (!inputText().empty()) {
                service.sendRenameCharacter(inputText(), p.intOr(0));
                showWaitDialog(mResources::pleaseWait);
            }
            return true;
        case kSplitStackAction: {
            // The object is the bag index as text; the amount is the input field's text.
            const auto index = Res::parseInt(p.text());
            const auto amount = Res::parseInt(platform::trim(inputText()));
            // Dropped before the amount is checked: doing it afterwards would take away the
            // message that showOkDialog puts up for a bad amount.
            currentDialog = nullptr;
            const auto& bag = Char::myChar()->arrItemBag;
            // The index arrives as text, so it may fail to parse or lie outside the bag; both give
            // a null item, as an empty slot does, and end in the same message.
            const std::shared_ptr<Item> item =
                index && *index >= 0 && *index < static_cast<int>(bag.size()) ? bag[static_cast<size_t>(*index)]
                                                                                : nullptr;
            // At least one piece has to stay behind: a stack of 10 can give off 1 to 9.
            if (item && amount && *amount > 0 && *amount < item->quantity)
                service.requestSplitStack(*index, *amount);
            else
                showOkDialog(mResources::splitCountInvalid);
            return true;
        }
        default: return false;
    }
}

// Greetings, draws, party, trade, duels, clans, NPC menus and the server's questions.
bool GameCanvas::performSocialAction(int actionId, const ActionObject& p) {
    Service& service = Service::getInstance();
    switch (actionId) {
        // Both greetings use the same two fields and differ in the last argument, 0 or 1.
        case kGreetingAction:
        case kGreetingKind1Action:
            service.sendGreeting(input2Text(1), input2Text(2), actionId == kGreetingAction ? 0 : 1);
            closeDialog();
            return true;
        case kLuckyDrawAction:
            service.sendLuckyDrawInput(100, inputText(), GameScr::luckyDrawByte);
            closeDialog();
            return true;
        case kAcceptPartyAction:
            closeDialog();
            service.acceptPartyInvite(p.intOr(0));
            return true;
        case kRefusePartyAction:
            service.refusePartyInvite(p.intOr(0));
            closeDialog();
            return true;
        case kAcceptJoinPartyAction:
            closeDialog();
            service.acceptJoinParty(p.text());
            return true;
        // The answer is the number in p, or 0 when p holds none, which is also what
        // kDeclineQuestionAction sends.
        case kAnswerQuestionAction:
            closeDialog();
            service.answerServerQuestion(p.intOr(0));
            return true;
        case kDeclineQuestionAction:
            service.answerServerQuestion(0);
            currentDialog = nullptr;
            return true;
        case kAcceptTradeAction:
            closeDialog();
            service.acceptTrade(p.intOr(0));
            return true;
        case kRefuseAction:
            closeDialog();
            service.sendRefuse();
            return true;
        case kAcceptDuelAction:
            closeDialog();
            // When p gives no character, the dialog has closed and nothing is sent; the arena and
            // clan challenges below work the same way.
            if (const auto c = p.character()) service.acceptDuel(c->charId);
            return true;
        case kNpcMenuAction:
            // Without a focused NPC this still sends a request, for template 0, whereas the entry
            // actions below do nothing in that case.
            service.requestNpcMenuAction(0, focusedNpcTemplate().value_or(0), menuSelected(), 0);
            return true;
        case kInputTextAction:
            service.sendInputText(static_cast<short>(p.intOr(0)), inputText());
            closeDialog();
            return true;
        case kServerMenuAction:
            service.sendServerMenuChoice(static_cast<short>(p.intOr(0)));
            GameScr::closeTextInfo();
            return true;
        case kNpcEntryAction: {
            const auto npcTemplate = focusedNpcTemplate();
            if (!npcTemplate) return true;
            const auto& texts = p.texts();
            // The loop starts at 1, so the first text doesn't become an entry: three texts open a
            // submenu of two. With one text or none there is no submenu, and the choice goes
            // straight to the server.
            if (texts.size() > 1) {
                MyVector<std::shared_ptr<Command>> entries;
                // Read before the submenu opens in the same menu object, whose selection then
                // belongs to the submenu. Each entry carries the parent index in its p, so the
                // first choice isn't lost.
                const int parent = menuSelected();
                for (size_t i = 1; i < texts.size(); ++i)
                    entries.add(canvasCommand(texts[i], kNpcSubEntryAction, parent));
                if (menu) menu->open(entries, 0);
            } else {
                emptyNpcBubble();
                service.requestNpcMenuAction(0, *npcTemplate, menuSelected(), 0);
            }
            return true;
        }
        case kNpcSubEntryAction:
        case kNpcEntryChosenAction: {
            const auto npcTemplate = focusedNpcTemplate();
            // The second test also does work: it swaps the NPC's speech for an empty bubble before
            // the request goes out.
            if (!npcTemplate || !emptyNpcBubble()) return true;
            // A submenu entry sends the parent index from p and then its own: the third entry
            // followed by its first sub-entry gives 2 and 0. A plain entry sends its index with 0
            // as the second number.
            if (actionId == kNpcSubEntryAction)
                service.requestNpcMenuAction(0, *npcTemplate, p.intOr(0), menuSelected());
            else
                service.requestNpcMenuAction(0, *npcTemplate, menuSelected(), 0);
            return true;
        }
        case kAcceptClanInviteAction:
            closeDialog();
            service.acceptClanInvite(p.intOr(0));
            return true;
        case kAcceptJoinClanAction:
            closeDialog();
            service.acceptJoinClan(p.intOr(0));
            return true;
        case kClanNoticeAction:
            closeDialog();
            // An empty notice is dropped without a message; the text can still be read here
            // because closing the dialog keeps it.
            if (!inputText().empty()) service.requestClanNotice(inputText());
            return true;
        case kClanContributeAction: {
            closeDialog();
            if (inputText().empty()) return true;
            const auto amount = Res::parseInt(platform::trim(inputText()));
            if (!amount) return true;
            // The whole purse may be given: with 500 xu, 500 is sent and 501 brings up the notice.
            // Text that isn't a number has already ended the action silently.
            if (*amount < 0 || *amount > Char::myChar()->xu) tickerInfo(mResources::notEnoughCoinsToDonate);
            else service.requestClanContribute(*amount);
            return true;
        }
        case kClanWithdrawAction: {
            closeDialog();
            const auto amount = Res::parseInt(platform::trim(inputText()));
            // Text that isn't a number, 0 and negative amounts end without a request or a message.
            if (amount && *amount > 0) service.requestClanWithdraw(*amount);
            return true;
        }
        case kAcceptArenaAction:
            closeDialog();
            if (const auto c = p.character()) service.acceptArenaChallenge(c->charId);
            return true;
        case kAcceptClanChallengeAction:
            closeDialog();
            if (const auto c = p.character()) service.acceptClanChallenge(c->charId);
            return true;
        case kAcceptClanWarAction: service.acceptClanWarInvite(); return true;
        case kGiveClanItemAction:
            closeDialog();
            // The dialog is closed before this test, so the error message isn't closed along with
            // it.
            if (inputText().empty()) showOkDialog(mResources::inputInvalid);
            else service.requestGiveClanItem(inputText());
            return true;
        default: return false;
    }
}

// Setting, entering, changing and cancelling the protection code.
bool GameCanvas::performProtectAction(int actionId, const ActionObject& p) {
    Service& service = Service::getInstance();
    switch (actionId) {
        case kAskProtectCodeAction:
            if (!inputDlg) return true;
            // The field is shared with the other questions, so this limit lasts until closeDialog
            // sets it back to 500.
            inputDlg->tfInput->maxLength = 6;
            inputDlg->show(mResources::enterProtectPassword, canvasCommand(mResources::accept, kSetProtectCodeAction),
                           TField::INPUT_TYPE_PASSWORD);
            return true;
        case kEnterProtectCodeAction: {
            if (inputDlg) inputDlg->tfInput->maxLength = 500;
            closeDialog();
            // Entering a code just needs a number; the six-digit rule is applied when a code is
            // set or changed.
            if (const auto code = Res::parseInt(platform::trim(inputText()))) service.requestEnterProtectCode(*code);
            return true;
        }
        case kChangeProtectCodeAction: {
            closeDialog();
            const std::string oldCode = platform::trim(input2Text(1)), newCode = platform::trim(input2Text(2));
            // The old and the new code go through the same rule, so an old code of the wrong form
            // is refused here without asking the server.
            if (const auto refusal = protectCodeRefusal(oldCode, newCode)) showOkDialog(*refusal);
            else service.requestChangeProtectCode(*Res::parseInt(oldCode), *Res::parseInt(newCode));
            return true;
        }
        case kAskCancelProtectAction:
            closeDialog();
            // Cancelling takes two steps: the input must be a number before the question is asked,
            // and the text then travels with the yes command. kCancelProtectAction reads it from
            // p, so it doesn't depend on what the field holds by then.
            if (Res::parseInt(inputText()))
                showYesNoDialog(mResources::askCancelProtection, kCancelProtectAction, inputText(), kCloseAction, {});
            else
                tickerInfo(mResources::protectPasswordWrong);
            return true;
        case kSetProtectCodeAction: {
            closeDialog();
            // A copy, and not trimmed as in the change action: "12345" followed by a space has six
            // characters and is refused as not all digits.
            const std::string code = inputText();
            // The rule takes two codes, so the single one is passed twice.
            if (const auto refusal = protectCodeRefusal(code, code)) showOkDialog(*refusal);
            else service.requestSetProtectCode(*Res::parseInt(code));
            return true;
        }
        case kCancelProtectAction: {
            closeDialog();
            if (const auto code = Res::parseInt(p.text())) service.requestCancelProtect(*code);
            return true;
        }
        default: return false;
    }
}
