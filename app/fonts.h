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

// Gets the fonts ready on threads of their own, which otherwise takes a
// good part of start-up on the main one: first the system's font
// configuration, read while Qt connects to the display; then, once the
// application object exists, the program's own faces and the font list.
// Create it before the application object and call applicationReady()
// after; toQFont() waits for whatever is still under way.
class FontWarmUp {
 public:
  FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;
  ~FontWarmUp() { finish(); }
  void applicationReady();
  // Waits for the work under way; before the application object goes.
  void finish();

 private:
  std::thread thread_;
};
