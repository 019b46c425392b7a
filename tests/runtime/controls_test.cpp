/*
 * Drives buttons, cells, labels and lines directly, without a window, and checks what each reports
 * back. The controls of a test are built on one form, which runs on a hand-driven clock and a
 * feedable generator, so nothing waits on real time. Click handlers write into local variables,
 * and the test compares these once click() has returned.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "runtime/clock.h"
#include "runtime/controls.h"
#include "runtime/random.h"

namespace {

// The form is built from the clock and the generator, so both must stay declared above it.
struct Controls : ::testing::Test {
  rt::ManualClock clock;
  rt::FedRandom rnd;
  rt::Form form{clock, rnd, "Form1", "Form1", 1000, 1000, 0};
};

TEST_F(Controls, AButtonClicksOnlyWhileShownAndEnabled) {
  const struct {
    bool visible, enabled, clicks;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
  for (const auto& c : cases) {
    rt::Button b(form, "Cmd", {0, 0, 100, 100, "&Go", 0, 0, c.visible});
    b.Enabled = c.enabled;
    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    b.click();
    EXPECT_EQ(clicks, c.clicks ? 1 : 0) << "visible " << c.visible << ", enabled " << c.enabled;
  }
}

TEST_F(Controls, ACellClicksOnlyWhileShownAndEnabledAndGivesItsIndex) {
  // The 3 is a count, so the indexes run from 0 to 2; the builder appends one cell for each index
  // it is given.
  rt::ControlArray<rt::Image> cells(
      3, [this](auto& items, int c) { items.emplace_back(form, "Img", c, 0, 0, 825, 825); });
  std::vector<int> got;
  for (auto& cell : cells) cell.onClick = [&](rt::Int16 index) { got.push_back(index); };
  cells(0).click();  // a cell starts hidden and disabled
  cells(1).Visible = true;
  cells(1).click();
  cells(2).Visible = true;
  cells(2).Enabled = true;
  cells(2).click();
  EXPECT_EQ(got, std::vector<int>{2});
}

TEST_F(Controls, AccessKeyIsTheLetterAfterTheAmpersand) {
  const struct {
    const char* caption;
    char key;
  } cases[] = {{"&Start", 'S'},
               {"&New game", 'N'},
               {"Level completed. &Continue to next level.", 'C'},
               {"&quit", 'Q'},
               {"Fish && &Chips", 'C'},
               {"None", 0},
               {"Trailing&", 0}};
  // A key of 0 means the caption has none. A doubled ampersand is passed over, so "Fish && &Chips"
  // gives C, and a lower-case letter comes back as upper case.
  for (const auto& c : cases) {
    rt::Button b(form, "Cmd", {0, 0, 10, 10, c.caption, 0, 0, true});
    EXPECT_EQ(b.accessKey(), c.key) << c.caption;
  }
}

TEST_F(Controls, ControlArrayChecksItsBounds) {
  rt::ControlArray<rt::Line> lines(4, [this](auto& items, int j) {
    items.emplace_back(form, "Line", j, rt::Line::Def{0, 1, 0, 0, 0, 0});
  });
  EXPECT_EQ(lines(3.0).index(), 3);
  EXPECT_THROW(lines(4), std::out_of_range);
  EXPECT_THROW(lines(-1), std::out_of_range);
  EXPECT_THROW(lines(1.5), std::out_of_range);
}

TEST_F(Controls, StoringTheSameValueIsNoChange) {
  rt::Label l(form, "Lbl", {0, 0, 10, 10, " 0", 0, {}, rt::Align::Left, false});
  // Read after the label is built, so that only the later writes can move it.
  const auto before = form.revision();
  l.Caption = " 0";
  l.Visible = false;
  EXPECT_EQ(form.revision(), before);
  l.Caption = " 1";
  EXPECT_GT(form.revision(), before);
  EXPECT_EQ(l.Caption.get(), " 1");
}

}  // namespace
