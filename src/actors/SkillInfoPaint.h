#pragma once

// One frame of a skill animation: the pose, three effect sprites and an arrow. Effect and arrow
// ids are 1-based (0 none); their offsets are mirrored when the character faces left.
class SkillInfoPaint {
public:
    int status = 0;  // the pose taken during the frame
    int effect0Id = 0;
    int effect0Dx = 0;
    int effect0Dy = 0;
    int effect1Id = 0;
    int effect1Dx = 0;
    int effect1Dy = 0;
    int effect2Id = 0;
    int effect2Dx = 0;
    int effect2Dy = 0;
    int arrowId = 0;
    int arrowDx = 0;
    int arrowDy = 0;
};
