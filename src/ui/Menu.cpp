/*
 * Runs a row of command boxes that slides in at the bottom of the screen, scrolls sideways and
 * carries out one choice. open() lays out the row, updateMenu() animates it on each tick, and the
 * key and pointer handlers merely record a choice in selectDelay or mark the menu as cancelled and
 * closing. The outcome is settled in onClosed(), after the boxes are gone, so a chosen command can
 * open the next menu. While that command runs, choosing holds the menu it came from; open() moves
 * it to parents, and escape() later leads back there.
 */
#include "ui/Menu.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/Paint.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "ui/mScreen.h"
#include "world/ChatManager.h"

namespace {

constexpr int kCaptionWidth = 48;  // a box's body less two pixels on each side: wider captions wrap
constexpr int kLineStep = 14;
constexpr int kReopenMs = 6000;    // a menu reopened sooner shows its boxes at once
constexpr int kTapSlack = 20;      // a release this close to the press is a tap
constexpr int kLongPressTicks = 5;
// Put into pressX once a press has been dealt with: it lies too far from real pointer positions to
// match the hold test or the tap test again.
constexpr int kUsedPress = -1000;

// The inner max keeps the bounds in order for std::clamp if the limit were ever negative.
int clampScroll(int v) { return std::clamp(v, 0, std::max(0, Menu::cmxLim)); }

// The caption's lines: its own lines broken at spaces into lines of at most kCaptionWidth. A word
// wider than that keeps a line of its own, which the paint draws in a smaller face.
std::vector<std::string> wrapCaption(const mFont& font, const std::string& caption) {
    std::vector<std::string> lines;
    for (const auto& own : mFont::split(caption, "\n")) {
        std::string line;
        for (const auto& word : mFont::split(own, " ")) {
            if (word.empty()) continue;
            const std::string joined = line.empty() ? word : line + " " + word;
            // The first word is taken whatever its width, so no empty line is pushed before it.
            // Say three words are 20 px wide and a space 4: two make 44 and fit, three would make
            // 68, so the third starts a new line.
            if (line.empty() || font.getWidth(joined) <= kCaptionWidth) {
                line = joined;
            } else {
                lines.push_back(line);
                line = word;
            }
        }
        // Pushes the rest of each own line, even an empty one, so blank lines in the caption
        // survive.
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

Menu::Menu() {
    // These commands carry no action, as handleMenuKeys() does the work itself. Touch screens get
    // no close command; a tap outside the row closes the menu there.
    left = std::make_shared<Command>(mResources::select, Command::kNoAction);
    if (!GameCanvas::isTouch)
        right = std::make_shared<Command>(mResources::close, Command::kNoAction, GameCanvas::w - 71,
                                          GameCanvas::h - mScreen::cmdH + 1);
}

void Menu::open(const MyVector<std::shared_ptr<Command>>& list, int) {
    // A showing menu is not replaced; it has to close first, which is why onClosed() clears
    // isShowing before it runs a command.
    if (isShowing) return;
    // A menu opened by a choice in another is its sub-menu; any other starts a new chain.
    if (!list.empty()) {
        // The exchange also empties choosing, which tells onClosed() that the command opened a
        // sub-menu.
        if (choosing) parents.push_back(*std::exchange(choosing, std::nullopt));
        else parents.clear();
    }
    backToParent = false;
    // Closing and cancel flags are reset on each opening, and isNpcMenu just below. A caller that
    // wants noCancel or isNpcMenu must set it after open(), as reopen() does.
    isClosing = performOnClose = isCancelled = noCancel = false;
    isNpcMenu = false;
    ChatPopup::currentPaged = nullptr;
    InfoDlg::hide();
    animTick = 0;
    // An empty list still hides the dialogs and resets the flags, but shows no menu and leaves the
    // chain to onClosed().
    if (list.empty()) return;
    commands = list;
    boxW = boxH = kBoxSize;
    for (const auto& c : commands) {
        // Captions that fit on one line keep captionLines as it is; paintMenu() draws the plain
        // caption when that list is empty.
        if (c && mFont::font11 && mFont::font11->getWidth(c->caption) > kCaptionWidth)
            c->captionLines = wrapCaption(*mFont::font11, c->caption);
    }
    const int n = commands.size();
    const int w = GameCanvas::w, h = GameCanvas::h;
    // All boxes start just below the screen, and updateMenu() lifts them to menuY.
    boxY.assign(static_cast<size_t>(n), h);
    const int centred = (w - n * kBoxSize) / 2;
    menuX = centred > 1 ? centred : 1;
    const int b = h - Paint::barOffset - 1 - kBoxSize;
    menuY = GameCanvas::isTouch ? b - 3 + 27 : b + 27;
    isShowing = true;
    selected = 0;
    cmtoX = cmx = 0;
    // A row 500 px wide on a 320 px screen can scroll 180; one that fits cannot scroll at all.
    cmxLim = std::max(0, n * kBoxSize - w);
    menuW = std::min(n * kBoxSize - 1, w - 2);
    // With touch no box is highlighted until one is tapped or held; -1 means no choice, and
    // onClosed() runs nothing for it.
    if (GameCanvas::isTouch && !Main::isPC) selected = -1;
    mScreen::keyTouch = -1;
}

// The last box stands for the whole row, because it is the last to start rising and on closing all
// boxes drop together.
bool Menu::isAnimating() const {
    if (boxY.empty()) return false;
    if (isClosing) return boxY.back() < GameCanvas::h;
    return boxY.back() > menuY;
}

void Menu::moveCamera() {
    // During a drag handlePointer() moves cmx itself, and easing would pull the row away from the
    // finger.
    if (isDragging) return;
    // Coasting after a flick, then easing to the target, as a scroll view does.
    if (velocity != 0) Scroll::coast(cmtoX, cmx, cmxLim, velocity);
    if (cmtoX != cmx) {
        int step = 0;
        Scroll::ease(cmtoX, cmx, step, cmdx);
    }
}

void Menu::updateMenu() {
    moveCamera();
    ++animTick;
    const int h = GameCanvas::h;
    if (isClosing) {
        // Closing has no slide: the boxes leave within one call and onClosed() follows in that
        // call. closedAt is stamped first, so a sub-menu opened there soon after falls under the
        // kReopenMs rule.
        for (int& y : boxY) {
            if (y < h) {
                y = h;
                closedAt = mSystem::currentTimeMs();
            }
        }
        if (boxY.empty() || boxY.back() >= h) {
            animTick = 0;
            onClosed();
        }
    } else {
        const bool reopened = mSystem::currentTimeMs() - closedAt < kReopenMs;
        for (size_t i = 0; i < boxY.size(); ++i) {
            int& y = boxY[i];
            if (y <= menuY) continue;
            if (reopened) {
                y = menuY;
            } else if (animTick > static_cast<int>(i)) {
                // Halves the distance on each tick but moves at least 1 px, so it arrives without
                // overshooting: from 240 to 200 it passes 220, 210, 205, 203, 202 and 201. Box i
                // waits until animTick exceeds i, which staggers the row.
                const int d = y - menuY;
                y -= d > 1 ? d / 2 : 1;
            }
        }
        if (!boxY.empty() && boxY.back() <= menuY) animTick = 0;
    }
    if (isAnimating()) return;
    // Counts down only once the row has settled. A key choice sets 2, so the second such call
    // starts the closing and the call after it runs the command.
    if (selectDelay > 0 && --selectDelay == 0) {
        isClosing = true;
        performOnClose = true;
    }
}

void Menu::onClosed() {
    isClosing = false;
    isShowing = false;
    InfoDlg::hide();
    // Copied before the flags below are cleared, so a return to this menu restores them.
    const Parent shown{commands, selected, isNpcMenu, noCancel};
    const bool back = std::exchange(backToParent, false);
    auto me = Char::myChar();
    // Either the character or its focused NPC may be absent; the request then carries template id
    // 0.
    const auto npc = me ? me->npcFocus : nullptr;
    if (isNpcMenu) {
        isNpcMenu = false;
        // The server keeps the NPC's dialogue open until it hears that the menu was left.
        if (isCancelled)
            Service::getInstance().requestNpcMenuAction(1, npc && npc->template_ ? npc->template_->npcTemplateId : 0,
                                                        selected, 0);
    }
    if (isCancelled) {
        GameScr::isMessageMenuOpen = false;
        if (npc && npc->chatPopup) npc->chatPopup = nullptr;
        // Only escape() asks for the way back; the close key and a tap outside drop the whole
        // chain.
        if (back && !parents.empty()) {
            Parent parent = std::move(parents.back());
            // Removed before reopening, so the parent is not listed as its own parent.
            parents.pop_back();
            reopen(parent);
        } else {
            parents.clear();
        }
    } else if (performOnClose && selected >= 0 && selected < commands.size()) {
        if (auto c = commands.get(selected)) {
            // Set just for the duration of execute(). If it still holds a value afterwards, no
            // menu took it and the chain is over.
            choosing = shown;
            c->execute();
            // A choice that opened no menu ends the chain.
            if (choosing) parents.clear();
            choosing.reset();
        }
    }
}

void Menu::reopen(const Parent& parent) {
    // open() clears parents when no choice is running, so the remaining chain is set aside and put
    // back afterwards.
    const auto kept = std::move(parents);
    open(parent.commands);
    parents = kept;
    if (!isShowing) return;
    // A showing menu has at least one command, so the upper bound is never below 0. This also
    // replaces the -1 that open() sets on touch screens.
    selected = std::clamp(parent.selected, 0, commands.size() - 1);
    scrollToSelection();
    // Must follow open(), which resets both flags.
    isNpcMenu = parent.isNpcMenu;
    noCancel = parent.noCancel;
}

void Menu::escape() {
    if (!isShowing || isClosing || noCancel) return;
    // Drops a choice still counting down; onClosed() tests isCancelled first, so the command does
    // not run.
    selectDelay = 0;
    isCancelled = true;
    isClosing = true;
    backToParent = true;
}

void Menu::scrollToSelection() {
    // Aims the chosen box's right edge at half the screen width: an edge 300 px into the row on a
    // 320 px screen gives 140, within the scroll limits.
    cmtoX = clampScroll((selected + 1) * kBoxSize - GameCanvas::w / 2);
    // At either end the row jumps instead of easing, which also covers the wrap between the last
    // and first box.
    if (selected == 0 || selected == commands.size() - 1) cmx = cmtoX;
}

void Menu::handleMenuKeys() {
    if (!isShowing) return;
    if (tapGuardTicks > 0) --tapGuardTicks;
    if (isAnimating()) return;
    auto& pressed = GameCanvas::keysPressed;
    const bool pc = Main::isPC;
    const int n = commands.size();
    if (n > 0 && (pc ? (pressed[21] || pressed[23]) : (pressed[2] || pressed[4]))) {
        // Wraps at both ends and copes with no selection: from -1, back leads to the last box and
        // forward to box 0.
        if (--selected < 0) selected = n - 1;
        scrollToSelection();
    } else if (n > 0 && (pc ? (pressed[22] || pressed[24]) : (pressed[8] || pressed[6]))) {
        if (++selected >= n) selected = 0;
        scrollToSelection();
    } else if (pressed[5] || pressed[12]) {
        selectDelay = 2;
    } else if (!noCancel && (pressed[13] || mScreen::isCommandTouched(right))) {
        isCancelled = true;
        isClosing = true;
    }
    handlePointer();
}

void Menu::handlePointer() {
    const int px = GameCanvas::pointerX;
    // The drag test matters: a finger that started on the row and lifts outside it ends a scroll,
    // not the menu.
    if (GameCanvas::isPointerJustReleased && !GameCanvas::isPointerInArea(menuX, menuY, menuW, boxH) && !isDragging &&
        tapGuardTicks == 0 && !noCancel) {
        // A tap outside the row cancels; the tap is used up, so it neither reaches the screen
        // below nor cancels the next menu.
        GameCanvas::isPointerJustReleased = false;
        dragTicks = 0;
        pressX = 0;
        isDragging = false;
        isClosing = true;
        isCancelled = true;
        return;
    }
    if (GameCanvas::isPointerDown) {
        if (!isDragging && GameCanvas::isPointerInArea(menuX, menuY, menuW, boxH)) {
            // Filling the trail with the press position makes the first movement 0 instead of a
            // jump from an older press.
            trail.fill(px);
            isDragging = true;
            // Remembers that the press stopped a coasting row, so its release neither chooses a
            // box nor starts a new flick.
            wasMoving = velocity != 0;
            pressX = px;
            velocity = 0;
        } else if (isDragging) {
            ++dragTicks;
            if (dragTicks > kLongPressTicks && px == pressX && !wasMoving) {
                // Held still: the box under the finger is chosen on release.
                selected = (pressX + cmtoX - menuX) / kBoxSize;
                pressX = kUsedPress;
            }
            const int prev = trail[0];
            // Any movement drops the box chosen by holding, so the release scrolls instead of
            // selecting.
            if (px != prev) selected = -1;
            trail[2] = trail[1];
            trail[1] = trail[0];
            trail[0] = px;
            const int dx = px - prev;
            // The target stays within the limits while cmx may pass them, so the row eases back
            // once the finger lifts.
            cmtoX = clampScroll(cmtoX - dx);
            // Past either end the row follows the finger at half speed.
            cmx -= (cmx < 0 || cmx > cmxLim) ? dx / 2 : dx;
        }
    }
    if (GameCanvas::isPointerJustReleased && isDragging) {
        GameCanvas::isPointerJustReleased = false;
        if (std::abs(px - trail[0]) < kTapSlack && std::abs(px - pressX) < kTapSlack && !wasMoving) {
            velocity = 0;
            cmtoX = cmx;
            pressX = kUsedPress;
            selectDelay = 10;
            // The finger's place in the row, divided by the box size: x 130 with cmx 60 and menuX
            // 10 is 180 px in.
            selected = (cmx + px - menuX) / kBoxSize;
        } else if (selected == -1) {
            if (!wasMoving) {
                // Past an end the row returns to it. Otherwise the last samples decide: more than
                // 10 px to the right flicks with a negative velocity, and the same to the left
                // with a positive one.
                if (cmx < 0)
                    cmtoX = 0;
                else if (cmx > cmxLim)
                    cmtoX = cmxLim;
                else if (px - trail[2] > 10)
                    velocity = -1000;
                else if (px - trail[2] < -10)
                    velocity = 1000;
                else
                    velocity = 0;
            }
        } else if (dragTicks > kLongPressTicks) {
            // A held box is chosen on the next settled tick, whereas a tap waits ten.
            selectDelay = 1;
        }
        isDragging = false;
        dragTicks = 0;
    }
    // Uses up all keys, so nothing handled after the menu reacts to them.
    GameCanvas::clearKeyPressed();
    GameCanvas::clearKeyHeld();
}

void Menu::paintMenu(mGraphics& g) {
    // Clears whatever translation the screen underneath left, then shifts by the row's own scroll.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.translate(-cmx, 0);
    const int n = std::min(commands.size(), static_cast<int>(boxY.size()));
    const bool blink = GameScr::isMessageMenuOpen && GameCanvas::gameTick % 10 > 5;
    for (int i = 0; i < n; ++i) {
        const auto c = commands.get(i);
        if (!c) continue;
        const int by = boxY[static_cast<size_t>(i)];
        g.drawImage(i == selected ? GameScr::imgBtnlBig1 : GameScr::imgBtnlBig0, menuX + kBoxSize * i - 1, by + 1,
                    mGraphics::TOP | mGraphics::LEFT);
        const std::vector<std::string> single{c->caption};
        const auto& lines = c->captionLines.empty() ? single : c->captionLines;
        // The lines are centred as one block: two take 28 px, so the first starts (kBoxSize - 28)
        // / 2 + 1 below the box's top.
        const int count = static_cast<int>(lines.size());
        for (int k = 0; k < count; ++k) {
            const std::string& line = lines[static_cast<size_t>(k)];
            auto font = mFont::font11;
            if (blink && ChatManager::getInstance()->hasUnread(line)) font = mFont::font13;
            if (font)
                font->fitting(line, kCaptionWidth)
                    .drawString(g, line, menuX + kBoxSize * i + kBoxSize / 2 - 1,
                                by + (kBoxSize - kLineStep * count) / 2 + 1 + kLineStep * k, mFont::CENTER);
        }
    }
    // The command bar must not move with the row, so the scroll is undone first.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    if (!GameCanvas::painter) return;
    // A menu that cannot be cancelled shows no close key, in step with handleMenuKeys(), which
    // ignores it then.
    const auto shownRight = noCancel ? nullptr : right;
    GameCanvas::painter->paintCmdBar(g, GameCanvas::isTouch ? nullptr : left, nullptr, shownRight);
}
