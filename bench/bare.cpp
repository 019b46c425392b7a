// A bare Qt window of the game window's size, for the start-up, idle and
// memory figures of the game to be read against.
//   zundrel-bare [--quit-on-frame] [--text]
// --text adds one line of text in Qt's default font: what drawing any text
// at all costs, fonts and shaping included.
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <cstring>

#include "first_frame.h"

int main(int argc, char** argv) {
  bool quitOnFrame = false, text = false;
  for (int a = 1; a < argc; ++a) {
    quitOnFrame |= std::strcmp(argv[a], "--quit-on-frame") == 0;
    text |= std::strcmp(argv[a], "--text") == 0;
  }
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.setFixedSize(1133, 522);  // the game's client area, 16995 x 7830 twips
  QPalette pal = window.palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, Qt::white);
  window.setPalette(pal);
  window.setAutoFillBackground(true);
  if (text) (new QLabel(QStringLiteral("Find out what is the hidden object."), &window))->move(20, 20);
  FirstFrame probe(window, [&] {
    if (quitOnFrame) QCoreApplication::quit();
  });
  window.show();
  return app.exec();
}
