// The program as app/main.cpp builds it, with a probe that reports its
// first shown frame, and optionally a player who starts a game.
//   zundrel-probe [--quit-on-frame | --play]
// --play presses Start and Next level after the first frame and prints
// "play <ns>" once the board of level 1 is up; the level clock then runs
// for 20 s with no further input.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/application.h"
#include "app/display.h"
#include "app/fonts.h"
#include "app/formview.h"
#include "app/qtclock.h"
#include "first_frame.h"
#include "game/frmzd.h"

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  const bool quitOnFrame = std::strcmp(mode, "--quit-on-frame") == 0;
  const bool play = std::strcmp(mode, "--play") == 0;

  const auto display = displayToStartOn(argc, argv);
  if (!display) return 1;
  PlatformArguments args(argc, argv, *display);
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  FontWarmUp fonts;
  ConnectGuard guard(*display);
  QApplication app(args.argc(), args.argv());
  guard.connected();
  prepareApplication(app);
  fonts.applicationReady();
  QtClock clock;
  rt::Rng random;
  auto form = std::make_unique<Frmzd>(clock, random);
  FormView view(*form);
  form->load();

  FirstFrame probe(view, [&] {
    if (quitOnFrame) QCoreApplication::quit();
    if (!play) return;
    view.dispatch([&] { form->Cmdstart.click(); });
    view.dispatch([&] { form->Cmdok.click(); });
    // The board comes up 4 s later; one look a little after that.
    QTimer::singleShot(4300, &view, [&] {
      std::printf(form->Tmr2.Enabled ? "play %lld\n" : "no play %lld\n", monotonicNs());
      std::fflush(stdout);
    });
  });
  view.showCentred();
  clock.catchUp();
  return app.exec();
}
