#pragma once

// Every action of the engine in one include.
#include "pond/actions/ActionGroups.h"
#include "pond/actions/Animate.h"
#include "pond/actions/Ease.h"
#include "pond/actions/InstantActions.h"
#include "pond/actions/IntervalActions.h"
