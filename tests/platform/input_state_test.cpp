// Direction, auto-repeat, touch-finger and controller rules.
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>

#include "InputState.h"
#include "PadInput.h"

using vt::DirectionState;
using vt::KeyAction;
using vt::KeyActions;

namespace {

// P, R and T build the expected actions so each expectation reads as a sequence of press, release
// and tap with its key code.
KeyAction P(int code) { return {KeyAction::Press, code}; }
KeyAction R(int code) { return {KeyAction::Release, code}; }
KeyAction T(int code) { return {KeyAction::Tap, code}; }

// Runs the frame's auto-repeat step every 10 ms over [from, to).
KeyActions framesUntil(DirectionState& s, int held, uint32_t from, uint32_t to) {
    KeyActions out;
    // Steps run at from, from + 10, and so on, strictly below to: 1010 to 1250 gives the 24 calls
    // 1010..1240, and every action they emit lands in one list while s carries state between
    // calls.
    for (uint32_t t = from; t < to; t += 10) vt::autoRepeatDirection(s, held, t, out);
    return out;
}

}  // namespace

// A direction held from 1000 first repeats 160 ms later at 1160, then every 40 ms (1200, 1240);
// the 1280 repeat falls outside the frames run.
TEST(DirectionRules, HeldKeyRepeatsAfter160MsEvery40Ms) {
    DirectionState s;
    KeyActions out;
    // The fourth argument marks a system key repeat; only the first, non-repeat press emits
    // anything, so out holds a single P(-4).
    vt::keyboardKeyDown(s, -4, false, 1000, out);
    vt::keyboardKeyDown(s, -4, true, 1030, out);  // the system's own repeats are ignored
    EXPECT_EQ(out, (KeyActions{P(-4)}));

    KeyActions repeats = framesUntil(s, -4, 1010, 1250);
    EXPECT_EQ(repeats, (KeyActions{P(-4), P(-4), P(-4)}));  // at 1160, 1200, 1240

    out.clear();
    // The third argument is the direction still held; with 0 the active direction is released and
    // cleared, so later frames holding nothing emit no repeats.
    vt::keyboardKeyUp(s, -4, 0, 1255, out);
    EXPECT_EQ(out, (KeyActions{R(-4)}));
    EXPECT_EQ(s.activeDirection, 0);
    EXPECT_TRUE(framesUntil(s, 0, 1260, 1400).empty());
}

// Right is pressed, then Up takes over; releasing Up while Right (-4) is still held presses Right
// again without releasing Up, and that re-press restarts the repeat clock at 90.
TEST(DirectionRules, SecondDirectionTakesOverAndHandsBack) {
    DirectionState s;
    KeyActions out;
    vt::keyboardKeyDown(s, -4, false, 0, out);
    vt::keyboardKeyDown(s, -1, false, 50, out);
    vt::keyboardKeyUp(s, -1, -4, 90, out);  // Right still held: pressed again, Up never released
    vt::keyboardKeyUp(s, -4, 0, 120, out);
    EXPECT_EQ(out, (KeyActions{P(-4), P(-1), P(-4), R(-4)}));
    EXPECT_EQ(s.directionPressTime, 90u);
}

// When the held direction changes between frames, the repeat step presses the new one (56) without
// releasing 50; a frame holding nothing then releases only 56.
TEST(DirectionRules, RepeatFollowsAChangedHeldDirection) {
    DirectionState s;
    KeyActions out;
    vt::keyboardKeyDown(s, 50, false, 0, out);  // keypad 2
    vt::autoRepeatDirection(s, 56, 20, out);    // now keypad 8 is what is held
    vt::autoRepeatDirection(s, 0, 30, out);
    EXPECT_EQ(out, (KeyActions{P(50), P(56), R(56)}));
}

// Code -101 emits one tap of 35 on its first press, and its repeat and key-up emit nothing; 53
// gives a plain press and release, its repeat is ignored, code 0 emits nothing, and none of these
// become the active direction.
TEST(DirectionRules, OtherKeys) {
    DirectionState s;
    KeyActions out;
    vt::keyboardKeyDown(s, -101, false, 0, out);
    vt::keyboardKeyDown(s, -101, true, 10, out);
    vt::keyboardKeyUp(s, -101, 0, 20, out);
    vt::keyboardKeyDown(s, 53, false, 30, out);
    vt::keyboardKeyDown(s, 53, true, 40, out);
    vt::keyboardKeyUp(s, 53, 0, 50, out);
    vt::keyboardKeyDown(s, 0, false, 60, out);
    EXPECT_EQ(out, (KeyActions{T(35), P(53), R(53)}));
    EXPECT_EQ(s.activeDirection, 0);
}

// The second argument is the stick's direction and the third what the keyboard holds; an unchanged
// stick emits nothing, and the stick going to 0 releases -3 only once the keyboard also holds 0.
TEST(DirectionRules, StickReleasesOnlyWhenNothingElseHolds) {
    DirectionState s;
    KeyActions out;
    vt::stickMoved(s, -3, 0, 0, out);
    vt::stickMoved(s, -3, 0, 5, out);  // no change
    vt::stickMoved(s, 0, -3, 10, out);  // the keyboard still holds left
    EXPECT_EQ(s.activeDirection, -3);
    vt::stickMoved(s, 0, 0, 20, out);
    EXPECT_EQ(out, (KeyActions{P(-3), R(-3)}));
    EXPECT_EQ(s.activeDirection, 0);
}

// Sliding a finger from arm -1 to -3 presses -3 without releasing -1; lifting the finger releases
// the current touch direction and removes the finger's record.
TEST(TouchRules, SlidingAcrossDpadArmsNeverReleases) {
    DirectionState s;
    KeyActions out;
    vt::fingerDown(s, 7, -1, 0, out);
    vt::fingerMotion(s, 7, -1, false, 10, out);  // same arm: nothing
    vt::fingerMotion(s, 7, -3, false, 20, out);
    EXPECT_EQ(s.touchHeldDirection, -3);
    vt::fingerUp(s, 7, out);
    EXPECT_EQ(out, (KeyActions{P(-1), P(-3), R(-3)}));
    EXPECT_EQ(s.touchHeldDirection, 0);
    EXPECT_EQ(s.activeDirection, 0);
    EXPECT_TRUE(s.activeFingers.empty());
}

// Leaving a button releases it and entering another presses it; -999 releases 49 without pressing
// anything; reaching arm -1 from a non-direction presses nothing; finger 99 was never down and is
// ignored; the final lift still emits R(-1).
TEST(TouchRules, SlidingOffAndOntoButtons) {
    DirectionState s;
    KeyActions out;
    vt::fingerDown(s, 1, 53, 0, out);
    vt::fingerMotion(s, 1, 0, false, 10, out);     // off the button
    vt::fingerMotion(s, 1, 49, false, 20, out);    // onto another
    vt::fingerMotion(s, 1, -999, false, 30, out);  // the toggle counts as nothing
    vt::fingerMotion(s, 1, -1, false, 40, out);    // onto the d-pad: not pressed from a non-direction
    vt::fingerMotion(s, 99, 53, false, 50, out);   // unknown finger
    vt::fingerUp(s, 1, out);                        // holds -1 now, but it was never the touch direction
    EXPECT_EQ(out, (KeyActions{P(53), R(53), P(49), R(49), R(-1)}));
}

// In menu mode touchKeyFor turns -6 into -7; moving from a d-pad arm onto that key releases -2,
// presses -7, clears the touch direction and stores the mapped code -7 on the finger.
TEST(TouchRules, DpadOntoButtonReleasesDirection) {
    DirectionState s;
    KeyActions out;
    vt::fingerDown(s, 1, -2, 0, out);
    vt::fingerMotion(s, 1, -6, true, 10, out);  // menu mode: the left soft key acts as the right one
    EXPECT_EQ(out, (KeyActions{P(-2), R(-2), P(-7)}));
    EXPECT_EQ(s.touchHeldDirection, 0);
    EXPECT_EQ(s.activeFingers[0].keyCode, -7);
}

// When the second finger lifts, the touch direction falls back to the first finger's -1 with no
// press at that moment; the next auto-repeat step emits P(-1), and lifting finger 1 releases it.
TEST(TouchRules, SecondFingerKeepsDirectionAfterFirstLifts) {
    DirectionState s;
    KeyActions out;
    vt::fingerDown(s, 1, -1, 0, out);
    vt::fingerDown(s, 2, -3, 10, out);
    vt::fingerUp(s, 2, out);
    EXPECT_EQ(s.touchHeldDirection, -1);
    vt::autoRepeatDirection(s, 0, 20, out);  // the repeat step presses the direction taken over
    vt::fingerUp(s, 1, out);
    EXPECT_EQ(out, (KeyActions{P(-1), P(-3), P(-1), R(-1)}));
}

// touchKeyFor maps -6 to -7 only when its second argument is true and passes other codes through;
// both -101 and 35 tap 35 at finger down, and the lifts add nothing.
TEST(TouchRules, TapKeysAndHiding) {
    EXPECT_EQ(vt::touchKeyFor(-6, true), -7);
    EXPECT_EQ(vt::touchKeyFor(-6, false), -6);
    EXPECT_EQ(vt::touchKeyFor(53, true), 53);

    DirectionState s;
    KeyActions out;
    vt::fingerDown(s, 1, -101, 0, out);
    vt::fingerDown(s, 2, 35, 0, out);
    vt::fingerUp(s, 1, out);
    vt::fingerUp(s, 2, out);
    EXPECT_EQ(out, (KeyActions{T(35), T(35)}));

    out.clear();
    vt::fingerDown(s, 3, -4, 0, out);
    vt::fingerDown(s, 4, 55, 0, out);
    EXPECT_TRUE(vt::fingerHolds(s, 55));
    // Hiding the overlay emits R(-4) and clears both direction fields; the expectation has no
    // release for 55, yet fingerHolds reports 55 as no longer held.
    vt::overlayHidden(s, true, out);
    EXPECT_EQ(out, (KeyActions{P(-4), P(55), R(-4)}));
    EXPECT_FALSE(vt::fingerHolds(s, 55));
    EXPECT_EQ(s.touchHeldDirection, 0);
    EXPECT_EQ(s.activeDirection, 0);
}

namespace {

// Pad tests share one pad and direction state, and out gathers the actions of every call in a
// test; menu and hashFlag are read only when the context's callbacks run, and flagQueries counts
// the calls to selectShowsHash.
struct PadFixture : ::testing::Test {
    vt::PadState pad;
    DirectionState dir;
    KeyActions out;
    bool menu = false;
    bool hashFlag = false;
    int flagQueries = 0;

    // The lambdas capture this, so changing menu or hashFlag mid-test changes what later presses
    // see; canSend false builds a context that drops game keys.
    vt::PadContext ctx(bool canSend = true, int held = 0) {
        vt::PadContext c;
        c.canSendKeys = canSend;
        c.menuMode = [this] { return menu; };
        c.selectShowsHash = [this] {
            ++flagQueries;
            return hashFlag;
        };
        c.heldDirection = held;
        return c;
    }
    // down and up use time 0 and the default context, and down returns the host action chosen for
    // the button.
    vt::PadHostAction down(int b) { return vt::padButtonDown(pad, dir, b, 0, ctx(), out); }
    void up(int b) { vt::padButtonUp(pad, dir, b, 0, ctx(), out); }
};

}  // namespace

TEST_F(PadFixture, ButtonsPressAndRelease) {
    // Each face, stick and shoulder button must return no host action and emit a press on down and
    // a release on up with its own code.
    for (auto [button, code] : {std::pair{SDL_CONTROLLER_BUTTON_A, 53}, {SDL_CONTROLLER_BUTTON_B, -7},
                                {SDL_CONTROLLER_BUTTON_X, 49}, {SDL_CONTROLLER_BUTTON_Y, 51},
                                {SDL_CONTROLLER_BUTTON_LEFTSTICK, 42}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 55},
                                {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 57}}) {
        out.clear();
        EXPECT_EQ(down(button), vt::PadHostAction::None);
        up(button);
        EXPECT_EQ(out, (KeyActions{P(code), R(code)})) << button;
    }
    out.clear();
    down(SDL_CONTROLLER_BUTTON_DPAD_UP);
    // A second down on the d-pad direction already active emits no second press.
    down(SDL_CONTROLLER_BUTTON_DPAD_UP);  // already active
    up(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(out, (KeyActions{P(-1), R(-1)}));
}

// Select emits nothing when pressed; on release it taps 42, or 35 once hashFlag is true at that
// release.
TEST_F(PadFixture, SelectAloneTapsStarOrHash) {
    down(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_TRUE(out.empty());
    up(SDL_CONTROLLER_BUTTON_BACK);
    hashFlag = true;
    down(SDL_CONTROLLER_BUTTON_BACK);
    up(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(out, (KeyActions{T(42), T(35)}));
}

// With Select held, Start returns NextAspect and right stick returns ToggleBezel; no key reaches
// the game, and flagQueries staying 0 shows the star-or-hash choice is never asked for after a
// combination.
TEST_F(PadFixture, SelectCombinationsSendNothingToTheGame) {
    down(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(down(SDL_CONTROLLER_BUTTON_START), vt::PadHostAction::NextAspect);
    up(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(down(SDL_CONTROLLER_BUTTON_RIGHTSTICK), vt::PadHostAction::ToggleBezel);
    up(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(flagQueries, 0);

    // After Select is released, right stick alone returns ToggleFps and Guide returns NextAspect,
    // again with no key actions.
    EXPECT_EQ(down(SDL_CONTROLLER_BUTTON_RIGHTSTICK), vt::PadHostAction::ToggleFps);
    EXPECT_EQ(down(SDL_CONTROLLER_BUTTON_GUIDE), vt::PadHostAction::NextAspect);
    EXPECT_TRUE(out.empty());
}

// Start presses and releases -6, or -7 while menu is true.
TEST_F(PadFixture, StartIsASoftKeyThatFollowsMenuMode) {
    down(SDL_CONTROLLER_BUTTON_START);
    up(SDL_CONTROLLER_BUTTON_START);
    menu = true;
    down(SDL_CONTROLLER_BUTTON_START);
    up(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(out, (KeyActions{P(-6), R(-6), P(-7), R(-7)}));
}

// With canSendKeys false, button A and d-pad left emit nothing and leave no active direction, the
// trigger emits nothing, yet Guide still returns NextAspect.
TEST_F(PadFixture, NoDisplayableDropsKeysButKeepsHostActions) {
    EXPECT_EQ(vt::padButtonDown(pad, dir, SDL_CONTROLLER_BUTTON_A, 0, ctx(false), out), vt::PadHostAction::None);
    EXPECT_EQ(vt::padButtonDown(pad, dir, SDL_CONTROLLER_BUTTON_GUIDE, 0, ctx(false), out),
              vt::PadHostAction::NextAspect);
    vt::padButtonDown(pad, dir, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, ctx(false), out);
    vt::padTrigger(pad, false, 30000, false, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(dir.activeDirection, 0);
}

// 16000 does not count as pulled while 16000 < value does; with the second argument true, crossing
// taps 35 once and staying pulled or letting go adds nothing; with it false, 16001 presses 48,
// 30000 adds nothing and 100 releases it.
TEST_F(PadFixture, Triggers) {
    vt::padTrigger(pad, true, 16000, true, out);  // not beyond the threshold
    vt::padTrigger(pad, true, 20000, true, out);
    vt::padTrigger(pad, true, 32767, true, out);  // still held: nothing more
    vt::padTrigger(pad, true, 0, true, out);      // letting go sends nothing
    vt::padTrigger(pad, false, 16001, true, out);
    vt::padTrigger(pad, false, 30000, true, out);
    vt::padTrigger(pad, false, 100, true, out);
    EXPECT_EQ(out, (KeyActions{T(35), P(48), R(48)}));
}
