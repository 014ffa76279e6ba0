// Geometry of the cloud dialog as a pure function of the output size and the
// controller state: the same rectangles are drawn and hit-tested.
#pragma once

namespace vt {

// Controller states; the numbers are the controller's state values.
enum class CloudState : int {
    Disconnected = 0,
    RequestingCode = 1,
    AwaitingAuthorization = 2,
    Connected = 3,
    Uploading = 5,
    Restoring = 6,
    ConfirmRestore = 7,
    Done = 8,
    Failed = 9,
};

struct ModalRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    int bottom() const { return y + h; }
    int right() const { return x + w; }
    // Inside the rectangle grown by `margin` on every side; never for an
    // empty rectangle.
    bool hit(int px, int py, int margin) const {
        return !empty() && px >= x - margin && px <= x + w + margin && py >= y - margin && py <= y + h + margin;
    }
};

// Sizes derived from the output: font sizes, padding, gaps.
struct ModalMetrics {
    float s = 1;
    int pad = 0, statusFont = 0, gap = 0, titleFont = 0, header = 0, textFont = 0, largeFont = 0, smallFont = 0,
        hintFont = 0;
    int width = 0, buttonH = 0, inner = 0, boxH = 0;
    int px(float v) const { return int(v * s); }  // int(v * s)
};

// Which of the four dialog views a state shows.
enum class ModalView { Intro, Device, Confirm, Connected };
ModalView viewOf(CloudState state);

struct ModalLayout {
    ModalMetrics m;
    ModalView view = ModalView::Intro;
    bool portrait = false;
    ModalRect dialog, header, closeBox;
    int contentY = 0;
    // Buttons drawn in this view; the others stay empty (no hit target).
    // Intro: action1 = connect; Confirm: action1 = confirm; Connected:
    // action1 = upload, action2 = restore, action3 = unlink. `cancel` is the
    // close or cancel button of every view.
    ModalRect action1, action2, action3, cancel;
    // Information boxes (cloud only in the connected view).
    ModalRect cloudBox, localBox;
    // Text baselines (top edges) of the view's lines, by view:
    // Intro: lines[0..1] intro texts, lines[2] status line.
    // Device: lines[0] step 1, lines[1] address, lines[2] step 2, lines[3] waiting.
    // Confirm: lines[0] heading, lines[1..3] warning lines.
    // Connected: lines[0] connected line, lines[1] status line.
    int lines[4] = {0, 0, 0, 0};
    ModalRect codeBox, warningBox;
    // The lowest text line of the view (status line, waiting line or last
    // warning line), as the band it occupies; empty when not shown.
    ModalRect statusLine;
    int codeFont = 0;
};

// `statusShown`: the connected view has a status line (an id or a text).
ModalLayout layoutModal(int outW, int outH, CloudState state, bool statusShown);

}  // namespace vt
