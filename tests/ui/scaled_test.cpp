// The window on a screen of two device pixels to each of its own: the
// buttons' bevel grows with it, each ring two device pixels wide.
#include "window_fixture.h"

namespace {

// Read when the application starts, in ui_main.cpp.
const bool kTwiceTheScale = qputenv("QT_SCALE_FACTOR", "2");

struct Look {
  const char* name;
  bool held;
  QRgb outerTopLeft, innerTopLeft, innerBottomRight, outerBottomRight;
};

const Look kLooks[] = {{"raised", false, 0xFFFFFF, 0xDFDFDF, 0x808080, 0x000000},
                       {"held", true, 0x000000, 0x808080, 0xDFDFDF, 0xFFFFFF}};

}  // namespace

TEST_F(WindowTest, AtTwiceTheScaleEachRingOfTheBevelIsTwoDevicePixelsWide) {
  ASSERT_TRUE(kTwiceTheScale);
  ASSERT_EQ(view->devicePixelRatio(), 2);
  QPushButton* b = button("Cmdstart");
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    if (look.held) QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    const QImage img = view->grab(b->geometry()).toImage();
    ASSERT_EQ(img.size(), b->size() * 2);
    // Device pixels in from each edge, clear of the caption and the focus.
    const QRgb in[] = {look.outerTopLeft, look.outerTopLeft, look.innerTopLeft, look.innerTopLeft, 0xFFFF00};
    const QRgb out[] = {look.outerBottomRight, look.outerBottomRight, look.innerBottomRight, look.innerBottomRight,
                        0xFFFF00};
    const int w = img.width(), h = img.height(), x = 10, y = h / 2;
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(img.pixel(x, k) & 0xFFFFFF, in[k]) << "top, " << k;
      EXPECT_EQ(img.pixel(k, y) & 0xFFFFFF, in[k]) << "left, " << k;
      EXPECT_EQ(img.pixel(x, h - 1 - k) & 0xFFFFFF, out[k]) << "bottom, " << k;
      EXPECT_EQ(img.pixel(w - 1 - k, y) & 0xFFFFFF, out[k]) << "right, " << k;
    }
  }
}
