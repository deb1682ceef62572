#pragma once

#include "engine/core/EngineModule.h"
#include "engine/tween/TweenRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class SceneObject;

// Plays every tween and sequence. The host registers one with Engine::addModule; it advances them
// after the routines of each frame, on scaled or unscaled time as each asks, and drops those bound to
// an object when that object is freed. Game code makes tweens through Tween and Sequence.
//
// Timing: a tween started before the tween pass of a frame takes that frame's time; one started by
// a callback during the pass joins it at once without taking time (so a zero-length step started
// there lands in the same frame). Start values are taken when a tween's delay is over, or when its
// sequence reaches it, so a step after another starts from where the first ended.
//
// Records are pooled and their buffers kept, so once the pool has grown to the game's needs,
// starting and playing tweens does not touch the heap (with getter, setter and callback captures
// of a pointer or two).
class TweenManager final : public EngineModule {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager* current() { return _current; }

    void afterRoutines() override;
    void onObjectDestroyed(SceneObject& object) override;

    // Tweens and sequences playing on their own (not those inside a sequence).
    std::size_t playingCount() const;
    // Kills (without completing) every tween and sequence bound to the target; returns how many.
    int killTweensOf(const SceneObject& target);
    void killAll();

    // The handles' side.
    TweenId create(TweenRecord::Kind kind);
    TweenRecord* find(TweenId id) const;
    void kill(TweenId id);
    // Jumps to the end, fires the completion callback, and ends. Ignored for a tween inside a
    // sequence: the sequence owns its timing.
    void complete(TweenId id);
    // Puts a tween or sequence that has not started onto a sequence's timeline at a time.
    bool place(TweenId sequence, TweenId child, float at);

private:
    struct Playing {
        std::uint32_t slot;
        std::uint64_t serial;
    };
    TweenRecord& record(std::uint32_t slot) const { return *_records[slot]; }
    void advance(std::uint32_t slot, float dt);
    void seek(TweenRecord& r, double time);
    void seekTween(TweenRecord& r, double t);
    void seekSequence(TweenRecord& r, double t);
    void finish(std::uint32_t slot);
    void die(std::uint32_t slot);
    void release(std::uint32_t slot);
    void endBusy();
    static void fire(std::function<void()>& callback);

    static inline TweenManager* _current = nullptr;
    static inline std::uint64_t _nextSerial = 1;  // shared by all managers, so handles never alias
    std::vector<std::unique_ptr<TweenRecord>> _records;  // stable addresses: callbacks may add records
    std::vector<std::uint32_t> _free;
    std::vector<Playing> _playing;                       // top-level records, in start order
    std::vector<std::uint32_t> _releaseLater;
    int _busy = 0;           // inside the pass or a complete(): dying records are released after it
    bool _updating = false;  // inside the pass
};
