#pragma once

#include "Frog.h"

#include <vector>

namespace artgen {

// One frame animation of the run's frog: frames "<name>_00000.png" ... numbered from 0.
struct FrogAnimation {
    const char* name;
    int frames;
    FrogPose (*pose)(int frame);
};

// Every animation the run plays, in sheet order.
const std::vector<FrogAnimation>& frogAnimations();

// The menu frog's happy bouncing loop, `frames` long, seamless.
FrogPose menuFrogPose(int frame, int frames);

} // namespace artgen
