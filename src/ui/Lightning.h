#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/MyVector.h"
#include "world/Effect2.h"

class EPosition;
class mGraphics;

// Jagged lightning bolts from a source point to a set of targets, rebuilt with fresh jitter on
// every other tick for about ten ticks. Fan mode: every bolt starts at the source and the targets
// are served in random order. Chain mode: each bolt starts at the previous target, the bolts grow
// 7 segments per frame, and every 300 ms the first target becomes the new source.
//
// Point marks (EPosition::index): -1 for a point on a bolt or a free target, 0 for a twig or a
// target already served. EPosition::link is the index, in the same chain, of the point a point
// connects back to (-1 none).
class Lightning : public Effect2 {
public:
    using Points = MyVector<std::shared_ptr<EPosition>>;

    static constexpr int kMaxDx = 100;  // targets this far from the source in x ...
    static constexpr int kMaxDy = 50;   // ... or this far in y are dropped
    static constexpr int kHopInterval = 30;  // tens of ms between hops
    static constexpr int kSegmentsPerFrame = 7;

    std::array<int, 2> colors{0xFCFDFD, 0xAAB8FC};  // the core line and the glow beside it
    Points targets;
    std::vector<Points> chains;  // chain i: the bolt that ends at target i, with its twigs
    std::shared_ptr<EPosition> source;
    int64_t lastHopTime = 0;  // tens of ms
    bool isChain = false;
    bool isAnimated = true;
    bool isActive = false;
    int updateCount = 0;
    int segmentsDrawn = 0;
    int segmentLimit = kSegmentsPerFrame;

    Lightning();

    // Makes a bolt in the colour, drops from targets those too far from the source, and adds it
    // to the world effects.
    static std::shared_ptr<Lightning> addLightning(Points& targets, const std::shared_ptr<EPosition>& source,
                                                   bool chain, int colour);
    // Builds the bolt geometry; an empty target list changes nothing.
    void setup(Points& targets, const std::shared_ptr<EPosition>& source, bool chain);
    void update() override;
    void paint(mGraphics& g) override;
    // Index of a random free target, marked as served; -1 when none is free.
    int pickRandomTarget(Points& targets);
    static void sortByX(Points& targets);
    void paintSegment(mGraphics& g, const EPosition& a, const EPosition& b);

private:
    bool grows() const { return isChain && isAnimated; }
};
