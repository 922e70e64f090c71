/*
 * Advances the waits of running sequences and the countdowns of delayed calls, and runs what has
 * come due. A sequence runs to its first wait when started and is then stored; later runSequences
 * resumes it for timed and frame waits, or resumeSignalled for a signal. Code that is resumed may
 * start or stop sequences, so entries are reached by index and ended ones are only blanked, to be
 * erased after a full pass.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/log.h"

namespace eng {
namespace {

// Float steps of 1/60 s do not add up exactly; a wait that is due within this margin is due.
constexpr float kDueMargin = 1e-4f;

}  // namespace

// ---- timed sequences and delayed calls ----

void Engine::runSequences(bool endOfFrame) {
  const long frame = time_.frameCount;
  // The size is read anew each round, so sequences started by a resumed one are reached in this
  // pass too; outside the end-of-frame pass their startedFrame makes them wait.
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    auto& running = sequences_[i];
    auto* owner = running.owner.get();
    // Hiding the owner's object ends the sequence for good; showing it again does not bring it
    // back.
    if (!owner || running.sequence.done() || !owner->gameObject().activeInHierarchy()) {
      running.sequence = Sequence();
      continue;
    }
    auto& wait = running.sequence.wait();
    bool due = false;
    if (endOfFrame) {
      due = wait.kind == WaitKind::EndOfFrame;
    } else if (running.startedFrame == frame) {
      continue;  // the frame it started in does not count towards its wait
    } else {
      switch (wait.kind) {
        case WaitKind::GameSeconds:
          wait.remaining -= time_.deltaTime;
          // With steps of 1/60 s, a 0.05 s wait goes to about 0.0333, 0.0167 and then nearly 0;
          // the margin makes it due on that third step even if rounding leaves a sliver.
          due = wait.remaining <= kDueMargin;
          break;
        case WaitKind::RealSeconds:
          wait.remaining -= time_.unscaledDeltaTime;
          due = wait.remaining <= kDueMargin;
          break;
        case WaitKind::NextFrame:
        case WaitKind::None:
          due = true;
          break;
        // These are not resumed here: the end-of-frame pass handles the first, resumeSignalled the
        // second.
        case WaitKind::EndOfFrame:
        case WaitKind::Signal:
          break;
      }
    }
    if (!due) continue;
    // Resuming may start or stop sequences, so the vector may move: take the sequence out.
    ++changes_;
    Sequence sequence = std::move(sequences_[i].sequence);
    sequence.resume();
    if (!sequence.done()) {
      auto& slot = sequences_[i];
      // stopSequences clears the owner, so a sequence stopped during its own resume is dropped
      // here instead of being put back.
      if (slot.owner) slot.sequence = std::move(sequence);
    }
  }
  std::erase_if(sequences_, [](const RunningSequence& r) { return !r.sequence.valid() || r.sequence.done(); });
}

void Engine::startSequence(Component& owner, Sequence sequence) {
  if (!sequence.valid()) return;
  sequence.resume();  // runs to its first wait at once
  if (sequence.done()) return;
  // The frame number keeps runSequences from taking the current frame's delta off a wait that
  // began partway through it.
  sequences_.push_back({Ref<Component>(&owner), std::move(sequence), time_.frameCount});
}

// Both id and token must match: the same sequence may have moved on to a later wait, which carries
// a different token.
Engine::RunningSequence* Engine::signalled(const void* id, unsigned long token) {
  for (auto& running : sequences_)
    if (running.sequence.valid() && running.sequence.id() == id && !running.sequence.done() &&
        running.sequence.wait().kind == WaitKind::Signal && running.sequence.wait().token == token)
      return &running;
  return nullptr;
}

void Engine::resumeSignalled(const void* id, unsigned long token) {
  RunningSequence* running = signalled(id, token);
  if (!running) return;
  auto* owner = running->owner.get();
  if (!owner || !owner->gameObject().activeInHierarchy()) {
    running->sequence = Sequence();
    return;
  }
  // As in runSequences: resuming may start or stop sequences, so take it out first.
  ++changes_;
  // Kept as an index because a sequence started during resume can reallocate the vector and leave
  // the pointer dangling.
  const std::size_t slot = static_cast<std::size_t>(running - sequences_.data());
  Sequence sequence = std::move(running->sequence);
  sequence.resume();
  if (!sequence.done() && slot < sequences_.size() && sequences_[slot].owner) sequences_[slot].sequence = std::move(sequence);
}

void Engine::endSignalled(const void* id, unsigned long token) {
  if (RunningSequence* running = signalled(id, token)) running->sequence = Sequence();
}

void Engine::stopSequences(const Component& owner) {
  for (auto& running : sequences_)
    if (running.owner.get() == &owner) {
      // The entry stays in place, since runSequences may be partway through the vector; its
      // closing erase removes it.
      running.owner.reset();
      running.sequence = Sequence();
    }
}

void Engine::runInvokes() {
  std::vector<PendingInvoke> due;
  for (auto& invoke : invokes_) {
    if (!invoke.owner) continue;
    invoke.remaining -= time_.deltaTime;
    if (invoke.remaining <= kDueMargin) {
      // Copied with its owner before the original is cleared. The calls run only after the loop,
      // because an operation may schedule or cancel calls and so change invokes_.
      due.push_back(invoke);
      invoke.owner.reset();
    }
  }
  std::erase_if(invokes_, [](const PendingInvoke& i) { return !i.owner; });
  for (auto& invoke : due)
    if (auto* owner = invoke.owner.get()) {
      ++changes_;
      owner->CallOperation(invoke.name);
    }
}

// Even a delay of 0 waits for the next runInvokes, and scheduling the same name twice gives two
// calls.
void Engine::scheduleInvoke(Component& owner, std::string name, float delay) {
  invokes_.push_back({Ref<Component>(&owner), std::move(name), delay});
}

void Engine::cancelInvoke(const Component& owner, std::string_view name) {
  // Entries whose owner is gone are swept out along with the matching ones.
  std::erase_if(invokes_, [&](const PendingInvoke& i) {
    return !i.owner || (i.owner.get() == &owner && (name.empty() || i.name == name));
  });
}

bool Engine::isInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const PendingInvoke& i) { return i.owner.get() == &owner && (name.empty() || i.name == name); });
}

}  // namespace eng
