list(APPEND gameplay_sources
  player/SplineMovement.cpp
  player/Player.cpp
  player/PlayerFactory.cpp
  player/LevelTriggers.cpp
  player/PlayerTypes.cpp)
