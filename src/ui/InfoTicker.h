#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/GameCanvas.h"
#include "framework/MyVector.h"
#include "framework/mFont.h"
#include "platform/Text.h"
#include "ui/InfoItem.h"

// The message machine shared by the bottom ticker and the top banner. Each class that derives
// from it (Self) has its own copy of the state and supplies:
//   kBarHeight        initial strip height
//   kStopAtDigit      merging stops at the first digit of the new text
//   kScrollOutMargin  the scroll-out speeds up once the text ends left of left + w - margin
//   onUpdate()        run first in every update
//   onEmpty()         run when the queue has run dry
template <class Self>
class InfoTicker {
public:
    static constexpr int kSlideIn = 0, kHold = 2, kScrollOut = 3, kPause = 4, kNext = 5;
    static constexpr int kMaxWaiting = 11;
    static constexpr int kMergePrefix = 8;  // characters two texts share before they fold
    // A message this long (characters) takes no more folds: a steady stream of similar news
    // would otherwise grow it, and hold it on show, without end.
    static constexpr size_t kMaxFoldedLength = 200;

    static inline MyVector<std::shared_ptr<InfoItem>> queue;  // oldest first
    static inline std::shared_ptr<InfoItem> current;
    static inline int state = kNext;
    static inline int counter = 0;
    static inline int x = 0;
    static inline int textWidth = 0;
    static inline int left = 2;
    static inline int barHeight = Self::kBarHeight;

    // Queues a message unless it repeats or extends one already present.
    static void enqueue(const std::string& text, int time, std::shared_ptr<mFont> font) {
        if (Self::tryMerge(text)) return;
        if (GameCanvas::w == 128) left = 1;
        if (queue.size() >= kMaxWaiting) queue.removeAt(0);
        queue.add(std::make_shared<InfoItem>(text, std::move(font), time));
    }

    // True when the text was dropped as a repeat or folded into a message present.
    static bool tryMerge(const std::string& text) {
        std::shared_ptr<InfoItem> last = queue.empty() ? nullptr : queue.last();
        if ((current && current->text == text) || (last && last->text == text)) return true;
        std::u32string added = platform::decodeUtf8(text);
        if (added.size() < kMergePrefix) return false;
        if (current && (state == kSlideIn || state == kHold) && fold(*current, added)) {
            state = kHold;
            counter = 0;
            textWidth = widthOf(*current);
            return true;
        }
        return last && fold(*last, added);
    }

    static void update() {
        Self::onUpdate();
        switch (state) {
            case kSlideIn:
                x += (left - x) / 3;
                if (x - left <= 2) {
                    x = left + 2;
                    state = kHold;
                    counter = 0;
                }
                break;
            case kHold:
                if (++counter > (current ? current->time : 0)) {
                    state = kScrollOut;
                    counter = 0;
                }
                break;
            case kScrollOut:
                x -= (x + textWidth < left + GameCanvas::w - Self::kScrollOutMargin) ? 6 : 2;
                if (x + textWidth < left) {
                    state = kPause;
                    counter = 0;
                }
                break;
            case kPause:
                if (++counter > 10) state = kNext;
                break;
            case kNext:
                takeNext();
                break;
            default:
                break;
        }
    }

    static bool isIdle() { return state == kNext && queue.empty(); }

protected:
    static int widthOf(const InfoItem& item) { return item.font ? item.font->getWidth(item.text) : 0; }

private:
    // Appends ", " and the part of `added` after the first position (from 7 on) where it
    // differs from the target's text, when both share their first 8 characters.
    static bool fold(InfoItem& target, const std::u32string& added) {
        std::u32string shown = platform::decodeUtf8(target.text);
        if (shown.size() < kMergePrefix || shown.size() >= kMaxFoldedLength ||
            shown.compare(0, kMergePrefix, added, 0, kMergePrefix) != 0)
            return false;
        size_t i = kMergePrefix - 1;
        while (i < shown.size() && i < added.size() && shown[i] == added[i] &&
               !(Self::kStopAtDigit && added[i] >= U'0' && added[i] <= U'9'))
            ++i;
        target.text += ", " + platform::encodeUtf8(std::u32string_view(added).substr(i));
        return true;
    }

    static void takeNext() {
        if (queue.empty()) {
            current = nullptr;
            Self::onEmpty();
            return;
        }
        std::shared_ptr<InfoItem> next = queue.first();
        queue.removeAt(0);
        if (current && current->text == next->text) return;  // the same text again: dropped
        current = next;
        textWidth = widthOf(*next);
        state = kSlideIn;
        counter = 0;
        x = GameCanvas::w;
    }
};
