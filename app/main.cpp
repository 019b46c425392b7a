#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <cstdio>
#include <exception>
#include <memory>

#include "app/formview.h"
#include "app/qtclock.h"
#include "game/frmzd.h"

int main(int argc, char** argv) {
  // The fixed 1133 x 522 window is laid out in pixels at 96 dpi.
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));  // raised faces in the button colours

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
