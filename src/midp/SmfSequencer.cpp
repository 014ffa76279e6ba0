// The song cursor of the MIDI synthesiser: event timing and loop countdown.
#include "SmfSequencer.h"

#include <algorithm>
#include <utility>

namespace vt {

// The new song replaces any earlier one, and playing restarts at its first event and frame 0; a
// negative loop count is stored as -1, which the decrement below never changes, so it repeats
// without end.
void SmfSequencer::start(SmfSong song, int loopCount) {
    song_ = std::move(song);
    cursor_ = 0;
    position_ = 0;
    loopsLeft_ = loopCount < 0 ? -1 : loopCount;
    active_ = true;
}

void SmfSequencer::clear() {
    song_ = SmfSong{};
    cursor_ = 0;
    position_ = 0;
    loopsLeft_ = 0;
    active_ = false;
}

SmfStep SmfSequencer::next(uint32_t framesLeft) {
    if (!active_) return {SmfStep::End};

    if (cursor_ < song_.events.size() && song_.events[cursor_].frame <= position_) {
        SmfStep step{SmfStep::Apply};
        step.event = song_.events[cursor_++];
        return step;
    }

    // While events remain, rendering stops at the next event's frame; after the last event it
    // stops at endFrame. For example, at position 100 with the next event at 250 and 64 frames
    // left, the step renders 64 frames and leaves position at 164.
    uint64_t target = cursor_ < song_.events.size() ? song_.events[cursor_].frame : song_.endFrame;
    if (position_ < target) {
        uint64_t n = std::min<uint64_t>(target - position_, framesLeft);
        position_ += n;
        SmfStep step{SmfStep::Render};
        step.frames = static_cast<uint32_t>(n);
        return step;
    }

    // Every event has been applied and the song's length reached.
    if (loopsLeft_ == 0 || song_.endFrame == 0) {
        active_ = false;
        return {SmfStep::End};
    }
    if (loopsLeft_ > 0) --loopsLeft_;
    cursor_ = 0;
    position_ = 0;
    return {SmfStep::Rewind};
}

}  // namespace vt
