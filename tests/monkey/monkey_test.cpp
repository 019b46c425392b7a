// Seeded random input against the real window, headless: mouse clicks
// anywhere in the client area, Alt+letters, Tab, Space, Return and clock
// advances. The game's promises are checked after every event.
//
// Each run takes fresh seeds and prints them. To replay one:
//   ZUNDREL_MONKEY_SEED=<seed> [ZUNDREL_MONKEY_EVENTS=<n>] monkey_test
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>

#include "game/levels.h"
#include "runtime/text.h"
#include "tests/ui/window_fixture.h"

namespace {

constexpr int kShards = 4;                // run side by side by ctest
constexpr long kEventsPerShard = 50'000;  // 200,000 a run
// Bank number of the picture that covers the hidden cell during play; SetUp also uses it as the
// last number of the bank.
constexpr int kMarker = 56;

// An unset or empty variable gives the fallback. Text that does not start with a number reads as
// 0, which for the seed means that no replay is wanted.
std::uint64_t envNumber(const char* name, std::uint64_t otherwise) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : otherwise;
}

// The values index kEndingNames and endings_, so the order here and there must match, and kEndings
// must be the number of values.
enum class Ending { AllPassed, TimeUp, WrongClick, QuitInPlay, QuitAfterWin, QuitInIntro, QuitInCountdown };
constexpr int kEndings = 7;
const char* const kEndingNames[kEndings] = {
    "all passed",         "time up", "wrong click", "quit in play", "quit after a won level", "quit in an intro",
    "quit in a countdown"};

// How a game is played: a steady player mostly wins; a wild one hits
// anything. Noise is the share of events that ignore the game's state.
struct Style {
  const char* name;
  double noise;
  double skill;  // chance that an aimed click in play is a winning one
  double quit;   // chance that an aimed press is Quit, where it shows
};
// Picked by index: a run starts with entry 1 and each new game draws one of 0 to 2, so a further
// entry needs a wider draw in checkAfter.
constexpr Style kStyles[] = {
    {"steady", 0.03, 1.0, 0.002},
    {"normal", 0.15, 0.9, 0.03},
    {"wild", 0.6, 0.5, 0.15},
};

// What the screen shows, as the player would read it.
struct Screen {
  // Next is Cmdok, cont is Cmdcont and fresh is Cmdnew.
  bool start = false, next = false, cont = false, quit = false, fresh = false;  // buttons
  bool ready = false, timeUp = false, allPassed = false, cross = false, frame = false;
  bool play = false;  // some cell takes a click
  int level = 0, score = 0, hiscore = 0, timeleft = 0, hidden = 0;
  // Two screens with the same revision have no change of the form between them.
  std::uint64_t revision = 0;
};

}  // namespace

// Plays the window with random events and checks it after each one. run holds the loop: nextEvent
// chooses from the last Screen, deliver sends the event through Qt or moves the clock, and
// checkAfter takes a new look and judges the step from the old one. Wrapped timer handlers check
// ticks in the middle of an advance, which a comparison of screens before and after would miss.
// The parameter is the shard number.
class Monkey : public WindowTest, public ::testing::WithParamInterface<int> {
 protected:
  // The base SetUp comes first because the rest reads the form. The timers are wrapped before the
  // clock is moved by a run; a tick missed here would upset the count that checkAfter compares
  // with the clock.
  void SetUp() override {
    WindowTest::SetUp();
    for (int n = 0; n <= kMarker; ++n) bankIndex_[form->Pic2(n).Picture.get()] = n;
    wrapTimers();
  }

  // ---- input ----

  enum class Kind { Click, Alt, Tab, Space, Return, Advance };
  // Only the fields that belong to the kind carry a value; the others stay zero.
  struct Event {
    Kind kind;
    QPoint at;    // Click, in the window
    char letter;  // Alt
    rt::Ms ms;    // Advance
  };

  static std::string describe(const Event& e) {
    std::ostringstream s;
    switch (e.kind) {
      case Kind::Click:
        s << "click (" << e.at.x() << "," << e.at.y() << ")";
        break;
      case Kind::Alt:
        s << "Alt+" << e.letter;
        break;
      case Kind::Tab:
        s << "Tab";
        break;
      case Kind::Space:
        s << "Space";
        break;
      case Kind::Return:
        s << "Return";
        break;
      case Kind::Advance:
        s << "advance " << e.ms << " ms";
        break;
    }
    return s.str();
  }

  // Events and styles draw on rng_ alone, so a seed repeats them as long as the game responds
  // alike. The range leaves out 1, so chance(1.0) holds at each call and a skill of 1.0 means a
  // winning click whenever one is aimed.
  double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
  // Both ends are included, and lo must not exceed hi.
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(double p) { return uniform() < p; }

  // A point inside the widget, or the drawn label or cell, in window coordinates.
  Event clickOn(const QRect& box) {
    // The box is cut to the view so that the click lands inside the window. Some part of it has to
    // overlap: an empty rectangle has its right edge before its left, which between cannot take.
    // QRect's right and bottom are the last pixels inside, so they fit the inclusive range.
    const QRect g = box.intersected(view->rect());
    return {Kind::Click, {between(g.left(), g.right()), between(g.top(), g.bottom())}, 0, 0};
  }
  Event clickOn(const QWidget* w) { return clickOn(w->geometry()); }
  Event clickOn(const std::string& name) { return clickOn(rect(name)); }

  // Ignores the game's state. The bounds add up to 35% clicks, 30% advances, 15% Alt with a
  // letter, 8% Tab, 6% Space and 6% Return.
  Event noise() {
    const double u = uniform();
    if (u < 0.35) {
      // Anywhere; QTest would take (0, 0) for "the middle".
      const QPoint p(between(0, view->width() - 1), between(0, view->height() - 1));
      return {Kind::Click, p.isNull() ? QPoint(0, 1) : p, 0, 0};
    }
    if (u < 0.65) {  // 1 ms .. 25 s, even on a log scale; some whole seconds, which land on ticks
      // The middle of the scale is about 158 ms, the square root of 25,000, so short waits are as
      // common as long ones.
      rt::Ms ms = std::max<rt::Ms>(1, static_cast<rt::Ms>(std::exp(uniform() * std::log(25'000.0))));
      // Cuts to whole seconds, 7345 to 7000; anything under a second would become 0 and is raised
      // to 1000.
      if (chance(0.2)) ms = std::max<rt::Ms>(1000, ms / 1000 * 1000);
      return {Kind::Advance, {}, 0, ms};
    }
    if (u < 0.8) return {Kind::Alt, {}, static_cast<char>('A' + between(0, 25)), 0};
    if (u < 0.88) return {Kind::Tab, {}, 0, 0};
    if (u < 0.94) return {Kind::Space, {}, 0, 0};
    return {Kind::Return, {}, 0, 0};
  }

  // Presses a shown button the way a player might.
  Event pressButton(QPushButton* b) {
    // Space and Return go to the widget with the focus, so they are tried only when that is this
    // button.
    if (QApplication::focusWidget() == b && chance(0.6)) return {chance(0.5) ? Kind::Space : Kind::Return, {}, 0, 0};
    const double u = uniform();
    if (u < 0.5) return clickOn(b);
    if (u < 0.85) {
      // The letter after the ampersand is the button's Alt key. Without an ampersand indexOf gives
      // -1 and the first letter is used.
      const int amp = static_cast<int>(b->text().indexOf('&'));
      return {Kind::Alt, {}, static_cast<char>(b->text().at(amp + 1).toUpper().toLatin1()), 0};
    }
    return {Kind::Tab, {}, 0, 0};  // walks the focus towards it
  }

  // An event that moves the game on, mostly.
  Event aimed(const Screen& s) {
    if (s.play) {
      if (chance(0.25)) return {Kind::Advance, {}, 0, between(1, 2500)};
      if (s.quit && chance(style_->quit)) return pressButton(button("Cmdquit"));
      // The other branch picks among the cells that take clicks and may hit a winning one too, so
      // the skill is a lower bound on the share of wins. The hidden cell itself is left out.
      return clickOn(cell(chance(style_->skill) ? winningCell() : between(0, s.hidden - 1)));
    }
    if (s.ready) {
      if (s.quit && chance(style_->quit)) return pressButton(button("Cmdquit"));
      // Either exactly one tick's length or anything up to the whole countdown of four seconds.
      return {Kind::Advance, {}, 0, chance(0.5) ? 1000 : between(1, 4000)};
    }
    if (s.quit && chance(style_->quit)) return pressButton(button("Cmdquit"));
    for (const char* name : {"Cmdstart", "Cmdok", "Cmdcont", "Cmdnew"}) {
      if (shown(button(name))) return pressButton(button(name));
    }
    // Reached when none of the four buttons is on view.
    return noise();
  }

  Event nextEvent(const Screen& s) { return chance(style_->noise) ? noise() : aimed(s); }

  // The cell a click at `p` lands on, -1 if none.
  int cellAt(QPoint p) const {
    if (view->childAt(p)) return -1;  // a button lies above
    const FormView::Drawn* d = view->drawnAt(p);
    return d && d->control->kind() == rt::Kind::Image ? d->control->index() : -1;
  }

  void deliver(const Event& e) {
    switch (e.kind) {
      case Kind::Click:
        // Sent to the native window rather than to a widget, so Qt itself finds what lies at the
        // point.
        QTest::mouseClick(view->windowHandle(), Qt::LeftButton, Qt::NoModifier, e.at);
        break;
      case Kind::Alt:
        alt(e.letter);
        break;
      case Kind::Tab:
        press(Qt::Key_Tab);
        break;
      case Kind::Space:
        press(Qt::Key_Space);
        break;
      case Kind::Return:
        press(Qt::Key_Return);
        break;
      case Kind::Advance:
        clock.advance(e.ms);
        break;
    }
    QCoreApplication::processEvents();  // paints, as the event loop would
  }

  // ---- what the player sees ----

  int bank(int c) const {
    const auto it = bankIndex_.find(form->Img1(c).Picture.get());
    return it == bankIndex_.end() ? -1 : it->second;
  }

  // Buttons, labels, lines and cells are read from the view, the numbers from the form.
  // checkViewMirrorsForm ties the two together.
  Screen look() const {
    Screen s;
    s.start = shown(button("Cmdstart"));
    s.next = shown(button("Cmdok"));
    s.cont = shown(button("Cmdcont"));
    s.quit = shown(button("Cmdquit"));
    s.fresh = shown(button("Cmdnew"));
    s.ready = shown(label("Lblready"));
    s.timeUp = shown(label("Lbltu"));
    s.allPassed = shown(label("Lblalp"));
    s.cross = shown("Line1");
    s.frame = shown("Line3(0)");
    // Stops at the first cell that is both shown and enabled; one is enough to call it play.
    for (int c = 0; c < 120 && !s.play; ++c) s.play = shown(cell(c)) && enabled(cell(c));
    s.level = form->level;
    s.score = form->score;
    s.hiscore = form->hiscore;
    s.timeleft = form->timeleft;
    s.hidden = form->hiddencell;
    s.revision = form->revision();
    return s;
  }

  // ---- the checks ----

  // Every widget shows its control as the game last set it.
  void checkViewMirrorsForm() {
    for (rt::Control* c : form->controls()) {
      SCOPED_TRACE(c->displayName());
      if (c->kind() == rt::Kind::Line) {
        ASSERT_EQ(view->drawnOf(*c)->shown, static_cast<rt::Line*>(c)->Visible.get());
        continue;
      }
      // Other kinds, such as timers, have nothing on screen to compare.
      if (c->kind() != rt::Kind::Button && c->kind() != rt::Kind::Label && c->kind() != rt::Kind::Image) continue;
      auto* v = static_cast<rt::Visual*>(c);
      bool isShown = false, isEnabled = false;
      QPoint at;
      if (QWidget* w = view->buttonOf(*c)) {
        isShown = shown(w);
        isEnabled = w->isEnabled();
        at = w->pos();
      } else {
        const FormView::Drawn& d = *view->drawnOf(*c);
        isShown = d.shown;
        // For a label the control's own value is taken, so the comparison of enabled states below
        // tells something for buttons and images only.
        isEnabled = c->kind() == rt::Kind::Image ? d.enabled : v->Enabled.get();
        at = d.rect.topLeft();
      }
      ASSERT_EQ(isShown, v->Visible.get());
      ASSERT_EQ(isEnabled, v->Enabled.get());
      // Positions count only while the control is on view.
      if (isShown) {
        ASSERT_EQ(at, QPoint(px(v->Left), px(v->Top)));
      }
    }
  }

  // Called only for a screen in play. Compares the board with the level's row in the table and
  // then with the rules of the puzzle: one marker, a frame around it, and exactly one kind with a
  // picture missing.
  void checkBoard(const Screen& s) {
    const levels::Level& row = levels::level(s.level);
    // H is the last cell of the board, so cells 0..H are shown and those after it are not.
    const int H = row.hidden();
    ASSERT_EQ(s.hidden, H);
    ASSERT_EQ(text("Lbldif1").toStdString(), rt::Str(row.kinds));
    ASSERT_EQ(text("Lblcount1").toStdString(), rt::Str(row.units));
    int markers = 0;
    for (int c = 0; c < 120; ++c) {
      if (!shown(cell(c))) {
        ASSERT_GT(c, H) << "cell " << c << " of the board is hidden";
        continue;
      }
      ASSERT_LE(c, H) << "cell " << c << " is not on this level's board";
      ASSERT_EQ(enabled(cell(c)), c != H) << "cell " << c;
      if (bank(c) == kMarker) ++markers;
    }
    // One marker in total and cell H showing it together rule out a marker among the clickable
    // cells.
    ASSERT_EQ(markers, 1);
    ASSERT_EQ(bank(H), kMarker);
    // The frame closes around cell H.
    const int L = form->Img1(H).Left, T = form->Img1(H).Top, d = levels::kFrameSide;
    // Same order as Line3: left, right, top, bottom, each as X1, Y1, X2, Y2.
    const std::array<std::array<int, 4>, 4> edges{
        {{L, T, L, T + d}, {L + d, T, L + d, T + d}, {L, T, L + d, T}, {L, T + d, L + d, T + d}}};
    for (int j = 0; j < 4; ++j) {
      const rt::Line& e = form->Line3(j);
      ASSERT_TRUE(shown("Line3(" + std::to_string(j) + ")"));
      ASSERT_EQ((std::array<int, 4>{e.X1, e.Y1, e.X2, e.Y2}), edges[j]) << "frame edge " << j;
    }
    // Cells 0..H-1 show k kinds, each n times but the hidden one, n-1 times.
    std::unordered_map<int, int> counts;
    // On level 1, with 3 kinds of 3 units, the 8 open cells must count 3, 3 and 2; the kind
    // counted twice is the one under the marker.
    for (int c = 0; c < H; ++c) ++counts[bank(c)];
    ASSERT_EQ(static_cast<int>(counts.size()), row.kinds);
    int shortKind = -1;
    for (const auto& [kind, count] : counts) {
      ASSERT_TRUE(count == row.units || count == row.units - 1) << "kind " << kind << " shows " << count << " times";
      if (count == row.units - 1) {
        ASSERT_EQ(shortKind, -1) << "two kinds are short";
        shortKind = kind;
      }
    }
    ASSERT_EQ(shortKind, form->cellkind(H)) << "the short kind is not the hidden cell's";
    ASSERT_TRUE(shown(label("Lbltime2")));
    ASSERT_EQ(text("Lbltime2").toStdString(), rt::Str(s.timeleft));
  }

  void checkTitleBoard() {
    for (int c = 0; c < 120; ++c) {
      ASSERT_TRUE(shown(cell(c))) << "cell " << c;
      ASSERT_FALSE(enabled(cell(c))) << "cell " << c;
      // In pixels, 15 layout units each: cell 47 is in column 7 of row 2, at 8 + 56 * 7 = 400 and
      // 72 + 56 * 2 = 184, which is 6000, 2760 in the form.
      ASSERT_EQ(rect(cell(c)).topLeft(), QPoint(8 + 56 * (c % 20), 72 + 56 * (c / 20))) << "cell " << c;
    }
    for (const char* name : {"Line1", "Line2", "Line3(0)", "Lbltu", "Lblalp", "Lblscore2", "Lbltime2", "Lbllevel2"})
      ASSERT_FALSE(shown(name)) << name;
  }

  // Takes the screen before the event, the event, and the cell under the click or -1. Conditions
  // on the new screen alone come first, then those on the step between the two. The running totals
  // are updated on the way, so the order of the blocks matters: the score must be brought up to
  // date before it is compared.
  void checkAfter(const Screen& was, const Event& e, int clickedCell) {
    const Screen s = look();
    checkViewMirrorsForm();
    if (HasFatalFailure()) return;

    // Buttons.
    ASSERT_LE(int{s.start} + int{s.fresh} + int{s.cont}, 1) << "Start, New game and Continue";
    ASSERT_FALSE(s.next && s.fresh) << "Next level and New game together";

    // Timers.
    ASSERT_EQ(form->Tmr2.Enabled.get(), s.play) << "the level clock runs outside play, or play without it";
    ASSERT_EQ(form->Tmr3.Enabled.get(), s.ready) << "the countdown timer runs outside the countdown";
    ASSERT_TRUE(form->Tmr1.Enabled.get());
    ASSERT_FALSE(s.play && s.ready);
    // Tmr1 is never stopped, so its ticks follow from the time alone: at 7 ms there have been 3.
    ASSERT_EQ(tmr1Ticks_, clock.now() / 2) << "ticks of the 2 ms timer went missing";

    // games_ is raised further down, so the event that starts the first game still passes here
    // with the old bound; level 1 is then required below.
    ASSERT_GE(s.level, games_ > 0 ? 1 : 0);  // 0 until the first Start
    ASSERT_LE(s.level, 20);
    if (s.play) {
      checkBoard(s);
      if (HasFatalFailure()) return;
    }
    if (s.ready) {
      for (int c = 0; c < 120; ++c) ASSERT_FALSE(shown(cell(c))) << "cell " << c << " in the countdown";
      ASSERT_FALSE(s.frame);
    }

    // A game begins.
    if (was.start && !s.start) {
      ASSERT_FALSE(inGame_) << "a game started inside a game";
      ASSERT_TRUE(s.next);
      ASSERT_EQ(s.level, 1);
      ASSERT_EQ(s.score, 0);
      inGame_ = true;
      expectedScore_ = 0;
      ++games_;
      // Each game draws its own style, so one run mixes games that get far with games that end
      // early.
      style_ = &kStyles[between(0, 2)];
    }

    // A level won: the clicked cell shows what the hidden cell now reveals.
    const bool won = was.play && (s.cont || s.allPassed);
    if (won) {
      ASSERT_EQ(e.kind, Kind::Click);
      ASSERT_EQ(clickedCell, static_cast<int>(form->clicked));
      ASSERT_EQ(bank(clickedCell), bank(s.hidden));
      ASSERT_NE(bank(s.hidden), kMarker);
      // The seconds are taken from the screen before the click; a click moves no clock, so this is
      // what the game should add. With 17 seconds left the sum grows by 17.
      expectedScore_ += was.timeleft;
      maxLevel_ = std::max(maxLevel_, s.level);
    }
    // With a win, a wrong click and a time-out excluded, Quit is the only cause left for play to
    // stop.
    if (was.play && !s.play && !won && !s.cross && !s.timeUp) {
      ASSERT_TRUE(was.quit && s.fresh) << "play just stopped";
    }
    // The cross stays up after the game ends, so only its first appearance is judged.
    if (!was.cross && s.cross) {
      ASSERT_TRUE(was.play && e.kind == Kind::Click) << "a cross outside a click in play";
      ASSERT_EQ(clickedCell, static_cast<int>(form->clicked));
      ASSERT_NE(bank(clickedCell), bank(s.hidden)) << "a winning cell was judged wrong";
      const rt::Line& l1 = form->Line1;
      const rt::Image& c = form->Img1(clickedCell);
      ASSERT_EQ((std::array<int, 2>{l1.X1, l1.Y1}), (std::array<int, 2>{c.Left, c.Top}));
    }
    if (!was.timeUp && s.timeUp) {
      ASSERT_TRUE((was.play || was.ready) && e.kind == Kind::Advance &&
                  s.timeleft == 0);  // one advance may span a countdown and a level
    }

    // Score and hi-score.
    ASSERT_EQ(s.score, expectedScore_) << "the score is not the sum of the seconds left at the won clicks";
    // Twenty levels with at most 20 seconds each.
    ASSERT_LE(s.score, 400);
    ASSERT_GE(s.hiscore, was.hiscore) << "the hi-score went down";
    ASSERT_EQ(s.hiscore > 0, shown(label("Lblhigh2")));
    if (s.hiscore > 0) {
      ASSERT_EQ(text("Lblhigh2").toStdString(), rt::Str(s.hiscore));
    }
    if (shown(label("Lblscore2"))) {
      ASSERT_EQ(text("Lblscore2").toStdString(), rt::Str(s.score));
    }

    // A game ends, once.
    if (!was.fresh && s.fresh) {
      ASSERT_TRUE(inGame_) << "a game ended that was not running";
      inGame_ = false;
      // The score joins the hi-score only at the end of a game, and only if it is higher.
      ASSERT_EQ(s.hiscore, std::max(was.hiscore, s.score));
      ASSERT_FALSE(s.quit || s.cont || s.next || s.ready || s.play);
      const int marks = int{s.allPassed} + int{s.timeUp} + int{!was.cross && s.cross};
      ASSERT_LE(marks, 1);
      Ending how;
      if (s.allPassed) {
        ASSERT_TRUE(won && s.level == 20);
        how = Ending::AllPassed;
      } else if (s.timeUp) {
        how = Ending::TimeUp;
      } else if (s.cross) {
        how = Ending::WrongClick;
      } else {
        ASSERT_TRUE(was.quit) << "a game ended without a cause";
        // Quit leaves no mark of its own, so the kind of ending is read from what was on view
        // before the press.
        how = was.play   ? Ending::QuitInPlay
              : was.cont ? Ending::QuitAfterWin
              : was.next ? Ending::QuitInIntro
                         : Ending::QuitInCountdown;
        if (how == Ending::QuitInCountdown) {
          ASSERT_TRUE(was.ready);
        }
      }
      ++endings_[static_cast<int>(how)];
      if (s.hiscore > was.hiscore) ++hiscoreRaises_;
      // After the last level is passed, the block for won levels has already checked this.
      if (!s.allPassed) {
        ASSERT_NE(bank(s.hidden), kMarker) << "the hidden object was not revealed";
      }
    } else if (was.fresh && s.fresh) {
      // Over means over: nothing on the window changes until New game.
      ASSERT_EQ(s.revision, was.revision) << "the window changed after the game ended";
    }
    if (was.fresh && !s.fresh) {
      ASSERT_TRUE(s.start);
      checkTitleBoard();
    }
  }

  // Ticks are checked as they arrive: none from a stopped timer, each on
  // its second, four in a countdown and twenty at most in a level.
  void wrapTimers() {
    auto wrap = [](rt::Timer& t, std::function<void()> before, std::function<void()> after) {
      t.onTimer = [&t, inner = std::move(t.onTimer), before = std::move(before), after = std::move(after)] {
        // An ASSERT would return from here before the game's handler ran; EXPECT records the
        // failure and lets the tick go through.
        EXPECT_TRUE(t.Enabled.get()) << t.name() << " ticked while stopped";
        before();
        inner();
        after();
      };
    };
    wrap(
        form->Tmr1, [this] { ++tmr1Ticks_; }, [] {});
    wrap(
        form->Tmr3,
        [this] {
          ++countdownTicks_;
          EXPECT_LE(countdownTicks_, 4) << "a fifth countdown tick";
          EXPECT_EQ(clock.now(), countdownStart_ + 1000 * countdownTicks_);
          // readystep counts the ticks already handled, so it is 0 at the first tick and 3 at the
          // fourth.
          EXPECT_EQ(form->readystep, countdownTicks_ - 1);
        },
        [this] {
          EXPECT_EQ(form->Tmr3.Enabled.get(), countdownTicks_ < 4);
          if (countdownTicks_ == 4) {
            EXPECT_TRUE(form->Tmr2.Enabled.get()) << "the board came up without its clock";
            // Noted inside the tick, because the same advance may run on into the level and
            // deliver its first ticks before run sees the screen again.
            playStart_ = clock.now();
            levelTicks_ = 0;
          }
        });
    wrap(
        form->Tmr2,
        [this] {
          ++levelTicks_;
          EXPECT_LE(levelTicks_, 20);
          EXPECT_EQ(clock.now(), playStart_ + 1000 * levelTicks_);
          // Read before the game counts down: 20 at the first tick and 1 at the twentieth, after
          // which the timer must be off.
          EXPECT_EQ(form->timeleft, 21 - levelTicks_);
        },
        [this] { EXPECT_EQ(form->Tmr2.Enabled.get(), levelTicks_ < 20); });
  }

  // Returns at the first failure, with a text that tells how to repeat it.
  void run(std::uint64_t seed, long events) {
    std::printf("[monkey] seed %llu, %ld events (replay: ZUNDREL_MONKEY_SEED=%llu)\n",
                static_cast<unsigned long long>(seed), events, static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    rng_.seed(seed);
    style_ = &kStyles[1];
    std::deque<std::string> recent;
    auto replay = [&](long n) {
      std::ostringstream s;
      s << "seed " << seed << ", event " << n << " (replay: ZUNDREL_MONKEY_SEED=" << seed
        << " ZUNDREL_MONKEY_EVENTS=" << n + 1 << "); the last events:\n";
      for (const std::string& r : recent) s << "  " << r << "\n";
      return s.str();
    };
    Screen was = look();
    for (long n = 0; n < events; ++n) {
      const Event e = nextEvent(was);
      // Found now, while the cells still stand where the click will meet them.
      const int target = e.kind == Kind::Click ? cellAt(e.at) : -1;
      recent.push_back("t=" + std::to_string(clock.now()) + " level " + std::to_string(was.level) + " (" +
                       style_->name + "): " + describe(e));
      if (recent.size() > 30) recent.pop_front();
      const bool countdownBefore = form->Tmr3.Enabled;
      try {
        deliver(e);
      } catch (const std::exception& x) {
        FAIL() << "the window threw " << x.what() << "\n" << replay(n);
      }
      if (!countdownBefore && form->Tmr3.Enabled) {  // Next level pressed: the countdown starts now
        // The press itself moves no clock, so the current time is the countdown's start and no
        // tick has come yet.
        countdownStart_ = clock.now();
        countdownTicks_ = 0;
      }
      checkAfter(was, e, target);
      // Also catches EXPECT failures from the timer handlers, and ends a run whose checkAfter was
      // left by an ASSERT.
      if (HasFailure()) FAIL() << replay(n);
      was = look();
    }
    std::printf("[monkey] %d games; best level %d;", games_, maxLevel_);
    for (int k = 0; k < kEndings; ++k) std::printf(" %s %d;", kEndingNames[k], endings_[k]);
    std::printf(" hi-score raised %d times, now %d\n", hiscoreRaises_, static_cast<int>(form->hiscore));
  }

  std::mt19937_64 rng_;
  const Style* style_ = &kStyles[1];
  std::unordered_map<const rt::Bitmap*, int> bankIndex_;

  bool inGame_ = false;
  // Sum kept apart from the form's own score, to compare with it.
  int expectedScore_ = 0;
  long tmr1Ticks_ = 0;
  // Times from which the ticks of Tmr3 and Tmr2 are reckoned, 1000 ms apart.
  rt::Ms countdownStart_ = 0, playStart_ = 0;
  int countdownTicks_ = 0, levelTicks_ = 0;

  int games_ = 0, maxLevel_ = 0, hiscoreRaises_ = 0;
  std::array<int, kEndings> endings_{};
};

TEST_P(Monkey, EveryPromiseHoldsUnderRandomInput) {
  const std::uint64_t replaySeed = envNumber("ZUNDREL_MONKEY_SEED", 0);
  // One seed needs one run, so the other shards step aside.
  if (replaySeed != 0 && GetParam() != 0) GTEST_SKIP() << "replaying one seed";
  // Setting the lowest bit keeps a fresh seed from being 0, the value that stands for no replay;
  // otherwise its printed number could not be replayed.
  const std::uint64_t seed = replaySeed != 0 ? replaySeed : std::random_device{}() | 1;
  const long events = static_cast<long>(envNumber("ZUNDREL_MONKEY_EVENTS", kEventsPerShard));
  run(seed, events);
  // A shorter run may stop before the game has been seen whole, so the totals below are not asked
  // of it.
  if (HasFailure() || events < kEventsPerShard) return;
  // A full run must have played the game through, not just bounced off it.
  EXPECT_GE(games_, 100) << "seed " << seed;
  EXPECT_EQ(maxLevel_, 20) << "seed " << seed;
  // Each of the seven endings must have come up at least once in the shard.
  for (int k = 0; k < kEndings; ++k) EXPECT_GT(endings_[k], 0) << kEndingNames[k] << ", seed " << seed;
  EXPECT_GT(hiscoreRaises_, 0) << "seed " << seed;
}

// Gives the parameters 0 to 3, one test for each shard.
INSTANTIATE_TEST_SUITE_P(Shards, Monkey, ::testing::Range(0, kShards));
