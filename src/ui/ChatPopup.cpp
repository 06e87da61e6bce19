/*
 * Speech bubbles live in the shared effect list, and update counts each one down and drops it. A
 * speaker points at its current bubble, so giving it a new one makes the old one leave on its next
 * update. For paged text, currentPaged marks the open page, and perform replaces it with a fresh
 * bubble that carries the page list and command onward.
 */
#include "ui/ChatPopup.h"

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Res.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "platform/Text.h"
#include "ui/Command.h"
#include "ui/mResources.h"

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kLineHeight = 12;

}  // namespace

std::shared_ptr<ChatPopup> ChatPopup::addPopup(const std::string& text, int delay, const std::shared_ptr<Char>& owner) {
    auto b = std::make_shared<ChatPopup>();
    // Counts code points, not bytes, so accented text is sized by its characters; the wrap below
    // leaves 10 pixels of margin, 54 of 64.
    b->width = platform::codePointCount(text) <= 9 ? 64 : 100;
    if (GameCanvas::w == 128) b->width = 128;
    if (mFont::font13)
        b->lines = mFont::font13->wrapToArray(text, b->width - 10);
    else
        b->lines = {text};
    b->owner = owner;
    b->hadOwner_ = owner != nullptr;
    b->delay = delay;
    if (owner) {
        b->x = owner->x;
        b->y = owner->y;
        owner->chatPopup = b;
    }
    b->rise = 7;
    effectList.add(b);
    return b;
}

void ChatPopup::addPagedPopup(const std::string& text, int delay, const std::shared_ptr<Char>& owner) {
    std::vector<std::string> pages = Res::split(text, "\n", 0);
    if (pages.empty()) pages.emplace_back();
    auto first = addPopup(pages[0], delay, owner);
    // A single page leaves currentPaged as it was.
    if (pages.size() == 1) return;
    currentPaged = first;
    first->pages = std::move(pages);
    first->pageIndex = 0;
    first->nextCommand = std::make_shared<Command>(mResources::next, first, kNextAction, ActionObject{});
}

void ChatPopup::perform(int actionId, const ActionObject&) {
    if (actionId != kNextAction) return;
    const auto cur = currentPaged;
    if (!cur) return;
    const auto speaker = cur->owner.lock();
    const size_t i = static_cast<size_t>(cur->pageIndex) + 1;
    if (i < cur->pages.size()) {
        // The new page inherits the ticks left, so all pages share one delay.
        auto next = addPopup(cur->pages[i], cur->delay, speaker);
        next->pageIndex = static_cast<int>(i);
        next->pages = cur->pages;
        next->nextCommand = cur->nextCommand;
        next->chainFirst_ = cur->chainFirst_ ? cur->chainFirst_ : cur;
        currentPaged = next;
        return;
    }
    // Past the last page, clearing the speaker's pointer makes update drop its bubble.
    if (speaker) speaker->chatPopup = nullptr;
    currentPaged = nullptr;
}

void ChatPopup::update() {
    const auto speaker = owner.lock();
    if (speaker) {
        x = speaker->x;
        y = speaker->y;
        ch = speaker->ch + 10;
    }
    // A delay of 1 ends on this update, while a negative one never runs out.
    if (delay > 0) --delay;
    if (rise > 1) --rise;
    // A bubble whose speaker no longer exists goes as well.
    const bool stays = delay != 0 && (!hadOwner_ || (speaker && speaker->chatPopup.get() == this));
    if (stays) return;
    removeFrom(screenEffectList, this);
    removeFrom(effectList, this);
}

void ChatPopup::paint(mGraphics& g) {
    const int n = static_cast<int>(lines.size());
    // The box's bottom edge meets the tail's top: with y 200, rise 1, ch 40 and two lines, top is
    // 112, height 36, and both meet at 148.
    const int top = y + rise - kLineHeight * n - ch - 25;
    g.setColor(kWhite);
    g.fillRoundRect(x - width / 2 - 1, top, width + 1, kLineHeight * n + 12, 12, 12);
    g.setColor(0);
    g.drawRoundRect(x - width / 2 - 1, top, width + 1, kLineHeight * n + 12, 12, 12);
    SmallImage::drawSmallImage(g, kTailIcon, x - 3, y + rise - ch - 13, 0, mGraphics::TOP | mGraphics::HCENTER);
    if (!mFont::font8) return;
    for (int k = 0; k < n; ++k)
        mFont::font8->drawString(g, lines[static_cast<size_t>(k)], x, y - 19 + kLineHeight * k + rise - ch - kLineHeight * n,
                                 mFont::CENTER);
}
