/*
 * Checks where a command sends its action, what its object carries, and how it answers touch and
 * paints itself. An action goes to the command's listener or, if it was built without one, to the
 * game screen, which watchGameScr lets a test observe. Touch tests first put a press or tap into
 * the static pointer state of GameCanvas and then ask the command, so the order of those calls
 * matters. Paint tests record the draw calls and compare them in order.
 */
#include <memory>
#include <string>
#include <vector>

#include "support/DesktopFixture.h"
#include "support/RecordingRenderer.h"
#include "support/UiFixture.h"
#include "actors/Char.h"
#include "framework/Image.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "platform/Resources.h"
#include "ui/Command.h"

namespace {

using CommandTest = UiFixture;

// Each side must end with exactly one action, so a command with a listener does not also reach the
// game screen. The objects, a string and a number, arrive unchanged.
TEST_F(CommandTest, ListenerGetsTheActionElseTheGameScreenDispatcherDoes) {
    auto game = watchGameScr();
    auto listener = std::make_shared<RecordingListener>();

    Command("Go", listener, 7, std::string("north")).execute();
    Command("Go", 8, 42).execute();

    ASSERT_EQ(listener->got.size(), 1U);
    EXPECT_EQ(listener->got[0], (Action{7, ActionObject(std::string("north"))}));
    ASSERT_EQ(game->got.size(), 1U);
    EXPECT_EQ(game->got[0], (Action{8, ActionObject(42)}));
}

// Does not call watchGameScr, as that would supply the very instance whose creation is checked.
TEST_F(CommandTest, GameScreenIsCreatedOnFirstUse) {
    ASSERT_FALSE(GameScr::instance);
    Command("Go", 8).execute();
    EXPECT_TRUE(GameScr::instance);
}

// Both routes are tried with 0 and with -5, so the id is what stops the action, whether or not
// there is a listener.
TEST_F(CommandTest, ActionIdZeroOrBelowIsInert) {
    auto game = watchGameScr();
    auto listener = std::make_shared<RecordingListener>();
    for (int id : {0, -5}) {
        Command("Select", listener, id, nullptr).execute();
        Command("Select", id).execute();
    }
    EXPECT_TRUE(listener->got.empty());
    EXPECT_TRUE(game->got.empty());
}

// A listener that has died is not the same as none: the command must stay silent and not fall back
// to the game screen. The reset works because the command holds its listener only weakly.
TEST_F(CommandTest, GoneListenerTakesNothingAndNothingGoesElsewhere) {
    auto game = watchGameScr();
    auto listener = std::make_shared<RecordingListener>();
    Command cmd("Close", listener, 8882, nullptr);
    listener.reset();
    cmd.execute();
    EXPECT_TRUE(game->got.empty());
}

// A widget that builds its own command while it is being constructed.
class SelfListening : public IActionListener {
public:
    // Passes a plain pointer, since no shared_ptr to an object can be had while its constructor
    // runs.
    SelfListening() : cmd(std::make_shared<Command>("Delete", this, 1000, nullptr)) {}
    void perform(int actionId, const ActionObject&) override { ids.push_back(actionId); }
    std::shared_ptr<Command> cmd;
    std::vector<int> ids;
};

// The history shows who was called. The field has one entry, the copy starts with that same entry,
// and running the shared command through the copy adds the second to the field. The third comes
// after the copy is destroyed, so its end must not cut the link to the original.
TEST_F(CommandTest, ListenerLinkTakenInAConstructorWorksAndDoesNotFollowCopies) {
    SelfListening field;
    field.cmd->execute();
    EXPECT_EQ(field.ids, std::vector<int>{1000});

    auto cmd = field.cmd;
    {
        SelfListening copy = field;  // shares the command, which still names the original
        copy.cmd->execute();
        EXPECT_EQ(copy.ids.size(), 1U);  // copied history, nothing new
    }
    cmd->execute();
    EXPECT_EQ(field.ids, (std::vector<int>{1000, 1000, 1000}));
}

TEST_F(CommandTest, EveryConstructorStartsAtTheSlotSize) {
    // The checks below pick entries by index: 4 and 6 are built with a position, 5 with a null
    // object. A new constructor is best added at the end.
    const std::vector<Command> all = {
        Command(),
        Command("a"),
        Command("a", 1),
        Command("a", 1, ActionObject(3)),
        Command("a", 1, 5, 6),
        Command("a", nullptr, 1, nullptr),
        Command("a", nullptr, 1, nullptr, 5, 6),
    };
    for (const auto& c : all) {
        EXPECT_EQ(c.w, 70);
        EXPECT_EQ(c.h, 22);
    }
    EXPECT_EQ(all[4].x, 5);
    EXPECT_EQ(all[4].y, 6);
    EXPECT_EQ(all[6].x, 5);
    EXPECT_TRUE(all[5].p.isNone());
}

// Asking for the wrong kind is no error: it gives the fallback number, an empty text or list, or a
// null pointer. A null character pointer counts as holding nothing at all.
TEST_F(CommandTest, ObjectReadsOnlyTheCaseItHolds) {
    auto ch = std::make_shared<Char>();
    auto item = std::make_shared<std::string>("an item");
    const ActionObject none, num(12), text("Tom"), list(std::vector<std::string>{"Buy", "Sell"}), who(ch),
        thing(item);

    EXPECT_TRUE(none.isNone());
    EXPECT_EQ(num.intOr(-1), 12);
    EXPECT_EQ(text.intOr(-1), -1);
    EXPECT_EQ(text.text(), "Tom");
    EXPECT_EQ(num.text(), "");
    EXPECT_EQ(list.texts(), (std::vector<std::string>{"Buy", "Sell"}));
    EXPECT_TRUE(text.texts().empty());
    EXPECT_EQ(who.character(), ch);
    EXPECT_EQ(who.object<Char>(), ch);
    EXPECT_EQ(thing.character(), nullptr);
    EXPECT_EQ(thing.object<std::string>(), item);
    EXPECT_EQ(thing.object<int>(), nullptr);  // another type is never read back
    EXPECT_TRUE(ActionObject(std::shared_ptr<Char>()).isNone());
}

// The action lets go of the command that runs it (a dialog set up anew, a list rebuilt) and then
// reads the object it was given.
TEST_F(CommandTest, ActionThatDropsItsCommandStillReadsItsObject) {
    struct Owner : IActionListener {
        std::shared_ptr<Command> cmd;
        std::string seen;
        void perform(int, const ActionObject& p) override {
            // This drops the last reference to the command whose execute is still running. If p
            // referred to a member of that command, the read on the next line would touch freed
            // memory, so execute has to keep the object alive until perform returns.
            cmd = std::make_shared<Command>("Other", 9);
            seen = p.text();
        }
    };
    auto owner = std::make_shared<Owner>();
    owner->cmd = std::make_shared<Command>("Go", owner, 7, std::string("north"));
    owner->cmd->execute();
    EXPECT_EQ(owner->seen, "north");
}

TEST_F(CommandTest, KeyboardTextGoesToTheCallbackOnly) {
    Command cmd;
    cmd.perform("ignored");  // no callback: nothing happens
    std::string got;
    // Text from the keyboard comes in through the string overload of perform and is handed on
    // whole, here with a letter of more than one byte.
    cmd.kbCallback = [&](const std::string& t) { got = t; };
    cmd.perform("Xin chào");
    EXPECT_EQ(got, "Xin chào");
}

// A command at (100, 100), 70 x 22: its touch area is 3 px larger on every side, edges inclusive.
TEST_F(CommandTest, TouchAreaIsThreePixelsLargerAndFiresOnAClickRelease) {
    struct Case {
        int x, y;
        bool hit;
    };
    // The area runs from 100 - 3 = 97 to 100 + 70 + 3 = 173 across, and from 97 to 100 + 22 + 3 =
    // 125 down. The two hits are opposite corners; 96 and 126 are the first pixels outside.
    for (const Case& k : {Case{97, 97, true}, Case{173, 125, true}, Case{96, 110, false}, Case{120, 126, false}}) {
        Command cmd("OK", 1, 100, 100);
        tap(k.x, k.y);
        EXPECT_EQ(cmd.isTouched(), k.hit) << k.x << "," << k.y;
        EXPECT_EQ(cmd.isFocus, k.hit);
        // The pointer state is static, so the tap is cleared before the next case.
        GameCanvas::clearKeyPressed();
    }
}

// Focus needs only a pointer inside the area, firing needs a click released there. The drag ends
// at (120, 110), still inside, so it is the lost click and not the place that stops the action.
TEST_F(CommandTest, HeldOrDraggedPressFocusesWithoutFiring) {
    Command cmd("OK", 1, 100, 100);
    press(110, 110);
    EXPECT_FALSE(cmd.isTouched());
    EXPECT_TRUE(cmd.isFocus);

    drag(120, 110);  // 10 px: no longer a click
    release(120, 110);
    EXPECT_FALSE(cmd.isTouched());
    EXPECT_TRUE(cmd.isFocus);
}

// Running the action also drops the focus and ends the press, so the same tap does not count
// again. The second tap at (10, 110) lies within the area of the command at x = 0, yet the count
// stays at 1.
TEST_F(CommandTest, UpdatePointerRunsAPositionedCommandOnce) {
    auto game = watchGameScr();
    Command placed("OK", 5, 100, 100);
    Command onEdge("OK", 6, 0, 100);  // a bar command is not free-standing
    tap(110, 110);
    placed.updatePointer();
    EXPECT_EQ(game->got.size(), 1U);
    EXPECT_FALSE(placed.isFocus);
    EXPECT_FALSE(GameCanvas::isPointerDown);

    tap(10, 110);
    onEdge.updatePointer();
    EXPECT_EQ(game->got.size(), 1U);
}

// Pictures told apart by their widths: soft key 70, pressed 71, image 30, focus picture 31,
// icon 20 x 10.
class CommandPaintTest : public DesktopFixture<UiFixture> {
protected:
    // The recorder replaces the renderer after the base setup. The two soft key pictures differ by
    // one pixel in width, which is enough to tell them apart in the recording.
    void SetUp() override {
        DesktopFixture::SetUp();
        mGraphics::setRenderer(&rec);
        GameScr::imgSoftKey = Image::createImage(70, 24);
        GameScr::imgSoftKeyPressed = Image::createImage(71, 24);
    }
    // The recorder is a member and dies with the fixture, so the static renderer must let go of it
    // first.
    void TearDown() override {
        mGraphics::setRenderer(nullptr);
        UiFixture::TearDown();
    }
    // "widthAtX,Y" of every picture drawn, and the texts.
    std::vector<std::string> drawn() const {
        // Keeps the order of drawing, so a test can check what lies on top of what. Other kinds of
        // calls are left out.
        std::vector<std::string> out;
        for (const auto& c : rec.calls()) {
            if (c.op == RecordingRenderer::Op::DrawTexture)
                out.push_back(std::to_string(c.texW) + "@" + std::to_string(c.rect.x) + "," + std::to_string(c.rect.y));
            if (c.op == RecordingRenderer::Op::DrawText) out.push_back("text " + c.text);
        }
        return out;
    }

    RecordingRenderer rec;
    mGraphics g;
};

// The list has a single entry, so with an icon neither the soft key nor the text "Buy" is drawn.
TEST_F(CommandPaintTest, IconIsPaintedAloneEvenWithACaption) {
    Command cmd("Buy", 1, 100, 50);
    cmd.icon = Image::createImage(20, 10);
    cmd.paint(g);
    EXPECT_EQ(drawn(), std::vector<std::string>{"20@100,50"});  // centred on (x + 10, y + 5)
}

// From the bottom up: the image, the focus picture if focused, the soft key, then the caption.
// Focus therefore moves the soft key from index 1 to 2 and changes its width from 70 to 71. The
// last part keeps the focus but empties the caption, which removes both the key and the text and
// leaves the two pictures.
TEST_F(CommandPaintTest, ButtonFollowsTheFocusAndAnEmptyCaptionPaintsNone) {
    Command cmd("Buy", 1, 100, 50);
    cmd.image = Image::createImage(30, 30);
    cmd.imageFocus = Image::createImage(31, 31);
    cmd.paint(g);
    ASSERT_GE(drawn().size(), 2U);
    EXPECT_EQ(drawn()[0], "30@100,50");
    EXPECT_EQ(drawn()[1], "70@100,50");
    EXPECT_EQ(drawn().back(), "text Buy");

    rec.clear();
    cmd.isFocus = true;
    cmd.paint(g);
    ASSERT_GE(drawn().size(), 3U);
    EXPECT_EQ(drawn()[1], "31@100,50");
    EXPECT_EQ(drawn()[2], "71@100,50");

    rec.clear();
    cmd.caption.clear();
    cmd.paint(g);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"30@100,50", "31@100,50"}));
}

}  // namespace
