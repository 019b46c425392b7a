// Each screen of a game, grabbed and checked where its pictures matter.
#include "window_fixture.h"

namespace {

constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kRed = 0xFF0000;

QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

// Pixels of `pic` at `topLeft` that the grab shows otherwise, but for those
// under the band of a 4-pixel frame line around the square at `frame`.
int wrongPixels(const QImage& img, QPoint topLeft, const rt::Bitmap& pic, QPoint frame) {
  const QRect outer(frame - QPoint(2, 2), QSize(60, 60));
  const QRect inner(frame + QPoint(2, 2), QSize(52, 52));
  int wrong = 0;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x) {
      const QPoint w = topLeft + QPoint(x, y);
      if (outer.contains(w) && !inner.contains(w)) continue;
      wrong += at(img, w.x(), w.y()) != pic.pixel(x, y);
    }
  return wrong;
}

struct Board {
  int level;
  int hidden;
  // pixel place of the first cell of each row (x) and of the rows (y)
  std::vector<std::pair<int, int>> rows;  // {x of column 0, cells in the row}
  friend void PrintTo(const Board& b, std::ostream* os) { *os << "level " << b.level; }
};

// From the layout tables, in pixels: Left / 15, Top 1080 / 15 = 72, pitch 56.
const Board kBoards[] = {
    {1, 8, {{480, 3}, {480, 3}, {480, 3}}},
    {19, 48, {{312, 9}, {312, 9}, {312, 9}, {312, 9}, {312, 9}, {456, 4}}},
    {20, 55, {{176, 14}, {176, 14}, {176, 14}, {176, 14}}},
};

}  // namespace

class BoardGrab : public WindowTest, public ::testing::WithParamInterface<Board> {};

TEST_P(BoardGrab, CellsSitOnTheirPixelsAndTheFrameOnTheHiddenCell) {
  const Board& b = GetParam();
  alt('S');
  form->level = b.level;  // straight to the level under test
  alt('N');
  clock.advance(4000);
  ASSERT_EQ(form->hiddencell, b.hidden);
  const QImage img = grab();
  keep(img, ("level" + std::to_string(b.level)).c_str());

  const QPoint frame = rect(cell(b.hidden)).topLeft();
  int c = 0;
  for (std::size_t r = 0; r < b.rows.size(); ++r) {
    for (int j = 0; j < b.rows[r].second; ++j, ++c) {
      SCOPED_TRACE(c);
      const QPoint p(b.rows[r].first + 56 * j, 72 + 56 * static_cast<int>(r));
      EXPECT_EQ(rect(cell(c)), QRect(p, QSize(55, 55)));
      const rt::Bitmap& pic = c == b.hidden ? *form->Pic2(56).Picture.get() : *form->Pic2(form->cellkind(c)).Picture.get();
      EXPECT_EQ(wrongPixels(img, p, pic, frame), 0);
      if (c == b.hidden) {
        // Frame on the 56-pixel square from the cell's corner.
        EXPECT_EQ(at(img, p.x(), p.y() + 28), kGreen);        // left edge
        EXPECT_EQ(at(img, p.x() + 56, p.y() + 28), kGreen);   // right edge, in the gap
        EXPECT_EQ(at(img, p.x() + 28, p.y()), kGreen);        // top edge
        EXPECT_EQ(at(img, p.x() + 28, p.y() + 56), kGreen);   // bottom edge
        EXPECT_EQ(at(img, p.x() + 56, p.y() + 56), kGreen);   // corners closed
        EXPECT_EQ(at(img, p.x() + 27, p.y() + 27), pic.pixel(27, 27));  // the marker shows inside
      }
    }
  }
  // Nothing of the board beyond the hidden cell.
  for (int k = b.hidden + 1; k < 120; ++k) EXPECT_FALSE(shown(cell(k))) << k;
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardGrab, ::testing::ValuesIn(kBoards),
                         [](const auto& p) { return "level" + std::to_string(p.param.level); });

// The screens a game passes through, each grabbed.
class Screens : public WindowTest {
 protected:
  void toPlay() {
    alt('N');
    clock.advance(4000);
  }
  std::vector<std::string> shownButtons() const {
    std::vector<std::string> out;
    for (const char* b : {"Cmdstart", "Cmdnew", "Cmdcont", "Cmdok", "Cmdquit"})
      if (shown(button(b))) out.emplace_back(b);
    return out;
  }
  using Names = std::vector<std::string>;
};

TEST_F(Screens, IntroCountdownPlayAndWonLevel) {
  alt('S');
  keep(grab(), "intro");
  EXPECT_EQ(shownButtons(), Names{"Cmdok"});
  for (const char* l : {"Lbllevel1", "Lbllevel2", "Lbldif1", "Lbldif2", "Lblcount1", "Lblcount2"})
    EXPECT_TRUE(shown(label(l))) << l;
  EXPECT_EQ(text("Lbllevel2"), " 1");
  for (int c = 0; c < 120; ++c) EXPECT_FALSE(shown(cell(c)));

  alt('N');
  keep(grab(), "countdown");
  EXPECT_EQ(text("Lblready"), "Get ready! 3");
  EXPECT_TRUE(shownButtons().empty());
  clock.advance(3000);
  EXPECT_EQ(text("Lblready"), "GO!");
  EXPECT_TRUE(shown(label("Lblready")));

  clock.advance(1000);
  const QImage play = grab();
  keep(play, "play");
  EXPECT_FALSE(shown(label("Lblready")));
  EXPECT_EQ(shownButtons(), Names{"Cmdquit"});
  EXPECT_EQ(text("Lbltime2"), " 20");
  clock.advance(7000);
  EXPECT_EQ(text("Lbltime2"), " 13");

  const int hidden = form->hiddencell;
  click(cell(winningCell()));
  const QImage won = grab();
  keep(won, "won");
  EXPECT_EQ(shownButtons(), (Names{"Cmdcont", "Cmdquit"}));
  EXPECT_EQ(text("Lblscore2"), " 13");
  EXPECT_TRUE(shown(label("Lblscore1")));
  // The hidden object now shows in its frame, like the others of its kind.
  const rt::Bitmap& truth = *form->Pic2(form->cellkind(hidden)).Picture.get();
  const QPoint p = rect(cell(hidden)).topLeft();
  EXPECT_EQ(at(won, p.x() + 27, p.y() + 27), truth.pixel(27, 27));
  EXPECT_EQ(at(won, p.x() + 28, p.y()), kGreen);

  alt('C');
  EXPECT_EQ(shownButtons(), (Names{"Cmdok", "Cmdquit"}));
  EXPECT_EQ(text("Lbllevel2"), " 2");
  EXPECT_EQ(text("Lblcount1"), " 4");
  EXPECT_FALSE(shown(label("Lbltime2")));
}

TEST_F(Screens, WrongClickDrawsTheCrossOverTheClickedCell) {
  alt('S');
  toPlay();
  const int c = losingCell();
  const QPoint p = rect(cell(c)).topLeft();
  click(cell(c));
  const QImage img = grab();
  keep(img, "wrong-click");
  EXPECT_EQ(shownButtons(), Names{"Cmdnew"});
  EXPECT_TRUE(shown("Line1"));
  EXPECT_TRUE(shown("Line2"));
  // Both diagonals of the 56-pixel square from the cell's corner.
  for (const QPoint d : {QPoint(28, 28), QPoint(6, 6), QPoint(54, 54), QPoint(50, 6), QPoint(6, 50)})
    EXPECT_EQ(at(img, p.x() + d.x(), p.y() + d.y()), kRed) << d.x() << "," << d.y();
  EXPECT_NE(at(img, p.x() + 28, p.y() + 6), kRed);  // between the two lines
}

TEST_F(Screens, TimeOutAndQuitEndings) {
  alt('S');
  toPlay();
  clock.advance(20000);
  keep(grab(), "time-out");
  EXPECT_EQ(text("Lbltime2"), " 0");
  EXPECT_TRUE(shown(label("Lbltu")));
  EXPECT_EQ(shownButtons(), Names{"Cmdnew"});
  EXPECT_FALSE(shown("Line1"));

  alt('N');  // New game
  keep(grab(), "new-game");
  EXPECT_EQ(shownButtons(), Names{"Cmdstart"});
  EXPECT_FALSE(shown(label("Lbltu")));
  for (int c = 0; c < 120; ++c) {
    EXPECT_TRUE(shown(cell(c)));
    EXPECT_EQ(rect(cell(c)).topLeft(), QPoint(8 + 56 * (c % 20), 72 + 56 * (c / 20)));
  }

  alt('S');
  toPlay();
  clock.advance(5000);
  alt('Q');
  keep(grab(), "quit");
  EXPECT_EQ(text("Lbltime2"), " 15");
  EXPECT_FALSE(shown(label("Lbltu")));
  EXPECT_EQ(shownButtons(), Names{"Cmdnew"});
}

TEST_F(Screens, AllLevelsPassed) {
  alt('S');
  for (int level = 1; level <= 20; ++level) {
    toPlay();
    if (level == 12) keep(grab(), "play-level12");
    click(cell(winningCell()));
    if (level < 20) alt('C');
  }
  keep(grab(), "all-passed");
  EXPECT_TRUE(shown(label("Lblalp")));
  EXPECT_EQ(shownButtons(), Names{"Cmdnew"});
  EXPECT_EQ(text("Lblscore2"), " 400");
  EXPECT_EQ(text("Lblhigh2"), " 400");
  EXPECT_TRUE(shown(label("Lblhigh1")));
}
