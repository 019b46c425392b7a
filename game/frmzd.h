#pragma once

#include <vector>

#include "runtime/bitmap.h"
#include "runtime/clock.h"
#include "runtime/controls.h"
#include "runtime/int16.h"
#include "runtime/random.h"

// The game's one window. Every control, field, procedure and handler of the
// game is a member; they talk only through the fields and the controls.
class Frmzd : public rt::Form {
 private:
  std::vector<rt::Bitmap> bank_;  // decoded once; the holders point into it

 public:
  Frmzd(rt::Clock& clock, rt::Random& random);

  // Buttons
  rt::Button Cmdstart, Cmdnew, Cmdcont, Cmdok, Cmdquit;

  // Labels
  rt::Label Lblots, Lblwritten, Lblcopy, Lblinfo, Lblready, Lblalp, Lbltu;
  rt::Label Lblscore1, Lblscore2, Lblhigh1, Lblhigh2, Lbltime1, Lbltime2;
  rt::Label Lbllevel1, Lbllevel2, Lbldif1, Lbldif2, Lblcount1, Lblcount2;

  // The cells, the picture bank, the cross and the frame
  rt::ControlArray<rt::Image> Img1;       // 0..119
  rt::ControlArray<rt::PictureBox> Pic2;  // 0..56; 56 is the marker
  rt::Line Line1, Line2;
  rt::ControlArray<rt::Line> Line3;  // left, right, top, bottom

  rt::Timer Tmr1, Tmr2, Tmr3;

  // Window fields
  double pick = 0;
  double slot = 0;
  double i = 0;
  rt::Int16 pos, score, hiscore, timeleft, level, clicked;
  rt::Array<rt::Int16, 8> kinds;
  rt::Array<rt::Int16, 120> cellkind, slotused, pool;
  rt::Int16 readystep, hiddencell;

  // Procedures
  void tasot();
  void seuraavataso();
  void rasti();
  void naytaoikea();
  void arvonta();
  void taso1asetus();
  void taso2asetus();
  void taso3asetus();
  void taso4asetus();
  void taso5asetus();
  void taso6asetus();
  void taso7asetus();
  void taso8asetus();
  void taso9asetus();
  void taso10asetus();
  void taso11asetus();
  void taso12asetus();
  void taso13asetus();
  void taso14asetus();
  void taso15asetus();
  void taso16asetus();
  void taso17asetus();
  void taso18asetus();
  void taso19asetus();
  void taso20asetus();
  void asetukset();
  void asetukset2();
  void aikaloppu();

  // Handlers
  void Cmdcont_Click();
  void Cmdnew_Click();
  void Cmdok_Click();
  void Cmdquit_Click();
  void Cmdstart_Click();
  void Form_Load() override;
  void Img1_Click(rt::Int16 Index);
  void Tmr1_Timer();
  void Tmr2_Timer();
  void Tmr3_Timer();

 private:
  void mosaicStep();             // one cell of the title mosaic, at i
  void compose(int levelNumber);  // the deal every tasoNasetus runs
  void layOut(int levelNumber);  // the board steps asetukset and asetukset2 share
  void hiscoreUpdate();
};
