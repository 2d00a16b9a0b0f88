#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace Engine {

// A component with an enabled flag and the engine's lifecycle callbacks, called in this
// order: Awake (once, when its object first becomes active), OnEnable, Start (once, before
// its first fixed step or frame update), FixedUpdate / Update / LateUpdate while it is
// active and enabled, OnDisable, OnDestroy (only if Awake ran).
class Behaviour : public Component {
public:
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy, as its callbacks last saw it
    bool IsActiveAndEnabled() const { return m_activeAndEnabled; }

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default versions take the behaviour off their per-frame list the first time
    // they run, so only behaviours that override them cost anything per frame
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Engine side: per-frame lists a behaviour can be on
    enum Pass : int { UpdatePass = 0, FixedUpdatePass = 1, LateUpdatePass = 2, PassCount = 3 };
    // Engine side: the routine scheduler marks behaviours that own routines
    void SetHasRoutines(bool value) { m_hasRoutines = value; }
    bool HasRoutines() const { return m_hasRoutines; }

private:
    friend class World;

    bool m_enabled = true;
    bool m_activeAndEnabled = false;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startPending = false;
    bool m_hasRoutines = false;
    bool m_deferred = false;      // created inside a construction scope that is still open
    uint8_t m_overrides = 0b111;  // passes the behaviour may override
    int m_listIndex[PassCount] = {-1, -1, -1};
};

}  // namespace Engine
