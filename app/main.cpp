#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include "app/application.h"
#include "app/fonts.h"
#include "app/formview.h"
#include "app/qtclock.h"
#include "game/frmzd.h"

namespace {

// Qt aborts with a long hint when it finds no display; one line says it.
// A platform chosen the standard ways, by -platform or QT_QPA_PLATFORM, is
// left to Qt.
bool noDisplay(int argc, char** argv) {
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM")) return false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a.starts_with("--")) a.remove_prefix(1);
    if (a == "-platform" || a.starts_with("-platform=")) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (noDisplay(argc, argv)) {
    std::fputs("zundrel: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n", stderr);
    return 1;
  }
  // Whole scale factors only, so the pictures stay sharp on dense screens.
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  FontWarmUp fonts;
  QApplication app(argc, argv);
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
  FormView view(*form);
  form->load();
  view.showCentred();
  clock.catchUp();
  const int status = app.exec();
  fonts.finish();
  return status;
}
