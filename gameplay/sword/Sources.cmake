list(APPEND gameplay_sources
  sword/Sword.cpp
  sword/SwordCollisionHandler.cpp)
