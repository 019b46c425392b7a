// Plays whole games on the real window, headless, on a hand-driven clock:
// one game through all 20 levels, then one lost by a wrong click, one by
// time, and one quit in a countdown. Run under a memory checker; exits 1
// if a game did not go as scripted.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/formview.h"
#include "game/frmzd.h"
#include "runtime/clock.h"
#include "runtime/random.h"

namespace {

struct Player {
  rt::ManualClock clock;
  rt::Rng random;
  std::unique_ptr<Frmzd> form = std::make_unique<Frmzd>(clock, random);
  std::unique_ptr<FormView> view = std::make_unique<FormView>(*form);
  int faults = 0;

  Player() {
    form->load();
    view->showCentred();
    QCoreApplication::processEvents();
  }

  void expect(bool ok, const char* what) {
    if (!ok) {
      std::fprintf(stderr, "whole game: %s\n", what);
      ++faults;
    }
  }
  // A button by its widget, a cell where the window draws it.
  void click(const rt::Control& c) {
    if (QWidget* w = view->buttonOf(c))
      QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    else
      QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, view->drawnOf(c)->rect.center());
    QCoreApplication::processEvents();
  }
  void advance(rt::Ms ms) {
    clock.advance(ms);
    QCoreApplication::processEvents();
  }
  int cellThat(bool wins) {
    for (int c = 0; c < form->hiddencell; ++c)
      if ((form->cellkind(c) == form->cellkind(form->hiddencell)) == wins) return c;
    return 0;
  }
  void toBoard() {
    click(form->Cmdok);
    for (int s = 0; s < 4; ++s) advance(1000);
    expect(form->Tmr2.Enabled, "the board did not come up");
  }
  void newGame() {
    click(form->Cmdnew);
    expect(form->Cmdstart.Visible, "New game did not bring back Start");
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  prepareApplication(app);
  auto p = std::make_unique<Player>();
  Frmzd& f = *p->form;

  p->click(f.Cmdstart);
  for (int level = 1; level <= 20; ++level) {
    p->toBoard();
    p->advance(137 * level);  // a different think time on every level
    p->click(f.Img1(p->cellThat(true)));
    if (level < 20) p->click(f.Cmdcont);
  }
  p->expect(f.Lblalp.Visible, "all levels passed is not shown");
  p->view->grab();
  p->newGame();

  p->click(f.Cmdstart);
  p->toBoard();
  p->click(f.Img1(p->cellThat(false)));
  p->expect(f.Line1.Visible, "no cross after a wrong click");
  p->newGame();

  p->click(f.Cmdstart);
  p->toBoard();
  p->advance(20'000);
  p->expect(f.Lbltu.Visible, "no time-out");
  p->newGame();

  p->click(f.Cmdstart);
  p->toBoard();
  p->click(f.Img1(p->cellThat(true)));
  p->click(f.Cmdcont);
  p->click(f.Cmdok);
  p->advance(2000);
  p->click(f.Cmdquit);
  p->expect(!f.Tmr3.Enabled && f.Cmdnew.Visible, "Quit did not end the countdown");
  p->advance(5000);
  p->newGame();

  const int faults = p->faults;
  std::printf("whole game: hi-score %d, %s\n", static_cast<int>(f.hiscore), faults ? "FAILED" : "ok");
  p.reset();
  return faults ? 1 : 0;
}
