#pragma once

#include <QFont>
#include <thread>

#include "runtime/controls.h"

// Turns a control's font into the face the window draws with. "Arial Black"
// falls back to the Lato Black built into the program, and the default font
// is the built-in Lato, so every machine shows the same text.
QFont toQFont(const rt::Font& font);

// Extra room above the text so a stand-in face puts its baseline where
// "Arial Black" would (its ascent is 2254/2048 of the size); 0 for the real one.
int topGap(const rt::Font& font);

// Reads the system's font configuration on a thread of its own, which
// otherwise takes a good part of start-up on the first text drawn. Start it
// before the application object, while Qt connects to the display, and wait
// for it before the first font is used.
class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;
  ~FontConfigWarmUp() { wait(); }
  void wait();

 private:
  std::thread thread_;
};
