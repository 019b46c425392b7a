/*
 * Picks a display, brings up Qt, then builds the form and its window. Control then stays in the
 * event loop until the program quits. The exit code is the loop's status, or 1 when no display is
 * found or building the form throws.
 */
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "app/application.h"
#include "app/display.h"
#include "app/fonts.h"
#include "app/formview.h"
#include "app/qtclock.h"
#include "game/frmzd.h"

int main(int argc, char** argv) {
  const auto display = displayToStartOn(argc, argv);
  if (!display) return 1;
  // QApplication refers to its argument count and array for as long as it lives, so their holder
  // is declared first and outlives it.
  PlatformArguments args(argc, argv, *display);
  // Whole scale factors only, so the pictures stay sharp on dense screens.
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  FontWarmUp fonts;
  ConnectGuard guard(*display);
  QApplication app(args.argc(), args.argv());
  guard.connected();
  prepareApplication(app);
  fonts.applicationReady();

  QtClock clock;
  rt::Rng random;
  std::unique_ptr<Frmzd> form;
  try {
    form = std::make_unique<Frmzd>(clock, random);
  } catch (const std::exception& e) {
    fonts.finish();
    std::fprintf(stderr, "zundrel: cannot create the window: %s\n", e.what());
    QMessageBox::critical(nullptr, QStringLiteral("Zundrel"),
                          QStringLiteral("The game cannot start: %1").arg(QString::fromUtf8(e.what())));
    return 1;
  }
  // Keeps a reference to the form; declared after it, the view is destroyed first.
  FormView view(*form);
  form->load();
  view.showCentred();
  clock.catchUp();
  const int status = app.exec();
  fonts.finish();
  return status;
}
