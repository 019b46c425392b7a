#pragma once

#include <gtest/gtest.h>

#include "game/frmzd.h"

// The first cell of the level in play that wins, and the first that loses.
inline int winningCell(const Frmzd& f) {
  for (int c = 0; c < f.hiddencell; ++c) {
    if (f.cellkind(c) == f.cellkind(f.hiddencell)) return c;
  }
  ADD_FAILURE() << "no cell of the hidden kind";
  return 0;
}

inline int losingCell(const Frmzd& f) {
  for (int c = 0; c < f.hiddencell; ++c) {
    if (f.cellkind(c) != f.cellkind(f.hiddencell)) return c;
  }
  ADD_FAILURE() << "every cell is of the hidden kind";
  return 0;
}
