#include "platform/tween_core.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/log.h"

namespace rs::detail {

// --- targets ---

TargetWatch::TargetWatch(Object* target) : id_(target ? target->id() : ObjectId{}) {
    if (dynamic_cast<GameObject*>(target)) {
        kind_ = Kind::GameObject;
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        kind_ = Kind::Component;
        owner_ = component->gameObject().id();
    }
}

bool TargetWatch::IsAlive() const {
    Object* object = FindObjectById(id_);
    if (!object || object->destroyPending())
        return false;
    const Transform* transform = nullptr;
    if (kind_ == Kind::GameObject) {
        transform = &static_cast<GameObject*>(object)->transform();
    } else if (kind_ == Kind::Component) {
        transform = &static_cast<Component*>(object)->transform();
    }
    // Destroying a parent marks only the parent until the end of the frame.
    for (; transform; transform = transform->parent()) {
        if (transform->gameObject().destroyPending())
            return false;
    }
    return true;
}

// --- the clock every tween shares ---

TweenCore& TweenCore::Root() {
    TweenCore* core = this;
    while (core->parent)
        core = core->parent;
    return *core;
}

const TweenCore& TweenCore::Root() const {
    const TweenCore* core = this;
    while (core->parent)
        core = core->parent;
    return *core;
}

bool TweenCore::IsAlive() const {
    const TweenCore& root = Root();
    return !root.killed && root.TargetsAlive();
}

double TweenCore::TotalDuration() const {
    return delay + LoopDuration() * (infinite() ? 1 : loops);
}

bool TweenCore::TargetsAlive() const {
    return !target.IsSet() || target.IsAlive();
}

bool TweenCore::Run(std::function<void()>& callback) {
    if (!callback)
        return !Root().killed;
    // Moved out while it runs, so the callback may replace itself safely.
    std::function<void()> running = std::move(callback);
    running();
    if (!callback)
        callback = std::move(running);
    // The callback may have killed it or destroyed any target.
    if (IsAlive())
        return true;
    Root().killed = true;
    return false;
}

bool TweenCore::Goto(double seconds) {
    if (!started) {
        started = true;
        Begin();
        if (!Run(onStart))
            return false;
    }
    const double loopLength = LoopDuration();
    int64_t reached;
    if (loopLength <= 0) {
        // An instant tween plays all its loops at once; an endless one, one loop a step.
        reached = infinite() ? completedLoops + 1 : loops;
    } else {
        reached = static_cast<int64_t>(std::floor((seconds + kTweenTimeTolerance) / loopLength));
        if (!infinite())
            reached = std::min<int64_t>(reached, loops);
    }
    // Rendering runs no game code of its own (a sequence's callbacks check for
    // themselves), so after it a look at the kill flag is enough.
    while (completedLoops < reached) {
        Render(completedLoops, 1, true);
        if (Root().killed)
            return false;
        ++completedLoops;
        if (!Run(onStepComplete))
            return false;
        if (infinite() || completedLoops < loops) {
            NewLoop(completedLoops);
            if (Root().killed)
                return false;
        }
    }
    const bool done = !infinite() && completedLoops >= loops;
    if (!done && loopLength > 0) {
        double inLoop = seconds - static_cast<double>(completedLoops) * loopLength;
        Render(completedLoops, std::clamp(inLoop / loopLength, 0.0, 1.0), true);
        if (Root().killed)
            return false;
    }
    if (!Run(onUpdate))
        return false;
    if (done && !finished) {
        finished = true;
        // Over before its completion callback runs, so the callback sees it ended.
        if (!parent)
            killed = true;
        Run(onComplete);
        return !killed && IsAlive();
    }
    return true;
}

void TweenCore::Seek(double seconds) {
    if (!started) {
        started = true;
        Begin();
    }
    const double loopLength = LoopDuration();
    if (loopLength <= 0) {
        completedLoops = seconds > 0 ? loops : 0;
        finished = seconds > 0;
        Render(0, seconds > 0 ? 1 : 0, false);
        return;
    }
    auto loop = static_cast<int64_t>(std::floor((seconds + kTweenTimeTolerance) / loopLength));
    loop = std::max<int64_t>(loop, 0);
    if (!infinite() && loop >= loops) {
        completedLoops = loops;
        Render(loops - 1, 1, false);
        return;
    }
    completedLoops = loop;
    finished = false;
    double inLoop = seconds - static_cast<double>(loop) * loopLength;
    Render(loop, std::clamp(inLoop / loopLength, 0.0, 1.0), false);
}

// --- one value ---

bool ValueTween::MakeFrom() {
    if (started || reversed_ || !driver_ || !target.IsAlive())
        return false;
    driver_->Capture();
    captured_ = true;
    reversed_ = true;
    driver_->Apply(1);
    return true;
}

void ValueTween::Begin() {
    if (!captured_ && driver_ && target.IsAlive()) {
        driver_->Capture();
        captured_ = true;
    }
}

void ValueTween::Render(int64_t loop, double t, bool /*runCallbacks*/) {
    if (!driver_)
        return;
    if (!target.IsAlive()) {
        Root().killed = true;
        return;
    }
    float progress = static_cast<float>(PlaysBackwards(loop) ? 1 - t : t);
    float share = EaseValue(ease, progress, overshoot);
    driver_->Apply(reversed_ ? 1 - share : share);
}

void ValueTween::NewLoop(int64_t /*loop*/) {
    // Inside a sequence the sequence's own loops decide where values go back to.
    if (loopType == LoopType::Incremental && !parent && driver_ && target.IsAlive()) {
        driver_->Advance(reversed_);
    }
}

// --- sequences ---

bool SequenceTween::Place(TweenCore& tween, double at) {
    const char* problem = nullptr;
    if (Root().started) {
        problem = "it already started playing";
    } else if (tween.started || tween.killed) {
        problem = "the tween already played";
    } else if (tween.parent) {
        problem = "the tween is already in a sequence";
    } else {
        for (const TweenCore* up = this; up; up = up->parent) {
            if (up == &tween)
                problem = "the sequence would contain itself";
        }
    }
    if (problem) {
        Log::Warning(std::string("tween sequence: cannot add a tween because ") + problem);
        return false;
    }
    if (tween.infinite()) {
        Log::Warning("tween sequence: a tween that loops for ever plays its loop once inside it");
        tween.loops = 1;
    }
    tween.parent = this;
    Insert({at, tween.TotalDuration(), &tween, nullptr});
    return true;
}

void SequenceTween::PlaceCallback(std::function<void()> callback, double at) {
    if (Root().started) {
        Log::Warning("tween sequence: cannot add a callback because it already started playing");
        return;
    }
    Insert({at, 0, nullptr, std::move(callback)});
}

void SequenceTween::Insert(Item item) {
    lastStart_ = item.start;
    length_ = std::max(length_, item.start + item.length);
    auto after =
        std::upper_bound(items_.begin(), items_.end(), item.start,
                         [](double start, const Item& other) { return start < other.start; });
    items_.insert(after, std::move(item));
}

bool SequenceTween::TargetsAlive() const {
    if (!TweenCore::TargetsAlive())
        return false;
    for (const Item& item : items_) {
        if (item.tween && !item.tween->TargetsAlive())
            return false;
    }
    return true;
}

bool SequenceTween::Animates(ObjectId id) const {
    if (TweenCore::Animates(id))
        return true;
    for (const Item& item : items_) {
        if (item.tween && item.tween->Animates(id))
            return true;
    }
    return false;
}

void SequenceTween::ForEachNested(const std::function<void(TweenCore&)>& visit) {
    for (Item& item : items_) {
        if (!item.tween)
            continue;
        visit(*item.tween);
        item.tween->ForEachNested(visit);
    }
}

void SequenceTween::Begin() {
    cursor_ = -1;
}

void SequenceTween::Render(int64_t loop, double t, bool runCallbacks) {
    double progress = PlaysBackwards(loop) ? 1 - t : t;
    // Linear stays in double: a long sequence must not lose its callbacks' timing to floats.
    double share =
        ease == Ease::Linear ? progress : EaseValue(ease, static_cast<float>(progress), overshoot);
    double to = std::clamp(share * length_, 0.0, length_);
    if (to > cursor_) {
        PlayForward(to, runCallbacks);
    } else if (to < cursor_) {
        WindBack(to);
    }
}

void SequenceTween::NewLoop(int64_t /*loop*/) {
    // A yo-yo turns round where it is; any other loop starts again from the top.
    if (loopType != LoopType::Yoyo)
        WindBack(0);
}

void SequenceTween::PlayForward(double to, bool runCallbacks) {
    const double from = cursor_;
    cursor_ = to;
    // By index: callbacks may start tweens, but nothing joins a sequence once it plays.
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (item.start > to || item.start + item.length <= from)
            continue;
        if (!item.tween) {
            if (runCallbacks && !Run(item.callback))
                return;
            continue;
        }
        TweenCore& tween = *item.tween;
        double local = std::min(to - item.start, item.length);
        if (local + kTweenTimeTolerance < tween.delay)
            continue;
        double played = std::max(0.0, local - tween.delay);
        if (runCallbacks) {
            if (!tween.Goto(played))
                return;
        } else {
            tween.Seek(played);
            if (Root().killed)
                return;
        }
    }
}

void SequenceTween::WindBack(double to) {
    const double from = cursor_;
    // At the very start again: what sits at 0 plays once more on the way forward.
    cursor_ = to > 0 ? to : -1;
    // Last first, so where tweens share a value the earliest one's start wins.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (!item.tween || !item.tween->started)
            continue;
        if (item.start > from)
            continue;
        // Tweens over before `to` stay at their ends; winding right back to the start
        // resets instant ones too, as they play again on the way forward.
        if (to > 0 && item.start + item.length <= to)
            continue;
        double local = std::clamp(to - item.start, 0.0, item.length);
        item.tween->Seek(std::max(0.0, local - item.tween->delay));
        if (Root().killed)
            return;
    }
}

}  // namespace rs::detail
