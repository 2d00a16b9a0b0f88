#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

constexpr const char* kTag = "TWEEN";

class TweenDriver final : public Behaviour {
protected:
    void Update() override;
};

struct Slot {
    std::unique_ptr<Detail::TweenCore> core;
    uint32_t generation = 1;
};

struct TweenState {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    // Tweens not inside a sequence, in the order they were made. Ids of killed or sequenced
    // tweens stay until the next update drops them
    std::vector<TweenId> running;
    bool runningHasStale = false;
    // Killed, freed once no update or callback is using them
    std::vector<uint32_t> dying;
    int busy = 0;
    Handle<GameObject> driver;
};

TweenState& State() {
    static TweenState state;
    return state;
}

void FreeDying() {
    TweenState& s = State();
    // Freeing runs destructors of captured state, which may make or kill tweens
    std::vector<uint32_t> dying;
    dying.swap(s.dying);
    for (uint32_t index : dying) {
        s.slots[index].core.reset();
        s.freeSlots.push_back(index);
    }
}

// Keeps killed tweens' memory while something may still be running inside them
class BusyScope {
public:
    BusyScope() { ++State().busy; }
    ~BusyScope() {
        if (--State().busy == 0) FreeDying();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

void Release(Detail::TweenCore& core, bool fireOnKill) {
    TweenState& s = State();
    core.alive = false;
    s.runningHasStale = true;
    Slot& slot = s.slots[core.id.index];
    if (++slot.generation == 0) slot.generation = 1;
    s.dying.push_back(core.id.index);
    if (auto* sequence = dynamic_cast<Detail::SequenceCore*>(&core))
        for (const auto& item : sequence->Items())
            if (item.tween && item.tween->alive) Release(*item.tween, false);
    if (fireOnKill) core.Fire(&Detail::TweenExtras::onKill);
}

void Kill(Detail::TweenCore& core) {
    if (!core.alive) return;
    BusyScope busy;
    Release(core, true);
}

void Complete(Detail::TweenCore& core, bool withCallbacks) {
    if (!core.alive || core.loops < 0) return;
    BusyScope busy;
    core.elapsedDelay = core.delay;
    core.Goto(core.FullDuration(), withCallbacks);
    Kill(core);
}

void Advance(Detail::TweenCore& core, float deltaTime) {
    if (core.elapsedDelay < core.delay) {
        core.elapsedDelay += deltaTime;
        if (core.elapsedDelay < core.delay) return;
        deltaTime = core.elapsedDelay - core.delay;
        core.elapsedDelay = core.delay;
    }
    core.Goto(core.position + deltaTime, true);
    if (core.alive && (core.targetLost || core.complete)) Kill(core);
}

void EnsureDriver() {
    TweenState& s = State();
    if (s.driver) return;
    GameObject* go = GameObject::Create("[Tweens]");
    go->AddComponent<TweenDriver>();
    Object::DontDestroyOnLoad(go);
    s.driver = go;
}

void TweenDriver::Update() {
    // A driver left over from before a reset must not move the tweens a second time
    if (State().driver.Get() == GetGameObject()) Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

bool RefuseNested(const Detail::TweenCore& core, const char* what) {
    if (!core.parent) return false;
    Log::Warning(kTag, std::string(what) + " is refused for a tween inside a sequence: use the sequence");
    return true;
}

// Hands `child` to `sequence`, or says why not
bool Adopt(Detail::SequenceCore* sequence, Detail::TweenCore* child) {
    const char* problem = nullptr;
    if (!sequence) problem = "the sequence is no longer active";
    else if (!child) problem = "the tween is no longer active";
    else if (sequence->started) problem = "a sequence that has started cannot take more";
    else if (child->parent) problem = "the tween is already in a sequence";
    else if (child->started || child->elapsedDelay > 0.0f) problem = "the tween is already playing";
    else
        for (Detail::TweenCore* p = sequence; p && !problem; p = p->parent)
            if (p == child) problem = "a sequence cannot hold itself";
    if (problem) {
        Log::Warning(kTag, std::string("Sequence: ") + problem);
        return false;
    }
    if (child->loops < 0) {
        Log::Warning(kTag, "Sequence: a tween with infinite loops plays once inside a sequence");
        child->loops = 1;
    }
    child->parent = sequence;
    State().runningHasStale = true;
    return true;
}

Detail::SequenceCore* SequenceOf(TweenId id) { return dynamic_cast<Detail::SequenceCore*>(Detail::ResolveTween(id)); }

}  // namespace

namespace Detail {

TweenCore* ResolveTween(TweenId id) {
    TweenState& s = State();
    if (id.index >= s.slots.size()) return nullptr;
    Slot& slot = s.slots[id.index];
    if (slot.generation != id.generation || !slot.core || !slot.core->alive) return nullptr;
    return slot.core.get();
}

float TweenCore::FullDuration() const {
    return loops < 0 ? std::numeric_limits<float>::infinity() : duration * float(loops);
}

float TweenCore::Eased(float t) const {
    if (customEase) {
        if (extras->easeFunction) return extras->easeFunction(t);
        const AnimationCurve& curve = *extras->easeCurve;
        return curve.keys.empty() ? t : curve.Evaluate(t * curve.keys.back().time);
    }
    return Easing::Evaluate(ease, t, overshoot, period);
}

void TweenCore::Fire(std::function<void()> TweenExtras::*callback) {
    if (!extras || !(extras.get()->*callback)) return;
    // Moved out while it runs, so it may set a new callback without destroying itself
    std::function<void()> run = std::move(extras.get()->*callback);
    run();
    if (!(extras.get()->*callback)) extras.get()->*callback = std::move(run);
}

void TweenCore::Goto(float target, bool withCallbacks) {
    if (!startupDone) {
        startupDone = true;
        if (!Startup()) targetLost = true;
    }
    if (targetLost) return;
    if (!started) {
        started = true;
        Fire(&TweenExtras::onStart);
        if (!alive) return;
    }
    bool reachesEnd;
    int newLoops;
    float loopPosition;
    if (duration <= 0.0f) {
        reachesEnd = true;
        newLoops = loops < 0 ? 1 : loops;
        loopPosition = 0.0f;
        target = 0.0f;
    } else if (loops >= 0 && target >= FullDuration()) {
        reachesEnd = true;
        newLoops = loops;
        loopPosition = duration;
        target = FullDuration();
    } else {
        reachesEnd = false;
        target = std::max(target, 0.0f);
        newLoops = int(target / duration);
        loopPosition = std::clamp(target - float(newLoops) * duration, 0.0f, duration);
    }
    int oldLoops = completedLoops;
    // The loop it is in: at the very end that is the last one, not one past it
    int fromLoop = complete ? oldLoops - 1 : oldLoops;
    int toLoop = reachesEnd ? newLoops - 1 : newLoops;
    if (fromLoop != toLoop) CrossLoops(fromLoop, toLoop, withCallbacks);
    if (!alive) return;
    completedLoops = newLoops;
    position = target;
    // Yoyo loops with an odd index run backwards; at the very end, the last loop decides
    bool mirrored = loopType == LoopType::Yoyo && (loopPosition < duration ? newLoops % 2 != 0 : newLoops % 2 == 0);
    if (!Apply(mirrored ? duration - loopPosition : loopPosition, withCallbacks)) {
        targetLost = true;
        return;
    }
    if (alive) Fire(&TweenExtras::onUpdate);
    for (int i = oldLoops; i < newLoops && alive; ++i) Fire(&TweenExtras::onStepComplete);
    if (!alive) return;
    if (!reachesEnd) {
        complete = false;
    } else if (!complete) {
        complete = true;
        Fire(&TweenExtras::onComplete);
    }
}

void SequenceCore::Place(Item item) {
    auto at = std::upper_bound(m_items.begin(), m_items.end(), item.start,
                               [](float start, const Item& other) { return start < other.start; });
    m_items.insert(at, std::move(item));
}

void SequenceCore::Insert(float at, TweenCore* tween) {
    at = std::max(at, 0.0f);
    // A tween's own delay places it later on the timeline
    Place({at + tween->delay, tween, {}});
    duration = std::max(duration, at + tween->delay + tween->FullDuration());
    m_lastInsert = at;
}

void SequenceCore::InsertCallback(float at, std::function<void()> callback) {
    at = std::max(at, 0.0f);
    Place({at, nullptr, std::move(callback)});
    duration = std::max(duration, at);
    m_lastInsert = at;
}

void SequenceCore::AppendInterval(float seconds) {
    m_lastInsert = duration;
    duration += std::max(seconds, 0.0f);
}

void SequenceCore::PrependInterval(float seconds) {
    seconds = std::max(seconds, 0.0f);
    for (Item& item : m_items) item.start += seconds;
    duration += seconds;
    m_lastInsert = 0.0f;
}

bool SequenceCore::Apply(float loopPosition, bool withCallbacks) {
    float to = duration > 0.0f ? duration * EasedAt(loopPosition) : 0.0f;
    Travel(m_timeline, to, withCallbacks);
    m_timeline = to;
    return true;
}

float SequenceCore::LoopEnd(int loop, bool forwards) const {
    bool mirrored = loopType == LoopType::Yoyo && loop % 2 != 0;
    // Leaving forwards: where the loop ends; backwards: where it began
    return mirrored == forwards ? 0.0f : duration;
}

void SequenceCore::CrossLoops(int from, int to, bool withCallbacks) {
    int step = to > from ? 1 : -1;
    for (int loop = from; loop != to && alive; loop += step) {
        float edge = LoopEnd(loop, step > 0);
        Travel(m_timeline, edge, withCallbacks);
        m_timeline = edge;
        if (loopType == LoopType::Restart) {
            // The next loop starts from the other end: everything goes back there quietly
            float other = edge == 0.0f ? duration : 0.0f;
            Travel(edge, other, false);
            m_timeline = other;
        }
        // A new forward run from the start fires the callbacks placed at 0 again
        if (step > 0 && m_timeline == 0.0f) m_timeline = kBeforeStart;
    }
}

void SequenceCore::Travel(float from, float to, bool withCallbacks) {
    if (to >= from) {
        for (size_t i = 0; i < m_items.size() && alive; ++i) {
            Item& item = m_items[i];
            if (!item.tween) {
                if (withCallbacks && item.start > from && item.start <= to) item.callback();
                continue;
            }
            float full = item.tween->FullDuration();
            if (to < item.start || from >= item.start + full) continue;
            item.tween->Goto(std::clamp(to - item.start, 0.0f, full), withCallbacks);
        }
        return;
    }
    // Backwards, in reverse order; callbacks at either end of the way are left for the
    // forward runs, so a yoyo does not fire them twice at its turns
    for (size_t i = m_items.size(); i-- > 0 && alive;) {
        Item& item = m_items[i];
        if (!item.tween) {
            if (withCallbacks && item.start > to && item.start < from) item.callback();
            continue;
        }
        float full = item.tween->FullDuration();
        if (from <= item.start || to >= item.start + full) continue;
        item.tween->Goto(std::clamp(to - item.start, 0.0f, full), withCallbacks);
    }
}

PunchPath PunchPath::Make(const glm::vec3& direction, float duration, int vibrato, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    float strength = glm::length(direction);
    int legs = std::max(int(float(vibrato) * duration), 2);
    float decay = strength / float(legs);
    PunchPath path;
    // Each leg a little longer than the one before, all of them filling the duration
    float sum = 0.0f;
    for (int i = 0; i < legs; ++i) {
        path.legDurations.push_back(duration * float(i + 1) / float(legs));
        sum += path.legDurations.back();
    }
    for (float& leg : path.legDurations) leg *= sum > 0.0f ? duration / sum : 0.0f;
    auto clampLength = [](const glm::vec3& v, float max) {
        float length = glm::length(v);
        return length > max && length > 0.0f ? v * (max / length) : v;
    };
    for (int i = 0; i < legs - 1; ++i) {
        if (i == 0) path.offsets.push_back(direction);
        else if (i % 2 != 0) path.offsets.push_back(-clampLength(direction, strength * elasticity));
        else path.offsets.push_back(clampLength(direction, strength));
        strength -= decay;
    }
    path.offsets.push_back(glm::vec3(0.0f));
    return path;
}

}  // namespace Detail

bool TweenHandle::IsPlaying() const {
    Detail::TweenCore* c = Core();
    return c && !c->paused && !c->complete;
}

bool TweenHandle::IsComplete() const {
    Detail::TweenCore* c = Core();
    return c && c->complete;
}

float TweenHandle::Duration(bool includeLoops) const {
    Detail::TweenCore* c = Core();
    if (!c) return 0.0f;
    return includeLoops ? c->FullDuration() : c->duration;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    Detail::TweenCore* c = Core();
    if (!c) return 0.0f;
    if (includeLoops || c->duration <= 0.0f) return c->position;
    return std::clamp(c->position - float(c->completedLoops) * c->duration, 0.0f, c->duration);
}

int TweenHandle::CompletedLoops() const {
    Detail::TweenCore* c = Core();
    return c ? c->completedLoops : 0;
}

void TweenHandle::Kill(bool complete) {
    Detail::TweenCore* c = Core();
    if (!c || RefuseNested(*c, "Kill")) return;
    BusyScope busy;
    if (complete) Engine::Complete(*c, false);
    Engine::Kill(*c);
}

void TweenHandle::Complete(bool withCallbacks) {
    Detail::TweenCore* c = Core();
    if (!c || RefuseNested(*c, "Complete")) return;
    Engine::Complete(*c, withCallbacks);
}

void TweenHandle::Pause() {
    if (Detail::TweenCore* c = Core()) c->paused = true;
}

void TweenHandle::Play() {
    if (Detail::TweenCore* c = Core()) c->paused = false;
}

Sequence Sequence::Create() { return Sequence(Tweens::Add(std::make_unique<Detail::SequenceCore>(), 0.0f).Id()); }

Sequence& Sequence::Append(const TweenHandle& tween) {
    Detail::SequenceCore* s = SequenceOf(m_id);
    Detail::TweenCore* child = Detail::ResolveTween(tween.Id());
    if (Adopt(s, child)) s->Insert(s->duration, child);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    Detail::SequenceCore* s = SequenceOf(m_id);
    Detail::TweenCore* child = Detail::ResolveTween(tween.Id());
    if (Adopt(s, child)) s->Insert(s->LastInsertTime(), child);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    Detail::SequenceCore* s = SequenceOf(m_id);
    Detail::TweenCore* child = Detail::ResolveTween(tween.Id());
    if (Adopt(s, child)) s->Insert(atSeconds, child);
    return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
    Detail::SequenceCore* s = SequenceOf(m_id);
    Detail::TweenCore* child = Detail::ResolveTween(tween.Id());
    if (Adopt(s, child)) {
        s->PrependInterval(child->delay + child->FullDuration());
        s->Insert(0.0f, child);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Detail::SequenceCore* s = SequenceOf(m_id);
    if (s && !s->started) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Detail::SequenceCore* s = SequenceOf(m_id);
    if (s && !s->started) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Detail::SequenceCore* s = SequenceOf(m_id);
    if (s && !s->started) s->InsertCallback(s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    Detail::SequenceCore* s = SequenceOf(m_id);
    if (s && !s->started) s->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

Tween Tweens::ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter, float endAlpha,
                      float duration) {
    using Access = Detail::FunctionAccess<Color>;
    return Add(std::make_unique<Detail::AlphaTween<Access>>(Access{std::move(getter), std::move(setter)}, endAlpha),
               duration);
}

Tween Tweens::Punch(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                    const glm::vec3& direction, float duration, int vibrato, float elasticity) {
    using Access = Detail::FunctionAccess<glm::vec3>;
    return Add(std::make_unique<Detail::PunchTween<Access>>(Access{std::move(getter), std::move(setter)},
                                                            Detail::PunchPath::Make(direction, duration, vibrato,
                                                                                    elasticity)),
               duration);
}

Tween Tweens::Add(std::unique_ptr<Detail::TweenCore> core, float duration) {
    TweenState& s = State();
    EnsureDriver();
    core->duration = std::max(duration, 0.0f);
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = uint32_t(s.slots.size());
        s.slots.emplace_back();
    }
    Slot& slot = s.slots[index];
    core->id = {index, slot.generation};
    slot.core = std::move(core);
    s.running.push_back(slot.core->id);
    return Tween(slot.core->id);
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    TweenState& s = State();
    {
        BusyScope busy;
        // Tweens made by callbacks during this update wait for the next one
        size_t count = s.running.size();
        for (size_t i = 0; i < count; ++i) {
            Detail::TweenCore* core = Detail::ResolveTween(s.running[i]);
            if (!core || core->parent || core->paused) continue;
            if (core->linked && !core->link) {
                Engine::Kill(*core);
                continue;
            }
            Advance(*core, core->unscaledTime ? unscaledDeltaTime : deltaTime);
        }
        if (s.runningHasStale) {
            s.runningHasStale = false;
            std::erase_if(s.running, [](TweenId id) {
                Detail::TweenCore* core = Detail::ResolveTween(id);
                return !core || core->parent;
            });
        }
    }
}

int Tweens::Kill(const void* target, bool complete) {
    if (!target) return 0;
    BusyScope busy;
    std::vector<TweenId> running = State().running;
    int killed = 0;
    for (TweenId id : running) {
        Detail::TweenCore* core = Detail::ResolveTween(id);
        if (!core || core->parent || core->target != target) continue;
        if (complete) Engine::Complete(*core, false);
        Engine::Kill(*core);
        ++killed;
    }
    return killed;
}

bool Tweens::IsTweening(const void* target) {
    if (!target) return false;
    for (TweenId id : State().running) {
        Detail::TweenCore* core = Detail::ResolveTween(id);
        if (core && !core->parent && core->target == target) return true;
    }
    return false;
}

void Tweens::KillAll(bool complete) {
    BusyScope busy;
    std::vector<TweenId> running = State().running;
    for (TweenId id : running) {
        Detail::TweenCore* core = Detail::ResolveTween(id);
        if (!core || core->parent) continue;
        if (complete) Engine::Complete(*core, false);
        Engine::Kill(*core);
    }
}

size_t Tweens::RunningCount() {
    size_t count = 0;
    for (TweenId id : State().running) {
        Detail::TweenCore* core = Detail::ResolveTween(id);
        count += core && !core->parent;
    }
    return count;
}

void Tweens::Reset() {
    TweenState& s = State();
    if (GameObject* driver = s.driver.Get()) Object::Destroy(driver);
    // Destructors of captured state may call back in here: empty the state first
    std::vector<Slot> slots;
    slots.swap(s.slots);
    s = TweenState{};
}

}  // namespace Engine
