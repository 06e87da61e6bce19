#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/CanvasFixture.h"
#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/RequestCapture.h"
#include "ui/Command.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/LanguageScr.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"

namespace {

using ItemList = std::vector<std::shared_ptr<Item>>;

// What the message dialog shows after an action.
enum class After { Closed, Dropped, Unchanged, Ok, Waiting };

// One action: the field texts it reads, its object, the request it must send (as the request
// sender's own call with the expected arguments; none: nothing is sent) and the dialog after it.
struct PerformCase {
    const char* name;
    int id;
    ActionObject p;
    std::string field;                      // the one-field dialog's text
    std::string field1 = "", field2 = "";   // the two-field dialog's texts
    std::function<void(Service&)> request;  // null: nothing is sent
    After after = After::Closed;
    std::string okText = "";  // After::Ok: the text shown
};

class PerformTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        mResources::setLanguage(mResources::ENGLISH);
        GameCanvas::inputDlg = std::make_shared<InputDlg>();
        GameCanvas::input2Dlg = std::make_shared<Input2Dlg>();
        GameCanvas::selectServerScr = std::make_shared<SelectServerScr>();
        service.session = capture;
        auto me = Char::myChar();
        me->xu = 500;
        me->arrItemBag = ItemArray(10);
        me->arrItemBag[3] = std::make_shared<Item>();
        me->arrItemBag[3]->quantity = 10;
        npc = std::make_shared<Npc>();
        npc->template_ = std::make_shared<NpcTemplate>();
        npc->template_->npcTemplateId = 28;
        me->npcFocus = npc;
        GameCanvas::menu->selected = 2;
        GameScr::luckyDrawKind = 3;
    }

    // The canvas with a question open and its fields at their limits, as before each answer.
    void prepare(const PerformCase& c) {
        GameCanvas::closeDialog();
        GameCanvas::msgDlg->setup("before", nullptr, nullptr, nullptr);
        GameCanvas::msgDlg->show();
        GameCanvas::msgDlg->closeOnInfo = true;
        GameCanvas::inputDlg->tfInput->setText(c.field);
        GameCanvas::inputDlg->tfInput->maxLength = 6;
        GameCanvas::input2Dlg->tf1->setText(c.field1);
        GameCanvas::input2Dlg->tf2->setText(c.field2);
        capture->sent.clear();
    }

    void run(const std::vector<PerformCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            std::shared_ptr<Message> expected;
            if (c.request) {
                auto reference = std::make_shared<CapturingSession>();
                service.session = reference;
                c.request(service);
                service.session = capture;
                ASSERT_EQ(reference->sent.size(), 1u);
                expected = reference->sent[0];
            }
            prepare(c);
            canvas->perform(c.id, c.p);
            if (expected) {
                ASSERT_EQ(capture->sent.size(), 1u);
                EXPECT_EQ(capture->sent[0]->command, expected->command);
                EXPECT_EQ(hex(capture->sent[0]->getData()), hex(expected->getData()));
            } else {
                EXPECT_TRUE(capture->sent.empty());
            }
            checkAfter(c);
        }
    }

    void checkAfter(const PerformCase& c) {
        const auto& d = GameCanvas::msgDlg;
        const auto msg = std::static_pointer_cast<Dialog>(d);
        switch (c.after) {
            case After::Closed:
                EXPECT_FALSE(GameCanvas::currentDialog);
                EXPECT_FALSE(d->closeOnInfo);
                EXPECT_EQ(GameCanvas::inputDlg->tfInput->maxLength, 500);
                break;
            case After::Dropped:
                EXPECT_FALSE(GameCanvas::currentDialog);
                EXPECT_TRUE(d->closeOnInfo) << "a drop keeps the flags";
                EXPECT_EQ(GameCanvas::inputDlg->tfInput->maxLength, 6);
                break;
            case After::Unchanged:
                EXPECT_EQ(GameCanvas::currentDialog, msg);
                EXPECT_EQ(d->lines, std::vector<std::string>{"before"});
                break;
            case After::Waiting:
                ASSERT_EQ(GameCanvas::currentDialog, msg);
                EXPECT_EQ(d->lines, std::vector<std::string>{mResources::pleaseWait});
                break;
            case After::Ok:
                ASSERT_EQ(GameCanvas::currentDialog, msg);
                EXPECT_EQ(d->lines, std::vector<std::string>{c.okText});
                ASSERT_TRUE(d->center);
                EXPECT_EQ(d->center->actionId, 8882);
                break;
        }
    }

    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
    Service& service = Service::getInstance();
    std::shared_ptr<Npc> npc;
};

std::shared_ptr<Char> charWithId(int id) {
    auto c = std::make_shared<Char>();
    c->charId = id;
    return c;
}

std::shared_ptr<ItemList> stones() {
    auto list = std::make_shared<ItemList>();
    for (int slot : {4, 7}) {
        auto it = std::make_shared<Item>();
        it->listIndex = slot;
        list->push_back(it);
    }
    return list;
}

}  // namespace

TEST_F(PerformTest, AnswersThatSendOneRequest) {
    const auto list = stones();
    run({
        {"greeting 514", 1608, {}, "", "Ann", "Chúc mừng", [](Service& s) { s.sendGreeting("Ann", "Chúc mừng", 0); }},
        {"greeting 515", 16081, {}, "", "Ann", "Hi", [](Service& s) { s.sendGreeting("Ann", "Hi", 1); }},
        {"lucky draw", 1700, {}, "77", "", "", [](Service& s) { s.sendLuckyDrawInput(100, "77", 3); }},
        {"party yes", 8887, 77, "", "", "", [](Service& s) { s.acceptPartyInvite(77); }},
        {"party no", 8888, 77, "", "", "", [](Service& s) { s.refusePartyInvite(77); }},
        {"join party yes", 8889, "Lan", "", "", "", [](Service& s) { s.acceptJoinParty("Lan"); }},
        {"question answer", 8890, 1, "", "", "", [](Service& s) { s.answerServerQuestion(1); }},
        {"question other", 8891, {}, "", "", "", [](Service& s) { s.answerServerQuestion(0); }, After::Dropped},
        {"trade yes", 88810, 5, "", "", "", [](Service& s) { s.acceptTrade(5); }},
        {"refuse", 88811, {}, "", "", "", [](Service& s) { s.sendRefuse(); }},
        {"duel yes", 88812, charWithId(9), "", "", "", [](Service& s) { s.acceptDuel(9); }},
        {"refine", 88813, list, "", "", "", [&](Service& s) { s.requestRefineStones(*list); }, After::Waiting},
        {"refine any coin", 88814, list, "", "", "", [&](Service& s) { s.requestRefineStonesAnyCoin(*list); },
         After::Waiting},
        {"top-up card", 88816, {}, "", "S1", "C2", [](Service& s) { s.sendTopUpCard("S1", "C2"); }},
        {"npc menu", 88817, {}, "", "", "", [](Service& s) { s.requestNpcMenuAction(0, 28, 2, 0); }, After::Unchanged},
        {"text input", 88818, 12, "hi", "", "", [](Service& s) { s.sendInputText(12, "hi"); }},
        {"server menu", 88819, 4, "", "", "", [](Service& s) { s.sendServerMenuChoice(4); }, After::Unchanged},
        {"npc entry, one text", 88820, std::vector<std::string>{"a"}, "", "", "",
         [](Service& s) { s.requestNpcMenuAction(0, 28, 2, 0); }, After::Unchanged},
        {"npc sub-entry", 88821, 1, "", "", "", [](Service& s) { s.requestNpcMenuAction(0, 28, 1, 2); }, After::Unchanged},
        {"npc entry", 88822, {}, "", "", "", [](Service& s) { s.requestNpcMenuAction(0, 28, 2, 0); }, After::Unchanged},
        {"clan invite yes", 88830, 6, "", "", "", [](Service& s) { s.acceptClanInvite(6); }},
        {"clan join yes", 88831, 6, "", "", "", [](Service& s) { s.acceptJoinClan(6); }},
        {"clan notice", 88832, {}, "Tin", "", "", [](Service& s) { s.requestClanNotice("Tin"); }},
        {"contribute", 88833, {}, "500", "", "", [](Service& s) { s.requestClanContribute(500); }},
        {"withdraw", 88834, {}, "50", "", "", [](Service& s) { s.requestClanWithdraw(50); }},
        {"split", 88835, "3", "9", "", "", [](Service& s) { s.requestSplitStack(3, 9); }, After::Dropped},
        {"enter code", 88837, {}, " 123456 ", "", "", [](Service& s) { s.requestEnterProtectCode(123456); }},
        {"change code", 88838, {}, "", " 123456", "999999 ", [](Service& s) { s.requestChangeProtectCode(123456, 999999); }},
        {"cancel code yes", 888391, "100000", "", "", "", [](Service& s) { s.requestCancelProtect(100000); }},
        {"set code", 888361, {}, "123456", "", "", [](Service& s) { s.requestSetProtectCode(123456); }},
        {"arena yes", 88840, charWithId(9), "", "", "", [](Service& s) { s.acceptArenaChallenge(9); }},
        {"clan challenge yes", 88841, charWithId(9), "", "", "", [](Service& s) { s.acceptClanChallenge(9); }},
        {"clan war yes", 88842, {}, "", "", "", [](Service& s) { s.acceptClanWarInvite(); }, After::Unchanged},
        {"give clan item", 88843, {}, "Lan", "", "", [](Service& s) { s.requestGiveClanItem("Lan"); }},
    });
}

TEST_F(PerformTest, RefusalsAndAnswersWithoutARequest) {
    run({
        {"sms yes: the bridge only logs", 8883, std::vector<std::string>{"8079", "MW"}, "", "", "", nullptr,
         After::Dropped},
        {"close", 8882, {}, "", "", "", nullptr, After::Dropped},
        {"rename without a name", 88829, 44, "", "", "", nullptr, After::Unchanged},
        {"empty notice", 88832, {}, "", "", "", nullptr},
        {"contribution above the coins", 88833, {}, "501", "", "", nullptr},
        {"negative contribution", 88833, {}, "-1", "", "", nullptr},
        {"contribution not a number", 88833, {}, "1e3", "", "", nullptr},
        {"withdraw nothing", 88834, {}, "0", "", "", nullptr},
        {"split the whole stack", 88835, "3", "10", "", "", nullptr, After::Ok, "The amount to split is invalid."},
        {"split nothing", 88835, "3", "0", "", "", nullptr, After::Ok, "The amount to split is invalid."},
        {"split a text", 88835, "3", "two", "", "", nullptr, After::Ok, "The amount to split is invalid."},
        {"split an empty slot", 88835, "5", "1", "", "", nullptr, After::Ok, "The amount to split is invalid."},
        {"split past the bag", 88835, "99", "1", "", "", nullptr, After::Ok, "The amount to split is invalid."},
        {"enter a text code", 88837, {}, "abc", "", "", nullptr},
        {"old code with a leading zero", 88838, {}, "", "012345", "654321", nullptr, After::Ok,
         "Protected password can not start with number 0."},
        {"new code of seven digits", 88838, {}, "", "1234567", "7654321", nullptr, After::Ok, "Maximum 6 digits."},
        {"set a long code", 888361, {}, "1234567", "", "", nullptr, After::Ok, "Maximum 6 digits."},
        {"five digits and seven", 88838, {}, "", "12345", "1234567", nullptr, After::Ok,
         "The protection code must have exactly 6 digits."},
        {"code of five digits", 88838, {}, "", "12345", "123456", nullptr, After::Ok,
         "The protection code must have exactly 6 digits."},
        {"code with a letter", 88838, {}, "", "12a456", "123456", nullptr, After::Ok,
         "Just allow number digit for protected password."},
        {"set a short code", 888361, {}, "12345", "", "", nullptr, After::Ok,
         "The protection code must have exactly 6 digits."},
        {"set a code with a leading zero", 888361, {}, "099999", "", "", nullptr, After::Ok,
         "Protected password can not start with number 0."},
        {"cancel a text code", 888391, "abc", "", "", "", nullptr},
        {"cancel with a wrong code", 88839, {}, "abc", "", "", nullptr},
        {"give to nobody", 88843, {}, "", "", "", nullptr, After::Ok, "invalid input value."},
        {"message sent", 88825, {}, "", "", "", nullptr, After::Ok, "Send message success."},
        {"message not sent", 88826, {}, "", "", "", nullptr, After::Ok, "Can not send message."},
        {"sms sent", 88827, {}, "", "", "", nullptr, After::Ok, "Congratulations! your choice is correct."},
        {"sms failed", 88828, {}, "", "", "", nullptr, After::Ok, "Send failure."},
        {"duel without a character", 88812, {}, "", "", "", nullptr},
        {"unknown id", 4242, {}, "", "", "", nullptr, After::Unchanged},
    });
}

TEST_F(PerformTest, RenameSendsAndWaits) {
    PerformCase c{"rename", 88829, 44, "Nam", "", "", nullptr};
    prepare(c);
    canvas->perform(88829, 44);
    auto reference = std::make_shared<CapturingSession>();
    service.session = reference;
    service.sendRenameCharacter("Nam", 44);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(hex(capture->sent[0]->getData()), hex(reference->sent[0]->getData()));
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
    EXPECT_TRUE(GameCanvas::msgDlg->showSpinner);
    EXPECT_EQ(GameCanvas::msgDlg->lines, std::vector<std::string>{mResources::pleaseWait});
}

TEST_F(PerformTest, CancelProtectionAsksFirst) {
    prepare({"cancel", 88839, {}, "123456", "", "", nullptr});
    canvas->perform(88839, {});
    EXPECT_TRUE(capture->sent.empty());
    const auto& d = GameCanvas::msgDlg;
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(d));
    EXPECT_EQ(d->lines, std::vector<std::string>{mResources::askCancelProtection});
    ASSERT_TRUE(d->left && d->center && d->right);
    EXPECT_EQ(d->left->actionId, 888391);
    EXPECT_EQ(d->left->p, ActionObject("123456"));
    EXPECT_EQ(d->center->caption, "");
    EXPECT_EQ(d->center->actionId, 888391) << "the captionless centre answers like Yes";
    EXPECT_EQ(d->right->actionId, 8882);
}

TEST_F(PerformTest, SetProtectionOpensAMaskedSixDigitInput) {
    canvas->perform(88836, {});
    const auto& d = GameCanvas::inputDlg;
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(d));
    EXPECT_EQ(d->tfInput->maxLength, 6);
    EXPECT_EQ(d->tfInput->inputType, TField::INPUT_TYPE_PASSWORD);
    ASSERT_TRUE(d->center);
    EXPECT_EQ(d->center->actionId, 888361);
    EXPECT_EQ(d->center->caption, mResources::accept);
}

TEST_F(PerformTest, NpcEntryWithSubEntriesOpensAMenu) {
    GameCanvas::menu->isShowing = false;
    canvas->perform(88820, std::vector<std::string>{"Title", "First", "Second"});
    EXPECT_TRUE(capture->sent.empty());
    ASSERT_TRUE(GameCanvas::menu->isShowing);
    ASSERT_EQ(GameCanvas::menu->commands.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto c = GameCanvas::menu->commands.get(i);
        EXPECT_EQ(c->caption, i == 0 ? "First" : "Second");
        EXPECT_EQ(c->actionId, 88821);
        EXPECT_EQ(c->p, ActionObject(2)) << "the entry chosen before";
    }
    // Without a focused NPC nothing happens; 88817 sends template 0.
    Char::myChar()->npcFocus = nullptr;
    GameCanvas::menu->isShowing = false;
    canvas->perform(88820, std::vector<std::string>{"a"});
    canvas->perform(88822, {});
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_FALSE(GameCanvas::menu->isShowing);
    canvas->perform(88817, {});
    auto reference = std::make_shared<CapturingSession>();
    service.session = reference;
    service.requestNpcMenuAction(0, 0, GameCanvas::menu->selected, 0);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(hex(capture->sent[0]->getData()), hex(reference->sent[0]->getData()));
}

TEST_F(PerformTest, ScreensAndChoices) {
    LoginScr::rememberedOnce = true;
    canvas->perform(8884, {});
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameCanvas::selectServerScr));
    EXPECT_FALSE(LoginScr::rememberedOnce);

    canvas->perform(8886, {});
    const auto& d = GameCanvas::msgDlg;
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(d));
    ASSERT_TRUE(d->left && d->right);
    EXPECT_FALSE(d->center);
    EXPECT_EQ(d->left->actionId, 8880);
    EXPECT_EQ(d->right->actionId, 8882);
    EXPECT_EQ(d->left->x, 480 / 2 - 80);
    EXPECT_EQ(d->right->x, 480 / 2 + 10);

    d->left->execute();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameCanvas::languageScr));
}

TEST_F(PerformTest, SmsAndDownloadDialogsCarryTheirObjects) {
    canvas->showSmsDialog("Gửi", "Không", 8079, "MW 100", "Nạp?");
    const auto& d = GameCanvas::msgDlg;
    ASSERT_TRUE(d->left && d->right);
    EXPECT_EQ(d->left->actionId, 8883);
    EXPECT_EQ(d->left->p, ActionObject(std::vector<std::string>{"8079", "MW 100"}));
    EXPECT_EQ(d->right->actionId, 8882);
    canvas->showDownloadDialog("Tải", "Không", "https://example.org/get", "Cập nhật?");
    EXPECT_EQ(d->left->actionId, 8881);
    EXPECT_EQ(d->left->p, ActionObject("https://example.org/get"));
}
