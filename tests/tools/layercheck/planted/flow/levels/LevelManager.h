#pragma once

#include <string>

#include "core/Timer.h"
#include "gameplay/player/Player.h"
