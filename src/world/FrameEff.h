#pragma once
#include "actors/PartFrame.h"
#include "framework/MyVector.h"

// One frame of a skill effect: the pieces drawn under the actor and those drawn over it.
class FrameEff {
public:
    MyVector<PartFrame> back;
    MyVector<PartFrame> front;
};
