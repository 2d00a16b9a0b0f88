#pragma once

#include "common/spline/SplinePath.h"
#include "engine/assets/Fields.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace Orvek::Common {

// Owns one SplinePath for editing, with the settings an editor draws it with
class SplinePathCreator : public Engine::Behaviour {
public:
    static void Describe(Engine::FieldList<SplinePathCreator>& f) {
        f.Field("path", &SplinePathCreator::path);
        f.Field("anchorCol", &SplinePathCreator::anchorCol);
        f.Field("controlCol", &SplinePathCreator::controlCol);
        f.Field("segmentCol", &SplinePathCreator::segmentCol);
        f.Field("selectedSegmentCol", &SplinePathCreator::selectedSegmentCol);
        f.Field("anchorDiameter", &SplinePathCreator::anchorDiameter);
        f.Field("controlDiameter", &SplinePathCreator::controlDiameter);
        f.Field("displayControlPoints", &SplinePathCreator::displayControlPoints);
        f.Field("spacing", &SplinePathCreator::spacing);
        f.Field("resolution", &SplinePathCreator::resolution);
    }

    // A new one-segment path centred on this object's world position (x, y)
    void CreatePath();
    // Back to a fresh path, as when the component is first added
    void Reset() { CreatePath(); }

    SplinePath path;
    Engine::Color anchorCol{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color controlCol{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color segmentCol{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color selectedSegmentCol{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    float anchorDiameter = 0.1f;
    float controlDiameter = 0.075f;
    bool displayControlPoints = true;
    float spacing = 0.1f;
    float resolution = 1.0f;

protected:
    void Awake() override;
};

}  // namespace Orvek::Common
