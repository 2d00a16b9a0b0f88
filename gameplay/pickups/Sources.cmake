list(APPEND gameplay_sources
  pickups/WorldText.cpp
  pickups/HealthComponent.cpp
  pickups/Collectable.cpp
  pickups/DroppedObject.cpp
  pickups/PickupMeshes.cpp
  pickups/PickupTypes.cpp)
