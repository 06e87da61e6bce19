// The colour-coded text popups, the server's link and SMS keys, the chat message list with its
// notice buttons, the chat block menu and the top-up forms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "support/DesktopFixture.h"
#include "support/LogCapture.h"
#include "support/PanelFixture.h"
#include "support/PanelGolden.h"
#include "support/RecordingOpener.h"
#include "support/RecordingRenderer.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"

namespace {

using Op = RecordingRenderer::Op;
using S = GameScr;

// Joins the message dialog's wrapped lines with single spaces, so a test can compare the whole
// text wherever it was broken. The result is "" while another dialog, or none, is current; the
// null test covers the case where both pointers are null and therefore compare equal.
std::string dialogText() {
    std::string out;
    if (GameCanvas::currentDialog != GameCanvas::msgDlg || !GameCanvas::msgDlg) return out;
    for (const auto& l : GameCanvas::msgDlg->lines) out += (out.empty() ? "" : " ") + l;
    return out;
}

// A hidden menu counts as empty, since the Menu object and its commands can outlive the showing. A
// test that expects captions therefore also proves that the menu is up.
std::vector<std::string> menuCaptions() {
    std::vector<std::string> out;
    if (!GameCanvas::menu || !GameCanvas::menu->isShowing) return out;
    for (const auto& c : GameCanvas::menu->commands.raw()) out.push_back(c->caption);
    return out;
}

// The UTF text a request carries after its sub-command byte.
std::string requestText(const Message& m) {
    // Three bytes stand before the characters: the sub-command at index 0 and two more. The size
    // check keeps begin() + 3 inside the buffer; a payload of exactly three bytes gives "" through
    // an empty range.
    const auto& d = m.getData();
    if (d.size() < 3) return "";
    return std::string(d.begin() + 3, d.end());
}

// The chat state is static and would pass from one test to the next, so both fixtures here run
// this before and after a test.
void resetChat() {
    ChatManager::clear();
    ChatManager::blockWorldChat = ChatManager::blockPrivateChat = false;
    ChatManager::clanUnread = ChatManager::partyUnread = false;
}

// Draws into a recording renderer and gives each test input dialogs of its own, so the checks rest
// on recorded calls and on static state that is put back around the test.
class TextPopupsTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // Hands out the address of a member, which is why TearDown has to take the renderer away
        // again before the fixture is destroyed.
        setUpDesktop(1, &renderer);
        resetChat();
        GameScr::listScroll.clear();
        // The dialogs are static and shared, so the originals are kept and fresh ones put in their
        // place. Text typed by one test then never reaches another.
        savedDialogs_ = {GameCanvas::inputDlg, GameCanvas::input2Dlg};
        GameCanvas::inputDlg = std::make_shared<InputDlg>();
        GameCanvas::input2Dlg = std::make_shared<Input2Dlg>();
    }
    void TearDown() override {
        resetChat();
        GameCanvas::inputDlg = savedDialogs_.first;
        GameCanvas::input2Dlg = savedDialogs_.second;
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        // The renderer member dies with the fixture, and mGraphics would otherwise keep a dangling
        // pointer to it.
        mGraphics::setRenderer(nullptr);
        PanelFixture::TearDown();
    }

    // Each drawn text with the colour it was drawn in.
    std::vector<std::pair<std::string, int>> drawn() const {
        // Keeps the order of drawing, so a comparison with an expected list checks order, text and
        // colour at once.
        std::vector<std::pair<std::string, int>> out;
        for (const auto& c : renderer.callsOf(Op::DrawText)) out.emplace_back(c.text, rgb(c.color));
        return out;
    }
    // Packs the channels as 0xRRGGBB and drops alpha: pure red (255, 0, 0) becomes 255 << 16, or
    // 16711680.
    static int rgb(const platform::Color& c) { return c.r << 16 | c.g << 8 | c.b; }
    // The colour a font draws in.
    int colourOf(const std::shared_ptr<mFont>& font) {
        // Draws one letter into a separate probe, so the trial leaves no call in the test's own
        // recording. The normal renderer must be set again before returning, or later drawing
        // would go to a destroyed local.
        RecordingRenderer probe;
        mGraphics::setRenderer(&probe);
        mGraphics pg;
        font->drawString(pg, "x", 0, 0, mFont::LEFT);
        mGraphics::setRenderer(&renderer);
        const auto calls = probe.callsOf(Op::DrawText);
        // A packed colour is never negative, so -1 cannot be mistaken for one when the font drew
        // nothing.
        return calls.empty() ? -1 : rgb(calls.back().color);
    }

    // Tabs 0 to 3 are public, party, world and clan; private tabs follow in the order they were
    // added.
    std::shared_ptr<ChatTab> tab(int index) { return ChatManager::getInstance()->tabs.get(index); }

    RecordingRenderer renderer{480, 320};
    mGraphics g;
    std::pair<std::shared_ptr<InputDlg>, std::shared_ptr<Input2Dlg>> savedDialogs_;
};

// ---- the code rule

TEST_F(TextPopupsTest, ACodeSwitchesTheFontForItsLineAndTheLaterOnes) {
    // The expected colours are asked of the fonts themselves, so the cases test which font was
    // chosen and not particular colour values.
    const auto white = colourOf(mFont::font10), red = colourOf(mFont::font13), green = colourOf(mFont::font15),
               yellow = colourOf(mFont::font11);
    // If these two were equal, a line that failed to switch would still look right.
    ASSERT_NE(white, red);
    struct Case {
        const char* name;
        bool clanTab;
        std::vector<std::string> lines;
        std::vector<std::pair<std::string, int>> want;
    };
    // A code is a "c" followed by a digit, and it is cut from the text. "c5two" draws "two" in red
    // and "three" stays red, while "c" and "cab" are drawn whole. In the clan case "c3" is no
    // code: "c3w" is drawn whole and keeps the yellow set by "c1z".
    const std::vector<Case> cases = {
        {"c5 on the second line", false, {"one", "c5two", "three"}, {{"one", white}, {"two", red}, {"three", red}}},
        {"c alone and c + letter", false, {"c", "cab", "c9ok", "cz"}, {{"c", white}, {"cab", white}, {"ok", green}, {"cz", green}}},
        {"clan tab: c3 is text", true, {"c3x", "c2y", "c1z", "c3w"}, {{"c3x", white}, {"y", green}, {"z", yellow}, {"c3w", yellow}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.clear();
        // The two branches reach the code rule by different routes: drawCodedLines is handed its
        // lines and starting font, while paintColorLines takes the lines from the popup's own
        // textLines.
        if (c.clanTab) {
            S::popupHeight = 400;
            S::listScroll.configure(10, 12, 0, 0, 100, 100, true, 1);
            screen->drawCodedLines(g, mFont::font10, c.lines, 10, 20, mFont::LEFT);
        } else {
            S::isTextInfoOpen = true;
            S::centerPopup(200, 300);
            screen->textLines = MyVector<std::string>(c.lines);
            screen->paintColorLines(g);
        }
        EXPECT_EQ(drawn(), c.want);
    }
}

TEST_F(TextPopupsTest, TheRateBarShowsAStubAtNoneAndFillsAtAHundred) {
    // The filled part is the width times the percentage in whole pixels, but at least 1. Of 80
    // pixels, 50% gives 40; 1% gives 0.8, which would round down to nothing, so it shows the same
    // stub as 0%.
    for (const auto& [percent, clipWidth] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {50, 40}, {100, 80}}) {
        SCOPED_TRACE(percent);
        renderer.clear();
        screen->paintRateBar(g, percent, 100, 50, 80, 12, "x");
        const auto clips = renderer.callsOf(Op::SetClip);
        const auto fills = renderer.callsOf(Op::FillRect);
        ASSERT_EQ(fills.size(), 2u);
        EXPECT_EQ(fills[0].rect.w, 80);  // the black ground
        EXPECT_GE(fills[1].color.r, 254);  // red, kept as a fraction
        EXPECT_EQ(fills[1].color.g, 0);
        // The bar is centred on x 100, so its left edge is 100 - 80 / 2 = 60. Clips with another
        // corner are passed over, and the last one at this corner decides.
        bool clipped = false;
        for (const auto& c : clips)
            if (c.rect.x == 60 && c.rect.y == 50) clipped = c.rect.w == clipWidth;
        EXPECT_TRUE(clipped);
    }
}

// ---- the server's link and SMS panels

TEST_F(TextPopupsTest, TheLinkOpensOnItsKeyBeforeThePanelClosesAndTheClientEndsAndNothingElseOpensIt) {
    RecordingOpener opener;
    // Afterwards the panel is closed whichever step came first, so the order can be seen only from
    // inside the opener. Each call notes whether the panel was still open at that moment.
    std::vector<bool> openWhileOpening;
    platform::setUrlOpener([&](const std::string& url) {
        opener.opened.push_back(url);
        openWhileOpening.push_back(S::isTextInfoOpen);
        return true;
    });
    // The close key comes first, while the record is still empty, to show that closing alone opens
    // no link.
    screen->openTextInfo("News", "see the page", false);
    screen->performAction(S::kCloseLinkAction, {});
    EXPECT_FALSE(S::isTextInfoOpen);
    EXPECT_TRUE(opener.opened.empty());

    screen->openTextInfo("News", "see the page", false);
    Main::isPC = false;  // where leaving shows as the application's run flag
    screen->performAction(S::kOpenLinkKeyAction, std::string("https://example.org/a"));
    // The flag is read before the next two lines put the desktop setting and the running state
    // back for later tests.
    const int run = Main::a;
    Main::isPC = true;
    Main::a = 1;
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/a"});
    EXPECT_EQ(openWhileOpening, std::vector<bool>{true});
    EXPECT_FALSE(S::isTextInfoOpen);
    EXPECT_EQ(run, 0);  // the client ends after opening the link

    // The message list's "Open link" names the address to the log only.
    screen->linkUrl = "http://x.y/z";
    // The count stays at the 1 left by the key above, so this action has not reached the opener.
    screen->performAction(S::kOpenLinkAction, screen->linkUrl);
    EXPECT_EQ(opener.opened.size(), 1u);
}

TEST_F(TextPopupsTest, AnSmsNumberThatDoesNotParseLeavesThePanelOpenUnsent) {
    LogCapture log("sms-keys");
    Out::setVerbose(true);
    struct Case {
        std::vector<std::string> texts;
        bool sent;
    };
    // "12x" fails on its letter. "99999" is all digits and still fails, so being numeric is not
    // enough; "8785" passes.
    for (const auto& c : std::vector<Case>{{{"12x", "TOPUP"}, false}, {{"99999", "TOPUP"}, false}, {{"8785", "TOPUP"}, true}}) {
        SCOPED_TRACE(c.texts[0]);
        // The panel is opened again for each case, because closing it is part of the result being
        // tested.
        screen->openTextInfo("SMS", "send it", false);
        screen->performAction(S::kSendSmsAction, c.texts);
        EXPECT_EQ(S::isTextInfoOpen, !c.sent);
        EXPECT_EQ(log.contains("sms://" + c.texts[0]), c.sent);
    }
    screen->openTextInfo("SMS", "send it", false);
    screen->performAction(S::kCloseSmsAction, {});
    EXPECT_FALSE(S::isTextInfoOpen);
    Out::setVerbose(false);
}

// ---- the chat list

TEST_F(TextPopupsTest, OpeningATabsListClearsOnlyItsOwnNotice) {
    struct Case {
        int index;
        bool clanAfter, partyAfter;
    };
    // The public tab clears neither notice, the party tab at 1 clears the party's and the clan tab
    // at 3 clears the clan's.
    for (const auto& c : std::vector<Case>{{0, true, true}, {1, true, false}, {3, false, true}}) {
        SCOPED_TRACE(c.index);
        // Both notices are raised again for each tab, so a row shows exactly what opening that tab
        // cleared.
        ChatManager::clanUnread = ChatManager::partyUnread = true;
        screen->performAction(S::kChatTabAction, c.index);
        EXPECT_TRUE(S::isChatListOpen);
        EXPECT_EQ(screen->textTitle, tab(c.index)->name);
        EXPECT_EQ(ChatManager::clanUnread, c.clanAfter);
        EXPECT_EQ(ChatManager::partyUnread, c.partyAfter);
        screen->performAction(S::kChatTextInfoCloseAction, {});
    }
}

TEST_F(TextPopupsTest, APrivateTabOffersHideAndHidingTheLastStepsBackATab) {
    GameCanvas::isTouch = true;
    const auto chats = ChatManager::getInstance();
    // The four built-in tabs can't be hidden, so they leave the centre key empty and offer just
    // the chat key on the left.
    for (int i = 0; i < 4; ++i) {
        chats->currentIndex = i;
        screen->openChatList();
        EXPECT_EQ(screen->center, nullptr) << i;
        ASSERT_NE(screen->left, nullptr);
        EXPECT_EQ(screen->left->actionId, S::kStartChatAction);
    }
    // These two land at indexes 4 and 5, which makes "Ari" the last tab.
    chats->addPrivateTab("Bo");
    const auto last = chats->addPrivateTab("Ari");
    chats->addUnread("Ari");
    // This entry finds the tab by its name, makes it current and marks its messages as read.
    screen->performAction(S::kChatPrivateEntryAction, std::string("Ari"));
    ASSERT_NE(screen->center, nullptr);
    EXPECT_EQ(screen->center->actionId, S::kHideChatTabAction);
    EXPECT_FALSE(chats->hasUnread("Ari"));

    // Hiding takes away the current tab. With index 5 gone, the current one has to become 4, or it
    // would point past the end of the list; the open list then shows Bo under Bo's title.
    screen->performAction(S::kHideChatTabAction, {});
    EXPECT_FALSE(chats->tabs.contains(last));
    ASSERT_NE(chats->getCurrentTab(), nullptr);
    EXPECT_EQ(chats->getCurrentTab()->name, "Bo");
    EXPECT_EQ(screen->textTitle, "Bo");
    EXPECT_TRUE(S::isChatListOpen);
}

TEST_F(TextPopupsTest, WithoutTouchTheListStartsTheChatBarLabelledByTabKind) {
    const auto chats = ChatManager::getInstance();
    chats->addPrivateTab("Bo");
    // In tab index order: the built-in tabs take their label from the resources, and a private tab
    // uses the name of the person.
    const std::vector<std::string> labels = {mResources::publicChatLines[0], mResources::partyChatLines[0],
                                             mResources::worldChatLines[0], mResources::clanChatLines[0], "Bo"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        chats->currentIndex = i;
        screen->openChatList();
        // There is no key to press here: opening the list has already set up the chat bar for the
        // tab.
        EXPECT_EQ(screen->left, nullptr);
        EXPECT_EQ(ChatTextField::getInstance()->to, labels[static_cast<size_t>(i)]);
    }
}

TEST_F(TextPopupsTest, ANoticeButtonOpensItsOwnTabUnlessAPanelIsOpen) {
    const auto chats = ChatManager::getInstance();
    chats->addPrivateTab("Bo");
    // Acts out a finished tap: the pointer's place and both the release and click flags are set
    // before the handler runs.
    const auto tapAt = [&](int x, int y) {
        GameCanvas::pointerX = x;
        GameCanvas::pointerY = y;
        GameCanvas::isPointerJustReleased = GameCanvas::isPointerClick = true;
        screen->selectChatTab();
    };
    // Raises one private and one party notice and puts the corners of their buttons at (3, 40) and
    // (3, 52), 12 pixels apart.
    const auto showBoth = [&] {
        chats->addUnread("Bo");
        ChatManager::partyUnread = true;
        screen->infoTapX = {3, 3};
        screen->infoTapY = {40, 52};
    };

    showBoth();
    S::isFriendListOpen = true;
    // The tap is well placed on button 0, so the open friend list alone is what stops it, and the
    // message stays unread.
    tapAt(10, 45);
    EXPECT_FALSE(S::isChatListOpen);
    EXPECT_TRUE(chats->hasUnread("Bo"));
    S::isFriendListOpen = false;

    tapAt(10, 57);  // button 1: the party tab
    EXPECT_TRUE(S::isChatListOpen);
    EXPECT_EQ(chats->currentIndex, 1);
    // Opening the tab sets its button's x to -1, which takes the button away; the other button
    // keeps its place.
    EXPECT_EQ(screen->infoTapX[1], -1);
    EXPECT_EQ(screen->infoTapX[0], 3);
    screen->performAction(S::kChatTextInfoCloseAction, {});

    tapAt(10, 45);  // button 0: the unread private tab
    EXPECT_TRUE(S::isChatListOpen);
    EXPECT_EQ(chats->getCurrentTab()->name, "Bo");
    EXPECT_EQ(screen->infoTapX[0], -1);
    screen->performAction(S::kChatTextInfoCloseAction, {});

    // Button 0 with nothing unread does nothing.
    screen->infoTapX[0] = 3;
    screen->infoTapY[0] = 40;
    // Opening Bo's tab had cleared both the place and the unread mark. The place was put back by
    // hand above, so the tap hits a button that has no unread tab to open.
    tapAt(10, 45);
    EXPECT_FALSE(S::isChatListOpen);
}

// The captions are made from the switch's name and its present state, and the dialog after a
// choice names the new state.
TEST_F(TextPopupsTest, TheBlockMenuShowsEachSwitchAndChoosingFlipsAndConfirmsIt) {
    // The switches start out different, so a menu that mixed them up would show the wrong
    // captions, and flipping is tested in both directions.
    ChatManager::blockPrivateChat = true;
    screen->performAction(S::kChatBlockMenuAction, {});
    EXPECT_EQ(menuCaptions(), (std::vector<std::string>{mResources::blockWorldChat + mResources::off,
                                                        mResources::blockPrivateChat + mResources::on}));
    screen->performAction(S::kBlockWorldChatAction, {});
    EXPECT_TRUE(ChatManager::blockWorldChat);
    EXPECT_EQ(dialogText(), "Block global chat: On");
    screen->performAction(S::kBlockPrivateChatAction, {});
    EXPECT_FALSE(ChatManager::blockPrivateChat);
    EXPECT_EQ(dialogText(), "Block private chat: Off");
}

// ---- the top-up forms

TEST_F(TextPopupsTest, TheCardFormChecksEachFieldAndSendsTheVietnameseLabels) {
    // The screens follow the language, but the request must read the same in both, since its
    // labels are always Vietnamese.
    for (int language : {mResources::ENGLISH, mResources::VIETNAMESE}) {
        SCOPED_TRACE(language);
        mResources::setLanguage(language, false);
        // Each language expects exactly one request, so the one from the first pass must go.
        capture->sent.clear();
        const auto dlg = GameCanvas::input2Dlg;
        ASSERT_NE(dlg, nullptr);
        // Both pages of the form use the same two text fields; the action says which page is being
        // left.
        const auto page = [&](int action, const std::string& a, const std::string& b) {
            dlg->tf1->text = a;
            dlg->tf2->text = b;
            screen->performAction(action, {});
        };
        screen->performAction(S::kTopUpMenuAction, {});
        EXPECT_EQ(menuCaptions(), (std::vector<std::string>{mResources::chestCode, mResources::scratchCard}));
        GameCanvas::menu->isShowing = false;
        screen->performAction(S::kCardFormAction, {});
        EXPECT_EQ(GameCanvas::currentDialog, dlg);
        page(S::kCardFormNextAction, "", "V");
        EXPECT_EQ(dialogText(), mResources::cardTypeMissing);
        // The error message took the form's place as current dialog, so the form is opened again
        // before the next try.
        screen->performAction(S::kCardFormAction, {});
        page(S::kCardFormNextAction, "T", "");
        EXPECT_EQ(dialogText(), mResources::cardValueMissing);
        screen->performAction(S::kCardFormAction, {});
        page(S::kCardFormNextAction, "T", "V");
        EXPECT_EQ(GameCanvas::currentDialog, dlg);
        EXPECT_EQ(screen->cardFormStep, 2);
        page(S::kCardFormSendAction, "", "P");
        EXPECT_EQ(dialogText(), mResources::serialMissing);
        EXPECT_TRUE(capture->sent.empty());
        page(S::kCardFormSendAction, "S", "");
        EXPECT_EQ(dialogText(), mResources::topUpTimeMissing);
        // Puts the form back by hand, which changes nothing but the current dialog: the second
        // page and the values from the first are kept. The null check at the end then shows that
        // sending closes the form.
        GameCanvas::currentDialog = dlg;
        page(S::kCardFormSendAction, "S", "P");
        ASSERT_EQ(capture->sent.size(), 1u);
        EXPECT_EQ(capture->sent[0]->command, -28);
        EXPECT_EQ(capture->sent[0]->getData()[0], -78);
        // "T" and "V" come from the first page. Its fields have since been overwritten with "S"
        // and "P", so the screen must have kept them between the pages.
        EXPECT_EQ(requestText(*capture->sent[0]), "Loại thẻ: T, Mệnh giá: V, Số seri: S, Khoảng thời gian nạp: P");
        EXPECT_EQ(GameCanvas::currentDialog, nullptr);
    }
}

TEST_F(TextPopupsTest, TheInventoryCodeSendsTheRegisteredNumber) {
    screen->performAction(S::kInventoryCodeAction, {});
    ASSERT_NE(GameCanvas::inputDlg, nullptr);
    GameCanvas::inputDlg->tfInput->text = "";
    screen->performAction(S::kInventoryCodeSendAction, {});
    EXPECT_EQ(dialogText(), mResources::phoneMissing);
    EXPECT_TRUE(capture->sent.empty());
    screen->performAction(S::kInventoryCodeAction, {});
    // The number travels as text, so its leading zero has to survive.
    GameCanvas::inputDlg->tfInput->text = "0901234567";
    screen->performAction(S::kInventoryCodeSendAction, {});
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(requestText(*capture->sent[0]), "Số điện thoại đăng ký: 0901234567");
}

// ---- golden pictures

class TextPopupsGolden : public PanelGolden {
protected:
    void SetUp() override {
        PanelGolden::SetUp();
        // This fixture has another base than the one above and must clear the chat state itself.
        resetChat();
    }
    void TearDown() override {
        resetChat();
        PanelGolden::TearDown();
    }
};

TEST_F(TextPopupsGolden, ATextPopupWithSeveralCodes) {
    screen->openTextInfo("Thông báo", "", false);
    // Replacing the lines after opening gives the painter exactly these, one code at most to each,
    // with uncoded lines between them to show a colour carrying on.
    screen->textLines = MyVector<std::string>(std::vector<std::string>{
        "c3Sự kiện đầu năm", "c0Từ 8 giờ đến 22 giờ", "vẫn trắng", "c5Chú ý: chỉ một lần", "c9Phần thưởng:",
        "cả hai", "c1500 yên", "c8Hẹn gặp lại"});
    centreOnPicture();
    // No line is selected, so no selection can show in the picture.
    GameScr::listSelected = -1;
    check("text_popup_codes", [&](mGraphics& g) { screen->paintColorLines(g); });
}

TEST_F(TextPopupsGolden, TheInvitationWithItsCountdownAndRateBar) {
    screen->openInvitePopup("Vòng quay", 95, "Vòng quay may mắn", 37, "5", 12, "Người thắng nhận toàn bộ số xu.",
                            "2000", 1);
    centreOnPicture();
    // Three seconds pass on the test clock: 95 - 3 = 92 seconds, which is shown as 01:32.
    clock.advance(3000);
    check("invite_popup", [&](mGraphics& g) { screen->paintColorLinesPercent(g); });
    EXPECT_EQ(screen->inviteCountdownText, "01:32");
}

TEST_F(TextPopupsGolden, APrivateTabsMessageListWithItsKeys) {
    GameCanvas::isTouch = true;
    const auto chats = ChatManager::getInstance();
    const auto tab = chats->addPrivateTab("Minh");
    // The first name chooses the tab and the second is the sender, so both messages land in Minh's
    // tab although Lan wrote the second.
    chats->addPrivateChat("Minh", "Minh", "Chào bạn, đi săn không?");
    chats->addPrivateChat("Minh", "Lan", "Đi, chờ mình một chút");
    // The list shows whichever tab is current, so the choice has to come before opening it.
    chats->setCurrentTab(tab);
    screen->openChatList();
    centreOnPicture();
    check("chat_list_private", [&](mGraphics& g) {
        screen->paintColorLines(g);
        // The qualified call runs the base screen's own paint, which draws the keys without
        // painting the whole game screen.
        screen->mScreen::paint(g);
    });
    GameCanvas::isTouch = false;
}

}  // namespace
