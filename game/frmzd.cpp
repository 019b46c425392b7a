/*
 * Runs the game by switching controls and timers on and off. Start leads to Next level, which
 * draws the kinds and starts the countdown; its fourth tick calls tasot, then compose deals the
 * cells, layOut places them and asetukset2 starts the level clock. A click on a cell or the clock
 * reaching 0 ends the level, and a win before level 20 offers the next one. Many loops count with
 * the shared member i, so a method called inside such a loop must leave i alone.
 */
#include "game/frmzd.h"

#include <string>

#include "assets.h"
#include "game/levels.h"
#include "runtime/text.h"

namespace {

using rt::Align;
using rt::Floor;
using rt::Str;

constexpr int kCells = 120;
constexpr int kMarker = 56;
constexpr int kKinds = 56;  // object pictures 0..55

const rt::Font kDefaultFont{};
rt::Font black(double size, bool italic = false) { return {"Arial Black", size, 900, italic}; }

// The index in the bank is the picture number. Pic2 is given addresses of these elements, so bank_
// has to be filled before Pic2 is built.
std::vector<rt::Bitmap> decodeBank() {
  std::vector<rt::Bitmap> bank;
  bank.reserve(assets::kPictureCount);
  for (int n = 0; n < assets::kPictureCount; ++n) bank.push_back(rt::Bitmap::fromBmp(assets::picture(n)));
  return bank;
}

// The 6 x 20 grid of the window's design.
int gridLeft(int c) { return 120 + levels::kCellPitch * (c % 20); }
// Cells run row by row: cell 45 is in column 45 % 20 = 5 and row 45 / 20 = 2.
int gridTop(int c) { return levels::kBoardTop + levels::kCellPitch * (c / 20); }

}  // namespace

Frmzd::Frmzd(rt::Clock& clock, rt::Random& random)
    : rt::Form(clock, random, "Frmzd", "Zundrel", 16995, 7830, 0x404040),
      bank_(decodeBank()),
      Cmdstart(*this, "Cmdstart", {5160, 6600, 6735, 375, "&Start", 0xFFFF00, 0, true}),
      Cmdnew(*this, "Cmdnew", {5160, 6600, 6735, 375, "&New game", 0x00FFFF, 4, false}),
      Cmdcont(*this, "Cmdcont",
              {5160, 6600, 6735, 375, "Level completed. &Continue to next level.", 0x00FF00, 2, false}),
      Cmdok(*this, "Cmdok", {12360, 6240, 1215, 375, "&Next level", 0xFF8000, 3, false}),
      Cmdquit(*this, "Cmdquit", {120, 7440, 615, 255, "&Quit", 0xFF00FF, 1, false}),
      Lblots(*this, "Lblots", {3600, -240, 9255, 1095, "ZUNDREL", 0xFFFF00, black(48, true), Align::Left, true}),
      Lblwritten(*this, "Lblwritten",
                 {13080, 480, 3735, 495, "Drawn and coded here", 0x00FF00, black(14.25, true), Align::Left, true}),
      Lblcopy(*this, "Lblcopy", {14640, 0, 2295, 495, "Freeware", 0x00FF00, black(14.25, true), Align::Left, true}),
      Lblinfo(*this, "Lblinfo",
              {4920, 6240, 7215, 255,
               "Find out what is the hidden object. Click same kind of object, than hidden object before time ends.",
               0xFFFFFF, kDefaultFont, Align::Center, true}),
      Lblready(*this, "Lblready", {5160, 3360, 6735, 495, "Get ready! 3", 0xC0C0C0, black(18), Align::Center, false}),
      Lblalp(*this, "Lblalp",
             {5160, 4680, 6735, 375, "All levels passed! Congratulations!", 0xFFFF00, black(14.25), Align::Center, false}),
      Lbltu(*this, "Lbltu", {5160, 7080, 6735, 375, "Time's up!", 0xFF0000, black(14.25), Align::Center, false}),
      Lblscore1(*this, "Lblscore1", {1200, 6240, 975, 375, "Score :", 0xFF0000, black(12), Align::Right, false}),
      Lblscore2(*this, "Lblscore2", {2280, 6240, 855, 375, " 0", 0xFF0000, black(12), Align::Left, false}),
      Lblhigh1(*this, "Lblhigh1", {840, 6720, 1335, 375, "Hi-Score :", 0xFF8000, black(12), Align::Right, false}),
      Lblhigh2(*this, "Lblhigh2", {2280, 6720, 855, 375, " 0", 0xFF8000, black(12), Align::Left, false}),
      Lbltime1(*this, "Lbltime1", {1320, 7200, 855, 375, "Time :", 0xC0C0C0, black(12), Align::Right, false}),
      Lbltime2(*this, "Lbltime2", {2280, 7200, 855, 375, " 20", 0xC0C0C0, black(12), Align::Left, false}),
      Lbllevel1(*this, "Lbllevel1", {13680, 6240, 855, 375, "Level", 0xFFFFC0, black(12), Align::Right, false}),
      Lbllevel2(*this, "Lbllevel2", {14640, 6240, 615, 375, " 1", 0xFFFFC0, black(12), Align::Left, false}),
      Lbldif1(*this, "Lbldif1", {12360, 6720, 495, 375, " 3", 0xFFFFC0, black(12), Align::Right, false}),
      Lbldif2(*this, "Lbldif2",
              {12960, 6720, 3855, 375, "different kind of objects", 0xFFFFC0, black(12), Align::Left, false}),
      Lblcount1(*this, "Lblcount1", {12360, 7200, 495, 375, " 3", 0xFFFFC0, black(12), Align::Right, false}),
      Lblcount2(*this, "Lblcount2",
                {12960, 7200, 3855, 375, "units every different objects", 0xFFFFC0, black(12), Align::Left, false}),
      Img1(kCells,
           [this](auto& items, int c) { items.emplace_back(*this, "Img1", c, gridLeft(c), gridTop(c), 825, 825); }),
      Pic2(assets::kPictureCount, [this](auto& items, int n) { items.emplace_back(*this, "Pic2", n, &bank_[n]); }),
      Line1(*this, "Line1", -1, {0xFF0000, 3, 1800, 120, 2640, 960}),
      Line2(*this, "Line2", -1, {0xFF0000, 3, 1800, 960, 2640, 120}),
      Line3(4,
            [this](auto& items, int j) {
              // Left, right, top and bottom edge of a square with side 840, the same order in
              // which layOut moves them.
              static constexpr rt::Line::Def edges[4] = {{0x00FF00, 4, 3480, 6240, 3480, 7080},
                                                         {0x00FF00, 4, 4320, 6240, 4320, 7080},
                                                         {0x00FF00, 4, 4320, 6240, 3480, 6240},
                                                         {0x00FF00, 4, 3480, 7080, 4320, 7080}};
              items.emplace_back(*this, "Line3", j, edges[j]);
            }),
      Tmr1(*this, "Tmr1", 2, true),
      Tmr2(*this, "Tmr2", 1000, false),
      Tmr3(*this, "Tmr3", 1000, false) {
  for (auto& cell : Img1) cell.Picture = Pic2(0).Picture;

  // From the top down: the frame and the cross come before the cells, so they are drawn over the
  // pictures they mark.
  std::vector<rt::Control*> top{&Lblalp,    &Lbltu,     &Lblready, &Lbllevel2, &Lbllevel1, &Lblinfo,
                                &Line3(3),  &Line3(2),  &Line3(1), &Line3(0),  &Lblcount1, &Lbldif1,
                                &Lblcount2, &Lbldif2,   &Line2,    &Line1};
  for (int c = kCells - 1; c >= 0; --c) top.push_back(&Img1(c));
  for (rt::Control* c : {&Lbltime2, &Lbltime1, &Lblhigh2, &Lblhigh1, &Lblscore2, &Lblscore1, &Lblwritten,
                         &Lblcopy, &Lblots})
    top.push_back(c);
  stackTopmostFirst(top);

  Cmdcont.onClick = [this] { Cmdcont_Click(); };
  Cmdnew.onClick = [this] { Cmdnew_Click(); };
  Cmdok.onClick = [this] { Cmdok_Click(); };
  Cmdquit.onClick = [this] { Cmdquit_Click(); };
  Cmdstart.onClick = [this] { Cmdstart_Click(); };
  for (auto& cell : Img1) cell.onClick = [this](rt::Int16 Index) { Img1_Click(Index); };
  Tmr1.onTimer = [this] { Tmr1_Timer(); };
  Tmr2.onTimer = [this] { Tmr2_Timer(); };
  Tmr3.onTimer = [this] { Tmr3_Timer(); };
}

// ---- Procedures ----

void Frmzd::tasot() {
  // None of these calls changes level, so at most one test holds; a level outside 1..20 brings up
  // no board.
  if (level == 1) taso1asetus();
  if (level == 2) taso2asetus();
  if (level == 3) taso3asetus();
  if (level == 4) taso4asetus();
  if (level == 5) taso5asetus();
  if (level == 6) taso6asetus();
  if (level == 7) taso7asetus();
  if (level == 8) taso8asetus();
  if (level == 9) taso9asetus();
  if (level == 10) taso10asetus();
  if (level == 11) taso11asetus();
  if (level == 12) taso12asetus();
  if (level == 13) taso13asetus();
  if (level == 14) taso14asetus();
  if (level == 15) taso15asetus();
  if (level == 16) taso16asetus();
  if (level == 17) taso17asetus();
  if (level == 18) taso18asetus();
  if (level == 19) taso19asetus();
  if (level == 20) taso20asetus();
}

void Frmzd::seuraavataso() {
  naytaoikea();
  // The seconds left are the points: a win with 17 left takes a score of 40 to 57. Img1_Click has
  // stopped the clock by now, so timeleft no longer moves.
  score = score + timeleft;
  Lblscore2.Caption = Str(score);
  Lblscore1.Visible = true;
  Lblscore2.Visible = true;
  // The hi-score waits for the end of the game, so a win on levels 1 to 19 leaves it as it was;
  // level 20 has no next level and ends the game here.
  if (level != 20) {
    Cmdcont.Visible = true;
  } else {
    Lblalp.Visible = true;
    Cmdquit.Visible = false;
    Cmdnew.Visible = true;
    hiscoreUpdate();
  }
}

void Frmzd::hiscoreUpdate() {
  // An equal score changes nothing. Cmdnew_Click does not hide these two labels, so the hi-score
  // stays on screen between games.
  if (score > hiscore) {
    hiscore = score;
    Lblhigh2.Caption = Str(hiscore);
    Lblhigh1.Visible = true;
    Lblhigh2.Visible = true;
  }
}

// Crosses out the wrong cell and ends the game. It reads the cell from clicked, which Img1_Click
// must set first, and takes the corners from where layOut put that cell.
void Frmzd::rasti() {
  const int L = Img1(clicked).Left;
  const int T = Img1(clicked).Top;
  Line1.X1 = L;
  Line1.Y1 = T;
  Line1.X2 = L + levels::kFrameSide;
  Line1.Y2 = T + levels::kFrameSide;
  Line2.X1 = L + levels::kFrameSide;
  Line2.Y1 = T;
  Line2.X2 = L;
  Line2.Y2 = T + levels::kFrameSide;
  Line1.Visible = true;
  Line2.Visible = true;
  hiscoreUpdate();
  Cmdquit.Visible = false;
  Cmdnew.Visible = true;
}

// The hidden cell shows the marker during play; its real kind is kept in cellkind, and this puts
// that picture back.
void Frmzd::naytaoikea() { Img1(hiddencell).Picture = Pic2(cellkind(hiddencell)).Picture; }

// Fills kinds(1) to kinds(8) with different picture numbers in 0..55, drawing again on a repeat.
// All eight are drawn whatever the level needs; compose takes the first k. A repeat would put two
// of a level's kinds under one picture.
void Frmzd::arvonta() {
  kinds(1) = Floor(Rnd() * kKinds);
  do {
    kinds(2) = Floor(Rnd() * kKinds);
  } while (kinds(2) == kinds(1));
  do {
    kinds(3) = Floor(Rnd() * kKinds);
  } while (kinds(3) == kinds(2) || kinds(3) == kinds(1));
  // With 7, 30 and 2 already drawn, a fourth draw of 30 matches at i = 2, sets taken and is thrown
  // away.
  for (int j = 4; j <= 8; ++j) {
    bool taken;
    do {
      kinds(j) = Floor(Rnd() * kKinds);
      taken = false;
      for (i = 1; i <= j - 1; ++i) {
        if (kinds(j) == kinds(i)) {
          taken = true;  // draw again, and compare from kinds(1) again
          break;
        }
      }
    } while (taken);
  }
}

void Frmzd::taso1asetus() { compose(1); }
void Frmzd::taso2asetus() { compose(2); }
void Frmzd::taso3asetus() { compose(3); }
void Frmzd::taso4asetus() { compose(4); }
void Frmzd::taso5asetus() { compose(5); }
void Frmzd::taso6asetus() { compose(6); }
void Frmzd::taso7asetus() { compose(7); }
void Frmzd::taso8asetus() { compose(8); }
void Frmzd::taso9asetus() { compose(9); }
void Frmzd::taso10asetus() { compose(10); }
void Frmzd::taso11asetus() { compose(11); }
void Frmzd::taso12asetus() { compose(12); }
void Frmzd::taso13asetus() { compose(13); }
void Frmzd::taso14asetus() { compose(14); }
void Frmzd::taso15asetus() { compose(15); }
void Frmzd::taso16asetus() { compose(16); }
void Frmzd::taso17asetus() { compose(17); }
void Frmzd::taso18asetus() { compose(18); }
void Frmzd::taso19asetus() { compose(19); }
void Frmzd::taso20asetus() { compose(20); }

// Deals the level's objects at random over cells 0..H, cell H being the hidden one. The kinds must
// have been drawn by arvonta, and levelNumber must equal level: the deal follows the argument, but
// asetukset chooses the layout by level.
void Frmzd::compose(int levelNumber) {
  const levels::Level& row = levels::level(levelNumber);
  const int k = row.kinds;
  const int n = row.units;
  const int N = row.cells();
  const int H = row.hidden();

  hiddencell = H;
  // Writes the k kinds n times over: k = 3 and n = 3 fill pool(0..8) with kinds 1, 2, 3, 1, 2, 3,
  // 1, 2, 3, so a kind occurs n times.
  for (i = 0; i <= (n - 1) * k; i += k) {
    for (int m = 0; m < k; ++m) pool(i + m) = kinds(m + 1);
  }
  for (i = 0; i <= kCells - 1; ++i) Img1(i).Visible = false;
  for (i = 0; i <= H; ++i) slotused(i) = 0;
  for (i = 0; i <= H; ++i) {
    // Draws until it meets a slot not yet dealt, so no pool entry is used twice. This ends only
    // while a slot is free, so N must be at least H + 1. With N = 56 the last cell finds its one
    // free slot about once in 56 draws.
    do {
      slot = Floor(Rnd() * N);
    } while (slotused(slot) == 1);
    Img1(i).Picture = Pic2(pool(slot)).Picture;
    slotused(slot) = 1;
    cellkind(i) = pool(slot);
  }
  // Covers the picture just dealt to the hidden cell. cellkind(H) still holds its kind, which
  // clicks are compared with.
  Img1(H).Picture = Pic2(kMarker).Picture;
  asetukset();
}

// Places cells 0..H in R full rows of C, plus a shorter last row if the level has one, then frames
// the hidden cell.
void Frmzd::layOut(int levelNumber) {
  const levels::Level& row = levels::level(levelNumber);
  const int C = row.columns;
  const int R = row.rows;
  const int H = row.hidden();
  const int X0 = levels::firstColumnLeft(C);
  constexpr int pitch = levels::kCellPitch;

  // Here i is the first cell of a row: with C = 6, cell 8 is i = 6, j = 2, the third column. The
  // next loop goes by column to set the tops.
  for (i = 0; i <= (R - 1) * C; i += C) {
    for (int j = 0; j < C; ++j) Img1(i + j).Left = X0 + pitch * j;
  }
  for (i = 0; i <= C - 1; ++i) {
    for (int r = 0; r < R; ++r) Img1(i + C * r).Top = levels::kBoardTop + pitch * r;
  }
  // The short row follows the full ones and gets a left edge for its own length: C = 8, R = 2 and
  // shortRow = 3 put cells 16, 17 and 18 in the third row.
  if (row.shortRow > 0) {
    const int first = C * R;
    const int shortX0 = levels::firstColumnLeft(row.shortRow);
    for (int j = 0; j < row.shortRow; ++j) Img1(first + j).Left = shortX0 + pitch * j;
    for (int j = 0; j < row.shortRow; ++j) Img1(first + j).Top = levels::kBoardTop + pitch * R;
  }
  for (i = 0; i <= H; ++i) {
    Img1(i).Visible = true;
    Img1(i).Enabled = false;
  }
  // The hidden cell stays disabled, since a click on it would match its own kind and win.
  for (i = 0; i <= H - 1; ++i) Img1(i).Enabled = true;

  // Read after the cell has been placed, so the frame lands on its new position.
  const int L = Img1(H).Left;
  const int T = Img1(H).Top;
  const int side = levels::kFrameSide;
  const int edges[4][4] = {{L, T, L, T + side},
                           {L + side, T, L + side, T + side},
                           {L, T, L + side, T},
                           {L, T + side, L + side, T + side}};
  for (int j = 0; j <= 3; ++j) {
    Line3(j).X1 = edges[j][0];
    Line3(j).Y1 = edges[j][1];
    Line3(j).X2 = edges[j][2];
    Line3(j).Y2 = edges[j][3];
  }
  for (i = 0; i <= 3; ++i) Line3(i).Visible = true;
}

void Frmzd::asetukset() {
  // The counter is a local because layOut overwrites i.
  for (int n = 1; n <= 10; ++n) {
    if (level == n) layOut(n);
  }
  asetukset2();
}

// Runs for every level, not just 11 to 20: asetukset always ends here, so this is where the level
// clock starts.
void Frmzd::asetukset2() {
  for (int n = 11; n <= 20; ++n) {
    if (level == n) layOut(n);
  }
  // The 1000 ms ticks take this from 20 to 19 first; the twentieth makes it 0 and ends the level.
  timeleft = 20;
  Lbltime2.Caption = " 20";
  Lbltime1.Visible = true;
  Lbltime2.Visible = true;
  Tmr2.Enabled = true;
}

// Ends the game on time. Tmr2_Timer has already stopped the clock and disabled the cells; the
// level adds nothing to the score.
void Frmzd::aikaloppu() {
  Lbltu.Visible = true;
  naytaoikea();
  hiscoreUpdate();
  Cmdquit.Visible = false;
  Cmdnew.Visible = true;
}

// ---- Handlers ----

void Frmzd::Cmdcont_Click() {
  Cmdcont.Visible = false;
  Lbltime1.Visible = false;
  Lbltime2.Visible = false;
  // Continue is offered after levels 1 to 19, so level becomes 2..20 and exactly one n below
  // matches. The finished board stays up until Cmdok_Click hides it.
  level = level + 1;
  for (int n = 2; n <= levels::kCount; ++n) {
    if (level == n) {
      const levels::Level& row = levels::level(n);
      Lbllevel2.Caption = Str(n);
      Lbldif1.Caption = Str(row.kinds);
      Lblcount1.Caption = Str(row.units);
    }
  }
  Cmdok.Visible = true;
}

void Frmzd::Cmdnew_Click() {
  Cmdnew.Visible = false;
  for (rt::Label* l : {&Lblalp, &Lbltu, &Lbllevel1, &Lbllevel2, &Lblcount1, &Lblcount2, &Lbldif1, &Lbldif2,
                       &Lbltime1, &Lbltime2, &Lblscore1, &Lblscore2})
    l->Visible = false;
  Line1.Visible = false;
  Line2.Visible = false;
  for (i = 0; i <= 3; ++i) Line3(i).Visible = false;

  // layOut moved the cells of the last board, so all 120 go back to the 6 x 20 grid they were
  // built in.
  pos = 120;
  for (i = 0; i <= 19; ++i) {
    for (int r = 0; r < 6; ++r) Img1(i + 20 * r).Left = pos;
    pos = pos + levels::kCellPitch;
  }
  pos = levels::kBoardTop;
  for (i = 0; i <= 19; ++i) {
    for (int r = 0; r < 6; ++r) Img1(i + 20 * r).Top = pos + levels::kCellPitch * r;
  }
  for (i = 0; i <= kCells - 1; ++i) {
    // Works on cell i, so the loop has to count with the member.
    mosaicStep();
    Img1(i).Enabled = false;
  }
  Cmdstart.Visible = true;
}

void Frmzd::Cmdok_Click() {
  Cmdok.Visible = false;
  for (i = 0; i <= kCells - 1; ++i) Img1(i).Visible = false;
  for (i = 0; i <= 3; ++i) Line3(i).Visible = false;
  Lblready.Caption = "Get ready! 3";
  Lblready.Visible = true;
  readystep = 0;
  // The kinds must be ready before the countdown ends, as its last tick deals from them. This also
  // overwrites i, so it stays outside the loops above.
  arvonta();
  Tmr3.Enabled = true;
}

// Quit first appears with the board of level 1 and then stays through wins, level intros and later
// countdowns, so this clears whatever any of those may have left on, both timers included.
void Frmzd::Cmdquit_Click() {
  Cmdquit.Visible = false;
  Cmdcont.Visible = false;
  Cmdok.Visible = false;
  Lblready.Visible = false;
  Tmr2.Enabled = false;
  Tmr3.Enabled = false;
  for (i = 0; i <= kCells - 1; ++i) Img1(i).Enabled = false;
  // In a countdown the cells are hidden, so this shows nothing; in play it reveals the answer.
  naytaoikea();
  hiscoreUpdate();
  Cmdnew.Visible = true;
}

void Frmzd::Cmdstart_Click() {
  Cmdstart.Visible = false;
  level = 1;
  // Lblscore2 may still hold the last game's text, but it stays hidden until the first win writes
  // it anew.
  score = 0;
  for (i = 0; i <= kCells - 1; ++i) Img1(i).Visible = false;
  Lbllevel2.Caption = " 1";
  Lbllevel1.Visible = true;
  Lbllevel2.Visible = true;
  // Cmdcont_Click fills these captions from level 2 on, so the figures of level 1 are written here
  // and must agree with its row in the level table.
  Lbldif1.Caption = " 3";
  Lbldif1.Visible = true;
  Lbldif2.Visible = true;
  Lblcount1.Caption = " 3";
  Lblcount1.Visible = true;
  Lblcount2.Visible = true;
  Cmdok.Visible = true;
}

void Frmzd::Form_Load() {
  BackColor = 0x000000;
  for (i = 0; i <= kCells - 1; ++i) mosaicStep();
}

// Gives cell i, the caller's loop counter, a random picture. The range is 0..56, so unlike in
// arvonta the marker can turn up too.
void Frmzd::mosaicStep() {
  pick = Floor(Rnd() * 57);
  Img1(i).Picture = Pic2(pick).Picture;
  Img1(i).Visible = true;
}

void Frmzd::Img1_Click(rt::Int16 Index) {
  // Stopping the clock fixes timeleft before it is scored, and disabling every cell keeps a second
  // click from scoring the level again.
  Tmr2.Enabled = false;
  for (i = 0; i <= kCells - 1; ++i) Img1(i).Enabled = false;
  clicked = Index;
  // Kinds are compared, not positions: if the hidden cell is of kind 12, any cell of kind 12 wins.
  if (cellkind(clicked) == cellkind(hiddencell)) {
    seuraavataso();
  } else {
    rasti();
    naytaoikea();
  }
}

// Each tick takes one number from the random source, so what a later deal draws depends on how
// long the player has waited.
void Frmzd::Tmr1_Timer() { pick = Floor(Rnd() * kKinds); }

void Frmzd::Tmr2_Timer() {
  timeleft = timeleft - 1;
  Lbltime2.Caption = Str(timeleft);
  if (timeleft == 0) {
    // Stopped at 0, so no further tick can take timeleft below it or end the game twice.
    Tmr2.Enabled = false;
    for (i = 0; i <= kCells - 1; ++i) Img1(i).Enabled = false;
    aikaloppu();
  }
}

// One tick is one step: "Get ready! 2", "Get ready! 1", "GO!", then the board. The tests go from 3
// down to 0 so that a step set in this tick is not met by a later test; in rising order the first
// tick would run through all four.
void Frmzd::Tmr3_Timer() {
  if (readystep == 3) {
    Lblready.Visible = false;
    Cmdquit.Visible = true;
    Tmr3.Enabled = false;
    tasot();
  }
  if (readystep == 2) {
    Lblready.Caption = "GO!";
    readystep = 3;
  }
  if (readystep == 1) {
    Lblready.Caption = "Get ready! 1";
    readystep = 2;
  }
  if (readystep == 0) {
    Lblready.Caption = "Get ready! 2";
    readystep = 1;
  }
}
