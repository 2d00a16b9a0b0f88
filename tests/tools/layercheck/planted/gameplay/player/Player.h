#pragma once

#include "core/Timer.h"
#include "flow/levels/LevelManager.h"
