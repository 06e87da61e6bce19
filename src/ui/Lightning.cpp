/*
 * Draws short-lived lightning from a source to a list of targets. addLightning drops targets out
 * of range, has setup build the first shape and adds the effect to effectList; update rebuilds the
 * shape at random on odd ticks until its count runs out, and paint follows the links. Each chain
 * is a flat list in which a point's link is the position of the point it joins, so path, target
 * and twigs share one drawing loop. A point's index tells bolt from twig, and on targets it also
 * marks those already served.
 */
#include "ui/Lightning.h"

#include <algorithm>
#include <exception>

#include "framework/GameCanvas.h"
#include "framework/Out.h"
#include "framework/Res.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "world/EPosition.h"

namespace {

constexpr short kFree = -1;    // a point on a bolt, or a target not served yet
constexpr short kMarked = 0;   // a twig, or a target already served
constexpr int kLastFrame = 11;

// Hundredths of a second, the unit in which lastHopTime and kHopInterval are compared.
int64_t nowTens() { return mSystem::millisSinceEpoch() / 10; }

}  // namespace

Lightning::Lightning() : lastHopTime(nowTens()) {}

std::shared_ptr<Lightning> Lightning::addLightning(Points& targets, const std::shared_ptr<EPosition>& source,
                                                   bool chain, int colour) {
    auto bolt = std::make_shared<Lightning>();
    bolt->colors[1] = colour;
    if (source) {
        auto& list = targets.raw();
        // This edits the caller's own list, so null and out-of-range targets are gone for the
        // caller too.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const std::shared_ptr<EPosition>& t) {
                                      return !t || Res::abs(t->x - source->x) >= kMaxDx ||
                                             Res::abs(t->y - source->y) >= kMaxDy;
                                  }),
                   list.end());
    }
    bolt->setup(targets, source, chain);
    effectList.add(bolt);
    return bolt;
}

void Lightning::setup(Points& list, const std::shared_ptr<EPosition>& from, bool chain) {
    // On a new effect this leaves source null, which update takes as the sign to queue it for
    // removal.
    if (list.empty() || !from) return;
    isActive = true;
    isChain = chain;
    if (!chain) sortByX(list);
    targets = list;
    source = from;
    const int count = targets.size();
    chains.assign(static_cast<size_t>(count), Points());
    source->link = -1;
    chains[0].add(source);

    std::shared_ptr<EPosition> start = source;
    for (int j = 0; j < count; ++j) {
        if (!chain) start = source;
        const int i = chain ? j : pickRandomTarget(targets);
        const auto target = targets.get(i);
        if (!target) continue;
        Points& bolt = chains[static_cast<size_t>(i)];
        const int n = bolt.size();
        const int dir = Res::angle(target->x - start->x, start->y - target->y);
        const int step = Res::random(15) + 10;
        // The path stops about 20 pixels short, and the target closes the gap in the second pass.
        // With a distance of 100 and a step of 20, reach is 80 and points fall near 0, 20, 40, 60
        // and 80; a target nearer than 20 still gets one point, at the start.
        const int reach = Res::distance(target->x, target->y, start->x, start->y) - 20;
        int r = 0;
        for (int k = 0;; ++k) {
            // Each point is measured from the start and not from the point before, so the random
            // swing of about 5 degrees does not add up along the bolt.
            const int a = k == 0 ? 0 : Res::fixAngle(dir - 5 + Res::random(10));
            auto p = std::make_shared<EPosition>(start->x + ((r * Res::cos(a)) >> 10),
                                                 start->y - ((r * Res::sin(a)) >> 10), n + k - 1);
            bolt.add(p);
            r += step;
            if (Res::distance(p->x, p->y, start->x, start->y) >= reach) break;
        }
        start = target;
    }

    for (int j = 0; j < count; ++j) {
        Points& bolt = chains[static_cast<size_t>(j)];
        const auto target = targets.get(j);
        if (!target) continue;
        const int beforeClose = bolt.size();
        target->index = kFree;
        target->link = static_cast<sbyte>(beforeClose - 1);
        bolt.add(target);
        for (int c = 1; c < beforeClose; ++c) {
            const auto from = bolt.get(c);
            for (int t = Res::random(2); t > 0; --t) {
                // Angles from 180 up to 360 have no positive sine, so twigs point sideways or down
                // the screen.
                const int a = Res::random(180) + 180;
                const int len = 5 + Res::random(10);
                auto twig = std::make_shared<EPosition>(from->x + ((len * Res::cos(a)) >> 10),
                                                        from->y - ((len * Res::sin(a)) >> 10), c);
                twig->index = kMarked;
                bolt.add(twig);
            }
        }
    }
}

int Lightning::pickRandomTarget(Points& list) {
    int free = 0;
    for (const auto& t : list)
        if (t && t->index == kFree) ++free;
    if (free == 0) return -1;
    int r = Res::random(free);
    for (int i = 0; i < list.size(); ++i) {
        const auto t = list.get(i);
        if (!t || t->index != kFree) continue;
        // r counts free targets only: with r 1 the first free one is passed over and the second is
        // taken.
        if (r-- == 0) {
            t->index = kMarked;
            return i;
        }
    }
    return -1;
}

void Lightning::sortByX(Points& list) {
    std::stable_sort(list.begin(), list.end(), [](const std::shared_ptr<EPosition>& a, const std::shared_ptr<EPosition>& b) {
        return (a ? a->x : 0) < (b ? b->x : 0);
    });
}

void Lightning::update() {
    if (!source) {
        for (const auto& e : effectList)
            if (e.get() == this) {
                removeList.add(e);
                break;
            }
        return;
    }
    if ((GameCanvas::gameTick & 1) == 0) return;
    try {
        source->link = -1;
        source->index = kFree;
        for (const auto& t : targets) {
            if (!t) continue;
            t->index = kFree;
            t->link = -1;
        }
        // One target must stay behind, as setup does nothing with an empty list and the old shape
        // would remain.
        if (grows() && targets.size() > 1) {
            const int64_t now = nowTens();
            if (now - lastHopTime > kHopInterval) {
                lastHopTime = now;
                source = targets.get(0);
                targets.removeAt(0);
            }
        }
        setup(targets, source, isChain);
        // Tested before the count goes up: counting from 0, the fifth rebuild is the last.
        const bool done = updateCount > 3;
        ++updateCount;
        if (done) {
            isActive = false;
            segmentLimit = kSegmentsPerFrame;
            removeFrom(effectList, this);  // may be the last owner: nothing follows
        }
    } catch (const std::exception& e) {
        Out::logError(std::string("Lightning.update ") + e.what());
    }
}

void Lightning::paint(mGraphics& g) {
    segmentsDrawn = 0;
    for (size_t i = 0; i < chains.size(); ++i) {
        const Points& bolt = chains[i];
        for (const auto& a : bolt) {
            const int b = a ? a->link : -1;
            if (b < 0 || b >= bolt.size()) continue;
            const auto& to = bolt.raw()[static_cast<size_t>(b)];
            if (GameCanvas::isVisible(a->x, a->y) && GameCanvas::isVisible(to->x, to->y)) paintSegment(g, *a, *to);
            // Off-screen segments count too. The limit rises at each cut-off, so a growing bolt
            // gets longer from paint to paint.
            if (grows() && ++segmentsDrawn >= segmentLimit) {
                segmentLimit += kSegmentsPerFrame;
                return;
            }
        }
        // A growing bolt that was cut off above does not get here, so its target's frame waits;
        // otherwise frame runs from 0 to 11 and starts over.
        if (const auto t = targets.get(static_cast<int>(i))) t->frame = static_cast<sbyte>(t->frame >= kLastFrame ? 0 : t->frame + 1);
    }
}

void Lightning::paintSegment(mGraphics& g, const EPosition& a, const EPosition& b) {
    g.setColor(colors[0]);
    g.drawLine(a.x, a.y, b.x, b.y);
    // Twigs keep the single line; bolt segments get the second colour beside it.
    if (a.index != kFree) return;
    g.setColor(colors[1]);
    g.drawLine(a.x - 1, a.y, b.x - 1, b.y);
    if (grows()) g.drawLine(a.x + 1, a.y, b.x + 1, b.y);
}
