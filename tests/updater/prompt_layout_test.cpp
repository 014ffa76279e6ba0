// Update prompt geometry at common output sizes, and its key and click rules.
#include <gtest/gtest.h>

#include "PromptLayout.h"
#include "UpdateTexts.h"
#include "UpdaterTypes.h"

using namespace vt;
using namespace vt::updater;

namespace {

// Shared edges count as inside, so a rectangle that exactly fills its container passes.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.bottom() <= outer.bottom();
}

// The comparisons are strict, so two rectangles that only touch along an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.bottom() && b.y < a.bottom();
}

}  // namespace

TEST(PromptLayout, DialogWidthAndMetrics) {
    struct Case {
        int w, h, width;
    } cases[] = {{1280, 720, 620}, {800, 600, 540}, {1024, 768, 661}, {720, 1280, 662}, {640, 480, 540}};
    // Among the listed sizes, 800x600 and 640x480 both give a dialog 540 wide.
    for (const Case& c : cases) {
        PromptLayout l = layoutPrompt(UpdateAvailable, c.w, c.h, 200);
        EXPECT_EQ(l.dialog.w, c.width) << c.w << "x" << c.h;
    }
    EXPECT_EQ(promptMetrics(800, 600).button, 42);  // fixed metrics below s = 0.85
    EXPECT_EQ(promptMetrics(1280, 720).button, 50);
}

// Every state at the three reference sizes: the dialog is centred on the
// output, and everything it draws stays inside it without overlapping.
TEST(PromptLayout, ContentsFitAtReferenceSizes) {
    const int sizes[][2] = {{1280, 720}, {1024, 768}, {720, 1280}};
    // States 5 and 7 are passed as raw ints. The checks below go through promptDrawState, so each
    // of them is judged by the state it draws as.
    const int states[] = {UpdateAvailable, Downloading, Installed, CheckFailed, DownloadFailed, UpToDate, 5, 7};
    for (auto& sz : sizes) {
        const Rect out{0, 0, sz[0], sz[1]};
        for (int st : states) {
            SCOPED_TRACE(testing::Message() << sz[0] << "x" << sz[1] << " state " << st);
            PromptLayout l = layoutPrompt(st, sz[0], sz[1], 230);
            ASSERT_TRUE(inside(l.dialog, out));
            // The dialog is centred to within one pixel, which allows for an odd number of spare
            // pixels.
            EXPECT_LE(std::abs((out.w - l.dialog.w) - 2 * l.dialog.x), 1);
            EXPECT_LE(std::abs((out.h - l.dialog.h) - 2 * l.dialog.y), 1);
            // An empty rectangle stands for a control that is not drawn, so it is not checked
            // against the dialog.
            for (const Rect* r : {&l.closeBox, &l.confirm, &l.cancel, &l.versionBox, &l.warningBox, &l.progressBar}) {
                if (!r->empty()) {
                    EXPECT_TRUE(inside(*r, l.dialog));
                }
            }
            if (!l.closeBox.empty()) {
                EXPECT_TRUE(inside(l.closeBox, l.header));
            }
            int drawn = promptDrawState(st);
            // These three lines fix which controls exist in each drawn state. The close box is
            // missing only while downloading, confirm appears only for an offer or an install, and
            // cancel appears only for an offer or a failure.
            EXPECT_EQ(l.closeBox.empty(), drawn == Downloading);
            EXPECT_EQ(l.confirm.empty(), drawn != UpdateAvailable && drawn != Installed);
            EXPECT_EQ(l.cancel.empty(), drawn != UpdateAvailable && drawn != CheckFailed && drawn != DownloadFailed);
            if (drawn == UpdateAvailable) {
                EXPECT_FALSE(overlap(l.confirm, l.cancel));
                // The drawn parts run from top to bottom in this order: the version box, the
                // warning box and its two text lines, then the buttons.
                EXPECT_GE(l.confirm.y, l.warningBox.bottom());
                EXPECT_GE(l.warningBox.y, l.versionBox.bottom());
                EXPECT_GE(l.warnHeadY, l.warningBox.y);
                EXPECT_LE(l.warnLine2Y + l.m.text, l.warningBox.bottom());
            }
            if (drawn == Downloading) {
                EXPECT_LE(l.waitTextY + l.m.small, l.dialog.bottom());
            }
            if (drawn == Installed) {
                EXPECT_GE(l.confirm.y, l.line2Y + l.m.text);
            }
        }
    }
}

TEST(PromptLayout, LabelShrinksOnlyWhenTooWide) {
    PromptLayout l = layoutPrompt(UpdateAvailable, 1280, 720, 200);
    EXPECT_EQ(buttonLabelSize(l, 200, 100), l.m.label);
    EXPECT_EQ(buttonLabelSize(l, 200, 250), l.m.label * 184 / 250);  // room: 200 - 16
    // Even when the text is 5000 wide, the label size does not drop below 12.
    EXPECT_EQ(buttonLabelSize(l, 100, 5000), 12);
}

TEST(PromptLayout, KeysAndClicks) {
    for (int k : {-7, 7, 8, 27, 55}) EXPECT_EQ(promptKeyAction(k), PromptAction::Dismiss) << k;
    for (int k : {5, 13, 32, 53}) EXPECT_EQ(promptKeyAction(k), PromptAction::Confirm) << k;
    for (int k : {0, -1, 50, 54}) EXPECT_EQ(promptKeyAction(k), PromptAction::None) << k;

    PromptLayout offer = layoutPrompt(UpdateAvailable, 1280, 720, 200);
    // A click 6 pixels left of the confirm button still confirms, so the clickable area reaches
    // slightly past the drawn rectangle. The close box reaches at least 20 pixels past its drawn
    // edge in the same way.
    EXPECT_EQ(promptClickAction(offer, UpdateAvailable, offer.confirm.x - 6, offer.confirm.y), PromptAction::Confirm);
    EXPECT_EQ(promptClickAction(offer, UpdateAvailable, offer.cancel.x + 5, offer.cancel.y + 5),
              PromptAction::Dismiss);
    EXPECT_EQ(promptClickAction(offer, UpdateAvailable, offer.closeBox.x - 20, offer.closeBox.y),
              PromptAction::Dismiss);
    // Outside the dialog: dismisses an offer, does nothing during a download
    // or after a failed download; inside on nothing: nothing.
    EXPECT_EQ(promptClickAction(offer, UpdateAvailable, 5, 5), PromptAction::Dismiss);
    PromptLayout busy = layoutPrompt(Downloading, 1280, 720, 0);
    EXPECT_EQ(promptClickAction(busy, Downloading, 5, 5), PromptAction::None);
    PromptLayout failed = layoutPrompt(DownloadFailed, 1280, 720, 0);
    EXPECT_EQ(promptClickAction(failed, DownloadFailed, 5, 5), PromptAction::None);
    // A click on the warning box inside the dialog does nothing.
    EXPECT_EQ(promptClickAction(offer, UpdateAvailable, offer.dialog.x + 30, offer.warningBox.y + 5),
              PromptAction::None);
}

TEST(PromptLayout, ProgressText) {
    // Sizes are shown in units of 1048576 bytes with one decimal, so 1572864 bytes appear as 1.5
    // MB.
    EXPECT_EQ(progressText(0, 5 * 1048576, 0.0f), "0.0 MB / 5.0 MB (0%)");
    EXPECT_EQ(progressText(1572864, 3145728, 0.5f), "1.5 MB / 3.0 MB (50%)");
    // The percentage comes from the fraction argument, not from the byte counts, and is capped at
    // 100, so 1.7 shows as 100%. Ten bytes still round to 0.0 MB.
    EXPECT_EQ(progressText(10, 10, 1.7f), "0.0 MB / 0.0 MB (100%)");
}

TEST(UpdateTexts, EveryTextInEveryLanguage) {
    for (int id = 0; id < static_cast<int>(UpdateStr::Count); ++id) {
        // Columns 0 to 3 must all be filled for every text up to Count.
        for (int col = 0; col < 4; ++col) EXPECT_STRNE(updateText(UpdateStr(id), col), "") << id << "/" << col;
    }
    EXPECT_STREQ(updateText(UpdateStr::UpdateButton, 2), "AGGIORNA");
    EXPECT_STREQ(updateText(UpdateStr::UpdateButton, 9), "ATUALIZAR");  // unknown column: Portuguese
}
