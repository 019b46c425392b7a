#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <memory>

#include "app/application.h"
#include "app/fonts.h"
#include "app/formview.h"
#include "app/qtclock.h"
#include "game/frmzd.h"

int main(int argc, char** argv) {
  // Whole scale factors only, so the pictures stay sharp on dense screens.
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  FontConfigWarmUp fonts;
  QApplication app(argc, argv);
  prepareApplication(app);
  fonts.wait();

  QtClock clock;
  rt::Rng random;
  std::unique_ptr<Frmzd> form;
  try {
    form = std::make_unique<Frmzd>(clock, random);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zundrel: cannot create the window: %s\n", e.what());
    QMessageBox::critical(nullptr, QStringLiteral("Zundrel"),
                          QStringLiteral("The game cannot start: %1").arg(QString::fromUtf8(e.what())));
    return 1;
  }
  FormView view(*form);
  form->load();
  view.showCentred();
  clock.catchUp();
  return app.exec();
}
