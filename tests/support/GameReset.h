#pragma once

namespace TestSupport {

// Every static the engine and the game keep between cases, back to a fresh start: the engine's
// world, clocks, registries, physics, layers, input and tweens, the game's singletons and
// subscribers, and the services (the game manager's again). The random stream is seeded with
// a fixed value, so a case that does not seed it still runs the same way every time
void ResetGameState();

}  // namespace TestSupport
