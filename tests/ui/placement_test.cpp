// Where the window's frame goes on screens of every size.
#include <gtest/gtest.h>

#include "app/placement.h"

#include "window_fixture.h"

namespace {

struct Case {
  const char* what;
  QRect available;
  QSize frame;
  QPoint corner;
};

// 1135 x 543 is the window's frame under a thin-bordered window manager.
const Case kCases[] = {
    {"larger screen, odd leftover", {0, 0, 1920, 1080}, {1135, 543}, {392, 268}},
    {"exactly the frame", {0, 0, 1135, 543}, {1135, 543}, {0, 0}},
    {"one pixel to spare", {0, 0, 1136, 544}, {1135, 543}, {0, 0}},
    {"narrower", {0, 0, 1024, 768}, {1135, 543}, {0, 112}},
    {"lower", {0, 0, 1920, 480}, {1135, 543}, {392, 0}},
    {"smaller both ways", {0, 0, 1024, 480}, {1135, 543}, {0, 0}},
    {"panel at the top", {0, 32, 1920, 1048}, {1135, 543}, {392, 284}},
    {"panel at the left", {48, 0, 1872, 1080}, {1135, 543}, {416, 268}},
    {"panels and too small", {60, 40, 964, 440}, {1135, 543}, {60, 40}},
    {"screen left of the primary", {-1280, 0, 1280, 1024}, {1135, 543}, {-1208, 240}},
    {"screen above, too small", {0, -600, 800, 600}, {1135, 543}, {0, -572}},
    {"odd sizes", {0, 0, 1367, 769}, {1136, 544}, {115, 112}},
};

}  // namespace

TEST(FramePosition, CentresTheFrameAndKeepsItsCornerOnScreen) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const QPoint p = framePosition(c.available, c.frame);
    EXPECT_EQ(p, c.corner);
    // The title bar's corner is always reachable.
    EXPECT_TRUE(c.available.contains(p));
  }
}

TEST_F(WindowTest, WholeFrameIsPlacedByTheRule) {
  const QRect available = view->screen()->availableGeometry();
  const QRect frame = view->frameGeometry();
  EXPECT_EQ(frame.topLeft(), framePosition(available, frame.size()));
  // Once shown, it goes back to the same place.
  view->move(frame.topLeft() + QPoint(-70, 90));
  view->showCentred();
  QApplication::processEvents();
  EXPECT_EQ(view->frameGeometry(), frame);
}
