#pragma once

namespace RenderDemo {

struct DemoOptions {
    // The red pulse at the screen's edges, as when the player is hurt
    bool hurt = false;
};

// A stretch of a level as the player sees it: path, trees, rocks, gates, enemies, a sword
// swinging with its trail, sparks where it hits, under a fogged evening sky
void BuildDemoScene(const DemoOptions& options);

}  // namespace RenderDemo
