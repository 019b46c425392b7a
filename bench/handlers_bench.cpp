// The game's handlers, timed one call at a time on a window brought to the
// state each meets in play. The costly ones deal, lay out or redraw many
// cells: the composition and layout of level 20 (56 cells, the largest
// board), the fourth countdown tick that runs it, and New game (all 120
// cells re-laid with a fresh mosaic). Those are also timed with the front
// end bringing its widgets up to date, as the program does after every
// event, and with the window then repainted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/formview.h"
#include "game/frmzd.h"
#include "runtime/clock.h"
#include "runtime/random.h"

namespace {

enum class Front { None, Widgets, Paint };

struct Window {
  rt::ManualClock clock;
  rt::Rng random;
  Frmzd f{clock, random};
  std::unique_ptr<FormView> view;

  explicit Window(Front front) {
    if (front != Front::None) view = std::make_unique<FormView>(f);
    f.load();
    if (view) view->showCentred();
    QCoreApplication::processEvents();
  }
  void sync() {
    if (view) view->sync();
  }
};

// Back to the title board from any screen.
void toTitle(Window& w) {
  if (w.f.Cmdstart.Visible) return;
  w.f.Cmdquit.Visible = true;  // Quit ends a game wherever it stands
  w.f.Cmdquit.click();
  w.f.Cmdnew.click();
}

// A new game moved on to the intro of `level`.
void toIntro(Window& w, int level) {
  toTitle(w);
  w.f.Cmdstart.click();
  w.f.level = level;
}

// The countdown of `level` at "GO!": its next tick brings up the board.
void toLastCountdownStep(Window& w, int level) {
  toIntro(w, level);
  w.f.Cmdok.click();
  w.clock.advance(3000);
}

void toPlay(Window& w, int level) {
  toLastCountdownStep(w, level);
  w.clock.advance(1000);
}

// The first cell of the board that wins (or loses) when clicked.
int cellThat(const Frmzd& f, bool wins) {
  for (int c = 0; c < f.hiddencell; ++c)
    if ((f.cellkind(c) == f.cellkind(f.hiddencell)) == wins) return c;
  return 0;
}

using Step = std::function<void(Window&)>;

// Times `act` alone; `prepare` runs before each call, off the clock.
void timeHandler(benchmark::State& state, Front front, const Step& prepare, const Step& act) {
  Window w(front);
  for (auto _ : state) {
    if (prepare) {
      state.PauseTiming();
      prepare(w);
      w.sync();
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
    act(w);
    if (front != Front::None) w.sync();
    if (front == Front::Paint) w.view->repaint();
  }
}

struct Case {
  const char* name;
  Step prepare;
  Step act;
  bool withFront;  // timed with the widgets and the repaint too
};

const Case kCases[] = {
    {"Compose and lay out level 20", [](Window& w) { toLastCountdownStep(w, 20); },
     [](Window& w) { w.f.taso20asetus(); }, true},
    {"Fourth countdown tick, level 20", [](Window& w) { toLastCountdownStep(w, 20); },
     [](Window& w) { w.f.Tmr3_Timer(); }, true},
    {"New game, after level 20",
     [](Window& w) {
       toPlay(w, 20);
       w.f.Cmdquit.click();
     },
     [](Window& w) { w.f.Cmdnew_Click(); }, true},
    {"Start", toTitle, [](Window& w) { w.f.Cmdstart_Click(); }, false},
    {"Next level, level 20", [](Window& w) { toIntro(w, 20); }, [](Window& w) { w.f.Cmdok_Click(); }, false},
    {"Countdown tick, first",
     [](Window& w) {
       toIntro(w, 20);
       w.f.Cmdok.click();
     },
     [](Window& w) { w.f.Tmr3_Timer(); }, false},
    {"Level clock tick, level 20", [](Window& w) { toPlay(w, 20); }, [](Window& w) { w.f.Tmr2_Timer(); }, false},
    {"Winning click, level 20", [](Window& w) { toPlay(w, 20); },
     [](Window& w) { w.f.Img1_Click(rt::Int16(cellThat(w.f, true))); }, false},
    {"Wrong click, level 20", [](Window& w) { toPlay(w, 20); },
     [](Window& w) { w.f.Img1_Click(rt::Int16(cellThat(w.f, false))); }, false},
    {"Continue, after level 19",
     [](Window& w) {
       toPlay(w, 19);
       w.f.Img1(cellThat(w.f, true)).click();
     },
     [](Window& w) { w.f.Cmdcont_Click(); }, false},
    {"Quit, in play of level 20", [](Window& w) { toPlay(w, 20); }, [](Window& w) { w.f.Cmdquit_Click(); }, false},
    {"2 ms tick", nullptr, [](Window& w) { w.f.Tmr1_Timer(); }, false},
};

// One repaint of the whole window as it stands on a screen.
void repaintOf(benchmark::State& state, const Step& prepare) {
  Window w(Front::Paint);
  prepare(w);
  w.sync();
  QCoreApplication::processEvents();
  for (auto _ : state) w.view->repaint();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  prepareApplication(app);
  // Preparing a window takes far longer than the call it sets up, so those
  // cases run a fixed count instead of until enough time is measured.
  constexpr int kPreparedRuns = 1000;
  for (const Case& c : kCases) {
    for (const Front front : {Front::None, Front::Widgets, Front::Paint}) {
      if (front != Front::None && !c.withFront) continue;
      const std::string name = std::string(c.name) + (front == Front::Widgets ? " + widgets"
                                                      : front == Front::Paint ? " + widgets + repaint"
                                                                              : "");
      auto* b = benchmark::RegisterBenchmark(
          name.c_str(), [&c, front](benchmark::State& s) { timeHandler(s, front, c.prepare, c.act); });
      b->Unit(benchmark::kMicrosecond);
      if (c.prepare) b->Iterations(kPreparedRuns);
    }
  }
  benchmark::RegisterBenchmark("Repaint, title board", [](benchmark::State& s) {
    repaintOf(s, toTitle);
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Repaint, level 20 in play", [](benchmark::State& s) {
    repaintOf(s, [](Window& w) { toPlay(w, 20); });
  })->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
