#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/tween/tween_node.h"

namespace fw {

namespace {

// A playhead this close to the end of a loop counts as there, so frame deltas that add up to a duration
// finish on that frame rather than one later.
constexpr double kEps = 1e-6;
// One step moves through at most this many loops, so a tiny duration looping forever cannot stall a frame.
constexpr int kMaxLoopsPerStep = 10000;
// Serials are never reused, not even by a later engine, so an old handle can never name a new tween.
uint64_t gNextSerial = 1;

// How many whole changes a tween (or a sequence, for what it holds) moves on over one full play.
int NetChanges(const TweenNode& n) {
    const int loops = n.loops < 0 ? 1 : n.loops;
    switch (n.loopType) {
        case LoopType::Restart:
            return 1;
        case LoopType::Incremental:
            return loops;
        case LoopType::Yoyo:
            return loops % 2;
    }
    return 1;
}

bool ValidSeconds(double s) {
    return std::isfinite(s) && s >= 0;
}

}  // namespace

TweenSystem::TweenSystem() {
    slots_.emplace_back();
    instance = this;
}

TweenSystem::~TweenSystem() {
    if (instance == this) instance = nullptr;
}

// ================================================================ pool and handles

TweenNode& TweenSystem::NewNode() {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.push_back(std::make_unique<TweenNode>());
    }
    TweenNode& n = *slots_[slot];
    n.slot = slot;
    n.serial = gNextSerial++;
    return n;
}

void TweenSystem::FreeTree(TweenNode& node) {
    for (auto& c : node.children)
        if (c.node) FreeTree(*c.node);
    const uint32_t slot = node.slot;
    *slots_[slot] = TweenNode{};
    freeSlots_.push_back(slot);
}

TweenNode* TweenSystem::Find(TweenId id) const {
    if (id.slot == 0 || id.slot >= slots_.size()) return nullptr;
    TweenNode* n = slots_[id.slot].get();
    if (n->serial == 0 || n->serial != id.serial) return nullptr;
    if (RootOf(*n).killed) return nullptr;
    return n;
}

TweenNode& TweenSystem::RootOf(TweenNode& node) const {
    TweenNode* n = &node;
    while (n->parent) n = n->parent;
    return *n;
}

bool TweenSystem::IsActive(TweenId id) const {
    TweenNode* n = Find(id);
    return n && RootOf(*n).target.Alive();
}

bool TweenSystem::Halted(const TweenNode& root) const {
    return root.killed || root.completeRequested || !root.target.Alive();
}

void TweenSystem::Fire(std::function<void()>& callback) {
    if (silent_ > 0 || !callback) return;
    // Moved out while it runs, so a callback that replaces itself does not destroy the running closure.
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    running();
    if (!callback) callback = std::move(running);
}

// ================================================================ creating

TweenId TweenSystem::AddTweener(std::unique_ptr<TweenValue> value, float duration, TweenTarget target) {
    if (!ValidSeconds(duration)) {
        Log::Error("Tween: the duration must be a finite number of seconds, 0 or more (got " +
                   std::to_string(duration) + "); it takes 0 instead");
        duration = 0;
    }
    TweenNode& n = NewNode();
    n.kind = TweenNode::Kind::Tweener;
    n.value = std::move(value);
    n.duration = duration;
    n.target = target;
    roots_.push_back(&n);
    return {n.slot, n.serial};
}

TweenId TweenSystem::AddSequence() {
    TweenNode& n = NewNode();
    n.kind = TweenNode::Kind::Sequence;
    roots_.push_back(&n);
    return {n.slot, n.serial};
}

void TweenSystem::AddToSequence(TweenId sequence, Sequence::Op op, float at, TweenId child,
                                std::function<void()> callback) {
    TweenNode* s = Find(sequence);
    if (!s) return;  // finished or killed: a handle's calls do nothing then
    if (s->kind != TweenNode::Kind::Sequence) {
        Log::Error(
            "Sequence: this handle names a tween, not a sequence; make one with Tweens::NewSequence()");
        return;
    }
    if (s->stepped || RootOf(*s).stepped) {
        Log::Error(
            "Sequence: it has already started playing, so nothing more can be added; build a sequence "
            "in the frame it is created");
        return;
    }
    TweenNode::Child c;
    c.op = op;
    c.at = at;
    using Op = Sequence::Op;
    if (op == Op::Insert || op == Op::InsertCallback || op == Op::AppendInterval) {
        if (!ValidSeconds(at)) {
            Log::Error("Sequence: times and intervals must be finite numbers of seconds, 0 or more (got " +
                       std::to_string(at) + "); nothing was added");
            return;
        }
    }
    switch (op) {
        case Op::Append:
        case Op::Join:
        case Op::Insert: {
            TweenNode* node = Find(child);
            if (!node) {
                Log::Error("Sequence: the tween to add has already finished or been killed");
                return;
            }
            if (node->parent) {
                Log::Error("Sequence: the tween already belongs to a sequence");
                return;
            }
            if (node->stepped) {
                Log::Error(
                    "Sequence: the tween is already playing on its own; add tweens to a sequence in the "
                    "frame they are created");
                return;
            }
            for (TweenNode* p = s; p; p = p->parent)
                if (p == node) {
                    Log::Error("Sequence: a sequence cannot be put inside itself");
                    return;
                }
            node->parent = s;
            c.node = node;
            break;
        }
        case Op::AppendCallback:
        case Op::InsertCallback:
            if (!callback) {
                Log::Warning("Sequence: an empty callback was not added");
                return;
            }
            c.callback = std::move(callback);
            break;
        case Op::AppendInterval:
            break;
    }
    s->children.push_back(std::move(c));
}

// ================================================================ killing and queries

void TweenSystem::Kill(TweenId id, bool complete) {
    TweenNode* n = Find(id);
    if (!n) return;
    if (n->parent) {
        Log::Warning(
            "Tween: this tween plays inside a sequence and cannot be killed on its own; kill the sequence");
        return;
    }
    if (!complete || !n->target.Alive()) {
        n->killed = true;
        return;
    }
    if (n->completing) return;
    if (n->busy) {
        n->completeRequested = true;
        return;
    }
    CompleteNow(*n);
}

int TweenSystem::KillTarget(TweenTarget target, bool complete) {
    if (target.Empty()) return 0;
    int count = 0;
    // Tweens that completing starts are left alone: they come after the snapshot.
    const size_t n = roots_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenNode* r = roots_[i];
        if (r->killed || r->parent || !(r->target == target)) continue;
        ++count;
        Kill({r->slot, r->serial}, complete);
    }
    return count;
}

int TweenSystem::KillAll(bool complete) {
    int count = 0;
    const size_t n = roots_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenNode* r = roots_[i];
        if (r->killed || r->parent) continue;
        ++count;
        Kill({r->slot, r->serial}, complete);
    }
    return count;
}

bool TweenSystem::IsTweening(TweenTarget target) const {
    if (target.Empty() || !target.Alive()) return false;
    for (TweenNode* r : roots_)
        if (!r->killed && !r->parent && r->target == target) return true;
    return false;
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (TweenNode* r : roots_)
        if (!r->killed && !r->parent && r->target.Alive()) ++count;
    return count;
}

// ================================================================ the frame

void TweenSystem::OnTweens() {
    if (roots_.empty()) return;
    const TimeState& time = engine_->time();
    const size_t count = roots_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenNode* r = roots_[i];
        if (r->killed || r->parent || r->paused) continue;
        if (!r->target.Alive()) {
            r->killed = true;
            continue;
        }
        const double dt = r->realTime ? time.unscaledDeltaTime : time.deltaTime;
        if (dt <= 0) continue;
        RunRoot(*r, dt);
    }

    // Free what ended only now, when no callback can still be running on it.
    std::vector<TweenNode*> dead;
    size_t kept = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        TweenNode* r = roots_[i];
        if (r->parent) continue;  // its sequence owns it now
        if (r->killed || !r->target.Alive())
            dead.push_back(r);
        else
            roots_[kept++] = r;
    }
    roots_.resize(kept);
    for (TweenNode* r : dead) FreeTree(*r);
}

void TweenSystem::RunRoot(TweenNode& root, double dt) {
    root.busy = true;
    root.stepped = true;
    bool due = true;
    if (!root.started && root.delayLeft > 0) {
        root.delayLeft -= dt;
        if (root.delayLeft > kEps) {
            due = false;
        } else {
            dt = std::max(0.0, -root.delayLeft);
            root.delayLeft = 0;
        }
    }
    if (due) StepForward(root, root, dt);
    root.busy = false;
    if (root.completeRequested && !root.killed) {
        root.completeRequested = false;
        if (root.target.Alive())
            CompleteNow(root);
        else
            root.killed = true;
    }
    if (root.finished) root.killed = true;
}

void TweenSystem::CompleteNow(TweenNode& root) {
    root.busy = true;
    root.completing = true;
    root.stepped = true;
    root.delayLeft = 0;
    if (root.loops < 0) root.loops = root.loopIndex + 1;
    // Each step crosses at most kMaxLoopsPerStep loops; the loops are finite now, so this ends.
    while (!root.finished && !Halted(root)) StepForward(root, root, root.Span() - root.Position() + 1);
    root.busy = false;
    root.completing = false;
    root.killed = true;
}

// ================================================================ playing

void TweenSystem::Layout(TweenNode& s) {
    if (s.laidOut) return;
    s.laidOut = true;
    using Op = Sequence::Op;
    double cursor = 0, last = 0;
    for (auto& c : s.children) {
        double place = cursor;
        if (c.op == Op::Join) place = last;
        if (c.op == Op::Insert || c.op == Op::InsertCallback) place = c.at;
        c.start = place;
        c.span = 0;
        if (c.node) {
            TweenNode& n = *c.node;
            if (n.kind == TweenNode::Kind::Sequence) Layout(n);
            if (n.loops < 0) {
                Log::Warning("Sequence: a tween inside a sequence cannot loop forever; it plays once");
                n.loops = 1;
            }
            // Its own delay places it later on the timeline.
            c.start = place + n.delay;
            c.span = n.Span();
            n.delayLeft = 0;
            n.stepped = true;
        } else if (c.op == Op::AppendInterval) {
            c.span = c.at;
        }
        last = place;
        cursor = std::max(cursor, c.start + c.span);
    }
    // Intervals only shaped the timeline.
    std::erase_if(s.children, [](const TweenNode::Child& c) { return !c.node && !c.callback; });
    std::stable_sort(s.children.begin(), s.children.end(),
                     [](const TweenNode::Child& a, const TweenNode::Child& b) { return a.start < b.start; });
    s.duration = cursor;
}

void TweenSystem::StartNode(TweenNode& root, TweenNode& n) {
    n.started = true;
    if (n.kind == TweenNode::Kind::Sequence) {
        Layout(n);
    } else if (n.value && n.target.Alive()) {
        n.value->Capture(n.relative);
        n.captured = true;
    }
    if (!Halted(root)) Fire(n.onStart);
}

void TweenSystem::BeginLoop(TweenNode& root, TweenNode& n) {
    n.loopPending = false;
    if (n.kind != TweenNode::Kind::Sequence) return;
    if (n.loopType == LoopType::Yoyo) {
        // The turn: what sits at the turning point already fired on the way in.
        n.loopEntered = true;
        return;
    }
    // Restart and incremental loops rewind the timeline without callbacks; incremental tweens then read
    // their new start from the loop count, so nothing visibly jumps.
    ++silent_;
    MoveChildren(root, n, n.duration, 0, false, false);
    --silent_;
    n.loopEntered = false;
}

void TweenSystem::StepForward(TweenNode& root, TweenNode& n, double delta) {
    if (!n.started) {
        StartNode(root, n);
        if (Halted(root)) return;
    }
    // OnUpdate fires once per step, after the first value set: that one either ends a loop or ends the
    // step, so a callback at the loop's end that kills the tween still comes after this frame's update.
    bool updated = false;
    for (int guard = 1; !n.finished; ++guard) {
        if (n.loopPending) {
            BeginLoop(root, n);
            if (Halted(root)) return;
        }
        const double from = n.loopPos;
        const bool reachesEnd = delta >= n.duration - from - kEps;
        const double to = reachesEnd ? n.duration : from + delta;
        delta = std::max(0.0, delta - (to - from));
        const bool lastLoop = n.loops >= 0 && n.loopIndex + 1 >= n.loops;
        const bool stopHere = !reachesEnd || lastLoop || (delta <= 0 && n.duration > 0) ||
                              (n.loops < 0 && n.duration <= kEps) || guard >= kMaxLoopsPerStep;
        n.loopPos = to;
        Render(root, n, from, to, true);
        if (Halted(root)) return;
        if (!updated) {
            updated = true;
            Fire(n.onUpdate);
            if (Halted(root)) return;
        }
        if (!reachesEnd) return;
        Fire(n.onStepComplete);
        if (Halted(root)) return;
        if (lastLoop) {
            n.finished = true;
            Fire(n.onComplete);
            return;
        }
        n.loopIndex++;
        n.loopPos = 0;
        n.loopPending = true;
        if (stopHere) return;
    }
}

void TweenSystem::StepBackward(TweenNode& root, TweenNode& n, double delta) {
    if (!n.started) return;
    bool updated = false;
    for (int guard = 0; guard < kMaxLoopsPerStep; ++guard) {
        if (n.loopPending) {
            // Still at the end of the loop before; its children were never rewound.
            n.loopPending = false;
            n.loopIndex--;
            n.loopPos = n.duration;
        }
        n.finished = false;
        const double from = n.loopPos;
        const bool reachesStart = delta >= from - kEps;
        const double to = reachesStart ? 0 : from - delta;
        delta = std::max(0.0, delta - (from - to));
        n.loopPos = to;
        Render(root, n, from, to, false);
        if (Halted(root)) return;
        if (!updated) {
            updated = true;
            Fire(n.onUpdate);
            if (Halted(root)) return;
        }
        const bool more = reachesStart && n.loopIndex > 0 && (delta > 0 || n.duration <= 0);
        if (!more) return;
        n.loopIndex--;
        n.loopPos = n.duration;
        n.loopEntered = true;
        if (n.kind == TweenNode::Kind::Sequence && n.loopType != LoopType::Yoyo) {
            // Into the end of the loop before: its timeline stands played through.
            ++silent_;
            MoveChildren(root, n, 0, n.duration, true, false);
            --silent_;
            if (Halted(root)) return;
        }
    }
}

void TweenSystem::Render(TweenNode& root, TweenNode& n, double from, double to, bool forward) {
    const bool mirrored = n.loopType == LoopType::Yoyo && n.loopIndex % 2 == 1;
    if (n.kind == TweenNode::Kind::Sequence) {
        const double a = mirrored ? n.duration - from : from;
        const double b = mirrored ? n.duration - to : to;
        const bool ahead = forward != mirrored;
        MoveChildren(root, n, a, b, ahead, ahead && !n.loopEntered);
        // A silent rewind to the start leaves the start's callbacks to fire on the next pass.
        n.loopEntered = !(silent_ > 0 && b <= 0);
        return;
    }
    if (!n.captured || !n.target.Alive()) return;
    double p = n.duration > 0 ? to / n.duration : (forward ? 1.0 : 0.0);
    if (mirrored) p = 1 - p;
    n.value->Apply(EaseValue(n.ease, float(p)), ShiftOf(n));
}

void TweenSystem::MoveChildren(TweenNode& root, TweenNode& s, double a, double b, bool forward,
                               bool includeStart) {
    // A long frame is cut where something on the timeline starts or ends, so callbacks fire in time order
    // with what plays around them. An ordinary frame crosses nothing and moves in one piece.
    double x = a;
    for (;;) {
        double y = b;
        for (const auto& c : s.children)
            for (double t : {c.start, c.start + c.span})
                if (forward ? (t > x && t < y) : (t < x && t > y)) y = t;
        MoveSpan(root, s, x, y, forward, includeStart);
        if (Halted(root) || y == b) return;
        x = y;
        includeStart = false;
    }
}

void TweenSystem::MoveSpan(TweenNode& root, TweenNode& s, double a, double b, bool forward,
                           bool includeStart) {
    auto& children = s.children;
    if (forward) {
        for (size_t i = 0; i < children.size(); ++i) {
            TweenNode::Child& c = children[i];
            if (c.start > b) break;  // sorted by start: nothing later is reached either
            if (c.span <= 0) {
                if (includeStart ? c.start < a : c.start <= a) continue;
                if (c.node) {
                    // One at the very end is not rewound with the rest of a restarting timeline.
                    if (c.node->finished) {
                        ++silent_;
                        StepBackward(root, *c.node, 0);
                        --silent_;
                    }
                    StepForward(root, *c.node, 0);
                } else {
                    Fire(c.callback);
                }
            } else {
                const double local = std::clamp(b - c.start, 0.0, c.span);
                const double current = c.node->Position();
                if (local > current) StepForward(root, *c.node, local - current);
            }
            if (Halted(root)) return;
        }
    } else {
        for (size_t i = children.size(); i-- > 0;) {
            TweenNode::Child& c = children[i];
            // What starts at or after the playhead has nothing to take back.
            if (c.start >= a) continue;
            if (c.span <= 0) {
                if (c.start < b) continue;
                if (c.node)
                    StepBackward(root, *c.node, 0);
                else
                    Fire(c.callback);
            } else {
                if (c.start + c.span < b || !c.node->started) continue;
                const double local = std::clamp(b - c.start, 0.0, c.span);
                const double current = c.node->Position();
                if (local < current) StepBackward(root, *c.node, current - local);
            }
            if (Halted(root)) return;
        }
    }
}

int TweenSystem::ShiftOf(const TweenNode& n) const {
    int shift = n.loopType == LoopType::Incremental ? n.loopIndex : 0;
    if (!n.parent) return shift;
    // Incremental sequences around it move it on by its net change per loop of theirs.
    int perLoop = NetChanges(n);
    for (const TweenNode* p = n.parent; p; p = p->parent) {
        if (p->loopType == LoopType::Incremental) shift += p->loopIndex * perLoop;
        perLoop *= NetChanges(*p);
    }
    return shift;
}

}  // namespace fw
