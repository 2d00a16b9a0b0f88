#pragma once

namespace Game::Components {

// Makes the camera components known to templates: EgoCamera, SmoothLookAt, Vignette and the
// level's CameraTarget. Once, at start-up
void RegisterCameraComponents();

}  // namespace Game::Components
