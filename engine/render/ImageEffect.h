#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

class RenderTexture;

// Post-processes the image of the camera on the same object: after the camera has drawn,
// each enabled effect gets the image so far and writes the next one, usually with
// Graphics::Blit through a material of its own
class ImageEffect : public Behaviour {
public:
    // `destination` starts with undefined contents; an effect must write all of it
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
    // False while it would leave the image as it is: the camera then skips its pass, while the
    // effect keeps its updates (and so can tell when it has work again)
    virtual bool ChangesImage() const { return true; }
};

}  // namespace Engine
