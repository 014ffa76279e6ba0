// The cloud dialog's geometry at the three reference outputs: sizes, every
// drawn button inside the dialog, nothing overlapping, and only the buttons
// of the current view as click targets.
#include <gtest/gtest.h>

#include <vector>

#include "ModalLayout.h"

namespace vt {
namespace {

// True when `in` lies wholly within `out`; shared edges still count as inside.
bool inside(const ModalRect& in, const ModalRect& out) {
    return in.x >= out.x && in.y >= out.y && in.right() <= out.right() && in.bottom() <= out.bottom();
}

// Strict comparisons, so rectangles that only touch at an edge do not overlap.
bool overlap(const ModalRect& a, const ModalRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The nine states every geometry test walks through.
const CloudState kStates[] = {CloudState::Disconnected, CloudState::RequestingCode,
                              CloudState::AwaitingAuthorization, CloudState::Connected, CloudState::Uploading,
                              CloudState::Restoring, CloudState::ConfirmRestore, CloudState::Done,
                              CloudState::Failed};

TEST(ModalLayoutTest, DialogSizeAtReferenceOutputs) {
    // Expected dialog width per output and whether the three action buttons wrap onto two rows;
    // only the portrait 720x1280 case wraps.
    struct Case {
        int w, h, width;
        bool twoRows;
    } cases[] = {{1280, 720, 896, false}, {1024, 768, 883, false}, {720, 1280, 669, true}};
    for (const Case& c : cases) {
        ModalLayout l = layoutModal(c.w, c.h, CloudState::Connected, true);
        EXPECT_EQ(l.dialog.w, c.width) << c.w;
        // The height may not exceed 95 percent of the output, e.g. int(0.95 * 720) = 684.
        EXPECT_LE(l.dialog.h, int(0.95f * float(c.h))) << c.w;
        // Centred horizontally with integer division: (1280 - 896) / 2 = 192, (720 - 669) / 2 =
        // 25.
        EXPECT_EQ(l.dialog.x, (c.w - c.width) / 2);
        // One row means action1 and action3 share a y.
        EXPECT_EQ(l.action1.y == l.action3.y, !c.twoRows) << c.w;
    }
    EXPECT_FLOAT_EQ(layoutModal(1280, 720, CloudState::Connected, false).m.s, 1.0f);
    // Outputs below the reference sizes get scale 0.85, the reference 1280x720 gets 1.0.
    EXPECT_FLOAT_EQ(layoutModal(640, 480, CloudState::Connected, false).m.s, 0.85f);  // small outputs
}

TEST(ModalLayoutTest, ButtonsAndBoxesInsideWithoutOverlap) {
    for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {720, 1280}}) {
        for (CloudState st : kStates) {
            for (bool status : {false, true}) {
                ModalLayout l = layoutModal(w, h, st, status);
                SCOPED_TRACE(::testing::Message() << w << "x" << h << " state " << int(st) << " status " << status);
                std::vector<ModalRect> drawn;
                // Empty rectangles are skipped, so the indices in failure messages count positions
                // in `drawn`, not in this list.
                for (const ModalRect& r : {l.action1, l.action2, l.action3, l.cancel, l.cloudBox, l.localBox,
                                           l.codeBox, l.statusLine, l.closeBox})
                    if (!r.empty()) drawn.push_back(r);
                // Each pair is checked once: j always starts after i.
                for (size_t i = 0; i < drawn.size(); i++) {
                    EXPECT_TRUE(inside(drawn[i], l.dialog)) << i;
                    for (size_t j = i + 1; j < drawn.size(); j++)
                        EXPECT_FALSE(overlap(drawn[i], drawn[j])) << i << "," << j;
                }
                // The warning text stays in its box; content starts below the header band.
                if (!l.warningBox.empty()) {
                    EXPECT_TRUE(inside(l.statusLine, l.warningBox));
                }
                // Every collected rectangle except the last one must start at or below the header
                // band's bottom.
                for (size_t i = 0; i + 1 < drawn.size(); i++) EXPECT_GE(drawn[i].y, l.header.bottom()) << i;
            }
        }
    }
}

TEST(ModalLayoutTest, OnlyTheViewsButtonsAreTargets) {
    struct Case {
        CloudState state;
        bool a1, a2, a3;
    } cases[] = {
        {CloudState::Disconnected, true, false, false}, {CloudState::Failed, true, false, false},
        {CloudState::AwaitingAuthorization, false, false, false}, {CloudState::ConfirmRestore, true, false, false},
        {CloudState::Connected, true, true, true},      {CloudState::Uploading, true, true, true},
    };
    for (const Case& c : cases) {
        ModalLayout l = layoutModal(1280, 720, c.state, false);
        // A non-empty rectangle is a click target; the cancel button is one in every listed state.
        EXPECT_EQ(!l.action1.empty(), c.a1) << int(c.state);
        EXPECT_EQ(!l.action2.empty(), c.a2) << int(c.state);
        EXPECT_EQ(!l.action3.empty(), c.a3) << int(c.state);
        EXPECT_FALSE(l.cancel.empty());
    }
}

TEST(ModalLayoutTest, HitMarginsAndEmptyRectangles) {
    ModalRect r{100, 100, 50, 20};
    // The margin widens the rectangle inclusively: 100 - 6 = 94 hits, 93 misses; on the far side
    // 150 + 6 = 156 hits, 157 misses.
    EXPECT_TRUE(r.hit(94, 94, 6));
    EXPECT_FALSE(r.hit(93, 100, 6));
    EXPECT_TRUE(r.hit(156, 126, 6));
    EXPECT_FALSE(r.hit(157, 110, 6));
    // A zero-width rectangle is never hit, whatever the margin.
    EXPECT_FALSE((ModalRect{100, 100, 0, 20}).hit(100, 100, 20));
}

}  // namespace
}  // namespace vt
