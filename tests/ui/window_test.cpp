// The window at launch and its keyboard, as the player sees them.
#include <QApplication>
#include <QBuffer>
#include <QImageReader>

#include "app/icon.h"
#include "assets.h"

#include "window_fixture.h"

namespace {

// One row of the design table. Only label rows may leave caption null, because the button branch
// compares it without a check.
struct Expected {
  const char* name;
  QRect rect;
  bool shown;
  QRgb colour;  // text colour of a label, face of a button
  const char* caption;
};

// Pixel places of the window's design (twips / 15).
const Expected kControls[] = {
    {"Cmdstart", {344, 440, 449, 25}, true, 0xFFFF00, "&Start"},
    {"Cmdnew", {344, 440, 449, 25}, false, 0x00FFFF, "&New game"},
    {"Cmdcont", {344, 440, 449, 25}, false, 0x00FF00, "Level completed. &Continue to next level."},
    {"Cmdok", {824, 416, 81, 25}, false, 0xFF8000, "&Next level"},
    {"Cmdquit", {8, 496, 41, 17}, false, 0xFF00FF, "&Quit"},
    {"Lblots", {240, -16, 617, 73}, true, 0xFFFF00, "ZUNDREL"},
    {"Lblwritten", {872, 32, 249, 33}, true, 0x00FF00, nullptr},
    {"Lblcopy", {976, 0, 153, 33}, true, 0x00FF00, nullptr},
    {"Lblinfo", {328, 416, 481, 17}, true, 0xFFFFFF,
     "Find out what is the hidden object. Click same kind of object, than hidden object before time ends."},
    {"Lblready", {344, 224, 449, 33}, false, 0xC0C0C0, "Get ready! 3"},
    {"Lblalp", {344, 312, 449, 25}, false, 0xFFFF00, "All levels passed! Congratulations!"},
    {"Lbltu", {344, 472, 449, 25}, false, 0xFF0000, "Time's up!"},
    {"Lblscore1", {80, 416, 65, 25}, false, 0xFF0000, "Score :"},
    {"Lblscore2", {152, 416, 57, 25}, false, 0xFF0000, " 0"},
    {"Lblhigh1", {56, 448, 89, 25}, false, 0xFF8000, "Hi-Score :"},
    {"Lblhigh2", {152, 448, 57, 25}, false, 0xFF8000, " 0"},
    {"Lbltime1", {88, 480, 57, 25}, false, 0xC0C0C0, "Time :"},
    {"Lbltime2", {152, 480, 57, 25}, false, 0xC0C0C0, " 20"},
    {"Lbllevel1", {912, 416, 57, 25}, false, 0xFFFFC0, "Level"},
    {"Lbllevel2", {976, 416, 41, 25}, false, 0xFFFFC0, " 1"},
    {"Lbldif1", {824, 448, 33, 25}, false, 0xFFFFC0, " 3"},
    {"Lbldif2", {864, 448, 257, 25}, false, 0xFFFFC0, "different kind of objects"},
    {"Lblcount1", {824, 480, 33, 25}, false, 0xFFFFC0, " 3"},
    {"Lblcount2", {864, 480, 257, 25}, false, 0xFFFFC0, "units every different objects"},
};

// Drops the alpha byte, which QColor::rgb() sets to 0xFF, so that a colour can be compared with
// the table's plain 0xRRGGBB values.
QRgb rgb(QColor c) { return c.rgb() & 0xFFFFFF; }

}  // namespace

TEST_F(WindowTest, ControlsStandWhereTheDesignPutsThem) {
  EXPECT_EQ(view->windowTitle(), "Zundrel");
  EXPECT_EQ(view->size(), QSize(1133, 522));
  EXPECT_EQ(view->minimumSize(), view->maximumSize());  // the window does not resize
  for (const Expected& e : kControls) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(shown(e.name), e.shown);
    // A null from button() marks the name as a label, which has no widget of its own and is
    // checked through what the form view draws.
    if (auto* b = static_cast<ButtonView*>(button(e.name))) {
      EXPECT_EQ(b->geometry(), e.rect);
      EXPECT_EQ(rgb(b->face()), e.colour);
      EXPECT_EQ(b->text().toStdString(), e.caption);
    } else {
      const FormView::Drawn& l = drawn(e.name);
      EXPECT_EQ(l.rect, e.rect);
      EXPECT_EQ(rgb(l.fore), e.colour);
      EXPECT_EQ(rgb(l.back), 0x000000u);
      if (e.caption) {
        EXPECT_EQ(l.text.toStdString(), e.caption);
      }
      EXPECT_FALSE(l.text.isEmpty());
    }
  }
  for (int c = 0; c < 120; ++c) {
    SCOPED_TRACE(c);
    // Twenty columns by six rows at a pitch of 56, so one black pixel separates neighbouring
    // 55-pixel cells. Cell 119 is column 19, row 5, and starts at (1072, 352).
    EXPECT_EQ(rect(cell(c)), QRect(8 + 56 * (c % 20), 72 + 56 * (c / 20), 55, 55));
    EXPECT_TRUE(shown(cell(c)));
    EXPECT_FALSE(enabled(cell(c)));
  }
  for (const char* line : {"Line1", "Line2", "Line3(0)", "Line3(1)", "Line3(2)", "Line3(3)"})
    EXPECT_FALSE(shown(line)) << line;
}

TEST_F(WindowTest, LaunchGrabShowsTheMosaicUnscaledOnBlack) {
  const QImage img = grab();
  keep(img, "title");
  ASSERT_EQ(img.size(), QSize(1133, 522));
  // Two of these points lie in the gaps between cells: column 0 covers x 8 to 62, so x 63 is gap,
  // and row 0 covers y 72 to 126, so y 127 is gap. The others are in the margins and below the
  // grid.
  for (const QPoint p : {QPoint(2, 2), QPoint(1130, 70), QPoint(63, 100), QPoint(30, 127), QPoint(1125, 510)})
    EXPECT_EQ(img.pixel(p) & 0xFFFFFF, 0x000000u) << p.x() << "," << p.y();
  for (int c = 0; c < 120; ++c) {
    const rt::Bitmap* pic = form->Img1(c).Picture;
    ASSERT_NE(pic, nullptr);
    const int x0 = 8 + 56 * (c % 20), y0 = 72 + 56 * (c / 20);
    // Mismatches are counted per cell, so a shifted picture gives one failure and not up to 3,025.
    int wrong = 0;
    for (int y = 0; y < 55; ++y)
      for (int x = 0; x < 55; ++x) wrong += (img.pixel(x0 + x, y0 + y) & 0xFFFFFF) != pic->pixel(x, y);
    EXPECT_EQ(wrong, 0) << "cell " << c;
  }
  // The point is 6 pixels in from the button's left edge and 12 down from its top. The bounds ask
  // for a yellow and leave room for the style's shading.
  const QColor face = img.pixelColor(350, 452);  // the Start button, left of its caption
  EXPECT_GT(face.red(), 200);
  EXPECT_GT(face.green(), 200);
  EXPECT_LT(face.blue(), 120);
}

// Loads two forms, each with its own fresh clock and random source, and compares their mosaics
// cell by cell. A launch that drew on shared or outside state would make them differ.
TEST_F(WindowTest, LaunchMosaicIsTheSameEveryTime) {
  rt::ManualClock otherClock;
  rt::Rng otherRandom;
  Frmzd other(otherClock, otherRandom);
  other.load();
  rt::ManualClock thirdClock;
  rt::Rng thirdRandom;
  Frmzd third(thirdClock, thirdRandom);
  third.load();
  for (int c = 0; c < 120; ++c) {
    // Turns a cell's picture into its index in the same form's Pic2, or -1 if it is not there. The
    // two forms are then compared by index and not by pointer.
    const auto bank = [](Frmzd& f, int cell) {
      for (int n = 0; n < 57; ++n)
        if (f.Img1(cell).Picture.get() == f.Pic2(n).Picture.get()) return n;
      return -1;
    };
    EXPECT_EQ(bank(other, c), bank(third, c));
  }
}

// Tries the first and the last cell. An unchanged revision() is the evidence that the form took no
// notice, beyond Start still being shown.
TEST_F(WindowTest, ClickOnTheMosaicDoesNothing) {
  const auto before = form->revision();
  click(cell(0));
  click(cell(119));
  EXPECT_EQ(form->revision(), before);
  EXPECT_TRUE(shown(button("Cmdstart")));
}

TEST_F(WindowTest, AltSStartsTheGame) {
  alt('S');
  EXPECT_FALSE(shown(button("Cmdstart")));
  EXPECT_TRUE(shown(button("Cmdok")));
  EXPECT_EQ(form->level, 1);
}

// Every row needs Start on show before its key is pressed. A row that presses the button leaves
// the game in play, so the next row first walks back to the launch state. Control+Return stands
// last and must leave Start where it is.
TEST_F(WindowTest, SpaceAndReturnPressTheFocusedButton) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool presses;
  } keys[] = {
      {Qt::Key_Space, Qt::NoModifier, true},
      {Qt::Key_Return, Qt::NoModifier, true},
      {Qt::Key_Enter, Qt::KeypadModifier, true},  // the keypad's Enter
      {Qt::Key_Return, Qt::ControlModifier, false},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    // The way back: Next level starts the countdown, four seconds let it run out, Quit brings up
    // New game, and New game brings back Start. The order matters, since both Alt+N presses depend
    // on which button is shown at that moment.
    if (!shown(button("Cmdstart"))) {
      click(button("Cmdquit"));  // not shown yet: ignored
      alt('N');                  // Next level
      clock.advance(4000);
      alt('Q');
      alt('N');  // New game
    }
    ASSERT_TRUE(shown(button("Cmdstart")));
    // Space and Return act on the focused button, so focus is set explicitly and does not depend
    // on what the walk back left focused.
    button("Cmdstart")->setFocus();
    press(k.key, k.mods);
    EXPECT_EQ(shown(button("Cmdstart")), !k.presses);
    EXPECT_EQ(shown(button("Cmdok")), k.presses);
  }
}

// Next level and New game share the mnemonic N. That works only while at most one of them is
// shown, so the test checks that each is hidden after its press.
TEST_F(WindowTest, AltNPressesWhicheverOfNextLevelAndNewGameShows) {
  alt('S');
  alt('N');  // Next level
  EXPECT_TRUE(shown(label("Lblready")));
  EXPECT_FALSE(shown(button("Cmdok")));
  // Takes the clock past the get-ready countdown, so that Alt+Q then ends the game and shows New
  // game.
  clock.advance(4000);
  alt('Q');
  ASSERT_TRUE(shown(button("Cmdnew")));
  alt('N');  // New game
  EXPECT_FALSE(shown(button("Cmdnew")));
  EXPECT_TRUE(shown(button("Cmdstart")));
  EXPECT_TRUE(shown(cell(119)));
}

TEST_F(WindowTest, TabVisitsOnlyShownButtonsInOrder) {
  alt('S');
  alt('N');
  clock.advance(4000);
  // Finding the hidden object completes the level, which puts Continue on show beside Quit.
  click(cell(winningCell()));
  // Quit and Continue are shown: Tab goes between those two alone.
  button("Cmdquit")->setFocus();
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button("Cmdcont"));
  // The second Tab must wrap round to Quit, which shows that no hidden button sits in the cycle.
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button("Cmdquit"));
  // Labels and cells never take the focus: the window draws them, and its
  // only widgets are the five buttons.
  EXPECT_EQ(view->focusPolicy(), Qt::NoFocus);
  // Direct children only, so widgets nested inside a button would not count. The five match the
  // five Cmd rows of kControls.
  const auto children = view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  EXPECT_EQ(children.size(), 5);
  for (QWidget* w : children) EXPECT_NE(qobject_cast<QPushButton*>(w), nullptr);
}

TEST_F(WindowTest, BankHoldsTheFiftySevenPicturesAndTheIcon) {
  ASSERT_EQ(form->Pic2.size(), 57);
  for (int a = 0; a < 57; ++a) {
    const rt::Bitmap* pa = form->Pic2(a).Picture;
    ASSERT_NE(pa, nullptr);
    EXPECT_EQ(pa->width(), 55);
    EXPECT_EQ(pa->height(), 55);
    // Starting at a + 1 compares each pair once, 1,596 in all. Two equal pictures would make two
    // kinds of object impossible to tell apart.
    for (int b = a + 1; b < 57; ++b) EXPECT_FALSE(*pa == *form->Pic2(b).Picture.get()) << a << " " << b;
  }
  // The marker is the plain silver tile: its middle row is all #C0C0C0 but for its mark.
  const rt::Bitmap& marker = *form->Pic2(56).Picture.get();
  EXPECT_EQ(marker.pixel(5, 5), 0xC0C0C0u);
  EXPECT_EQ(marker.pixel(0, 0), 0x000000u);
  EXPECT_FALSE(view->windowIcon().isNull());
  EXPECT_EQ(view->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
}

// Decodes the built-in icon twice, with icoImages and with Qt's ICO reader, and compares the three
// images pixel by pixel.
TEST(WindowIcon, DecodesLikeQtsOwnReader) {
  const auto ico = assets::icon();
  const std::vector<QImage> ours = icoImages(ico);
  ASSERT_EQ(ours.size(), 3u);
  QByteArray bytes(reinterpret_cast<const char*>(ico.data()), static_cast<qsizetype>(ico.size()));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "ICO");
  for (std::size_t k = 0; k < ours.size(); ++k) {
    SCOPED_TRACE(k);
    // Converted to ARGB32 so that the mask shows up as alpha and both images can be read in the
    // same way.
    const QImage theirs = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(theirs.isNull()) << reader.errorString().toStdString();
    ASSERT_EQ(ours[k].size(), QSize(32, 32));
    int transparent = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const QRgb a = ours[k].pixel(x, y), b = theirs.pixel(x, y);
        transparent += qAlpha(a) == 0;
        EXPECT_EQ(qAlpha(a), qAlpha(b)) << x << "," << y;
        // Colour is compared only where the pixel is visible, as decoders may differ in what they
        // keep under a transparent one.
        if (qAlpha(a)) {
          EXPECT_EQ(a & 0xFFFFFF, b & 0xFFFFFF) << x << "," << y;
        }
      }
    // The disc covers 812 of the 1,024 pixels, which leaves 212 outside it. All three images share
    // that mask.
    EXPECT_EQ(transparent, 212);
    // Moves Qt's reader on to the image that matches ours[k + 1].
    reader.jumpToNextImage();
  }
}
