// The five buttons as the player sees them: a flat face of the button's own
// colour inside a classic bevel, whatever the pointer does, sunken while
// held, and a dotted rectangle on the focused one.
#include <QAccessible>

#include "window_fixture.h"

namespace {

constexpr QRgb kHighlight = 0xFFFFFF, kLight = 0xDFDFDF, kShadow = 0x808080, kDarkShadow = 0x000000;

struct Face {
  const char* name;
  QRgb colour;
  // Keys from the title board that bring the button up.
  const char* keys;
  friend void PrintTo(const Face& f, std::ostream* os) { *os << f.name; }
};

const Face kFaces[] = {
    {"Cmdstart", 0xFFFF00, ""},
    {"Cmdok", 0xFF8000, "S"},
    {"Cmdcont", 0x00FF00, "SNw"},   // w: wait for the board, click a winning cell
    {"Cmdquit", 0xFF00FF, "SNw"},
    {"Cmdnew", 0x00FFFF, "SNwQ"},
};

QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

}  // namespace

class ButtonFace : public WindowTest, public ::testing::WithParamInterface<Face> {
 protected:
  void bringUp(const char* keys) {
    for (const char* k = keys; *k; ++k) {
      if (*k == 'w') {
        clock.advance(4000);
        click(cell(winningCell()));
      } else {
        alt(*k);
      }
    }
  }
  QImage face(QPushButton* b) { return grab().copy(b->geometry()); }
  void moveFocusAway(QPushButton* b) {
    b->clearFocus();
    ASSERT_FALSE(b->hasFocus());
  }

  // Rings of the bevel, outer first, as the given shades.
  void expectBevel(const QImage& img, QRgb outerTL, QRgb outerBR, QRgb innerTL, QRgb innerBR) {
    const int w = img.width(), h = img.height();
    for (int x = 0; x < w - 1; ++x) ASSERT_EQ(at(img, x, 0), outerTL) << "top, x " << x;
    for (int y = 0; y < h - 1; ++y) ASSERT_EQ(at(img, 0, y), outerTL) << "left, y " << y;
    for (int x = 0; x < w; ++x) ASSERT_EQ(at(img, x, h - 1), outerBR) << "bottom, x " << x;
    for (int y = 0; y < h; ++y) ASSERT_EQ(at(img, w - 1, y), outerBR) << "right, y " << y;
    for (int x = 1; x < w - 2; ++x) ASSERT_EQ(at(img, x, 1), innerTL) << "inner top, x " << x;
    for (int y = 1; y < h - 2; ++y) ASSERT_EQ(at(img, 1, y), innerTL) << "inner left, y " << y;
    for (int x = 1; x < w - 1; ++x) ASSERT_EQ(at(img, x, h - 2), innerBR) << "inner bottom, x " << x;
    for (int y = 1; y < h - 1; ++y) ASSERT_EQ(at(img, w - 2, y), innerBR) << "inner right, y " << y;
  }

  // Inside the bevel: the face colour exactly, but for the caption's black
  // ink over it; its top row and both side columns are the face alone.
  void expectFlatFace(const QImage& img, QRgb colour) {
    const int w = img.width(), h = img.height();
    int flat = 0;
    for (int y = 2; y < h - 2; ++y)
      for (int x = 2; x < w - 2; ++x) {
        const QRgb p = at(img, x, y);
        flat += p == colour;
        const bool edge = y == 2 || x == 2 || x == w - 3;
        if (edge) {
          ASSERT_EQ(p, colour) << x << "," << y;
        } else {
          ASSERT_TRUE(qRed(p) <= qRed(colour) && qGreen(p) <= qGreen(colour) && qBlue(p) <= qBlue(colour))
              << "not the face nor ink over it at " << x << "," << y;
        }
      }
    EXPECT_GT(flat, (w - 4) * (h - 4) * 7 / 10);
  }
};

TEST_P(ButtonFace, IsItsColourFlatInsideARaisedBevelWithThePointerOverItOrNot) {
  const Face& f = GetParam();
  bringUp(f.keys);
  QPushButton* b = button(f.name);
  ASSERT_TRUE(shown(b));
  moveFocusAway(b);

  // Moved through the window, as a display reports it: Wayland lets no
  // client warp the real pointer.
  QTest::mouseMove(view->windowHandle(), QPoint(2, 2));
  const QImage rest = face(b);
  keep(rest, (std::string(f.name) + "-rest").c_str());
  expectBevel(rest, kHighlight, kDarkShadow, kLight, kShadow);
  expectFlatFace(rest, f.colour);

  QTest::mouseMove(view->windowHandle(), b->geometry().center());
  // On a real display the pointer's arrival is reported a little later.
  for (int k = 0; k < 100 && !b->underMouse(); ++k) QTest::qWait(10);
  ASSERT_TRUE(b->underMouse());
  EXPECT_EQ(face(b), rest) << "the face changes under the pointer";
}

TEST_P(ButtonFace, FocusShowsADottedRectangleInsideTheFace) {
  const Face& f = GetParam();
  bringUp(f.keys);
  QPushButton* b = button(f.name);
  b->setFocus();
  ASSERT_TRUE(b->hasFocus());
  const QImage img = face(b);
  keep(img, (std::string(f.name) + "-focus").c_str());
  expectBevel(img, kHighlight, kDarkShadow, kLight, kShadow);

  const int i = ButtonView::kFocusInset, right = img.width() - 1 - i, bottom = img.height() - 1 - i;
  // Every other pixel of the rectangle is black, from its top-left corner.
  // The caption may cross the top and bottom edges of a small button's
  // rectangle, so those are read near the ends, clear of the centred text.
  const auto dot = [&](int x, int y) { return (x - i + y - i) % 2 == 0 ? 0x000000u : f.colour; };
  for (int y = i; y <= bottom; ++y) {
    EXPECT_EQ(at(img, i, y), dot(i, y)) << "left, y " << y;
    EXPECT_EQ(at(img, right, y), dot(right, y)) << "right, y " << y;
  }
  for (int k = 0; k < 6; ++k) {
    for (const int y : {i, bottom}) {
      EXPECT_EQ(at(img, i + k, y), dot(i + k, y)) << "x " << i + k << ", y " << y;
      EXPECT_EQ(at(img, right - k, y), dot(right - k, y)) << "x " << right - k << ", y " << y;
    }
  }
  // Outside it the face is still flat.
  for (int x = 2; x < img.width() - 2; ++x) EXPECT_EQ(at(img, x, 2), f.colour);

  moveFocusAway(b);
  const QImage after = face(b);
  for (int y = i; y <= bottom; ++y) ASSERT_EQ(at(after, i, y), f.colour) << "focus left behind, y " << y;
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonFace, ::testing::ValuesIn(kFaces),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WindowTest, HeldButtonIsSunkenAndClicksOnRelease) {
  QPushButton* b = button("Cmdstart");
  const QPoint mid = b->rect().center();
  QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, mid);
  const QImage held = grab().copy(b->geometry());
  keep(held, "Cmdstart-held");
  // The bevel turns over: dark above and left, light below and right.
  EXPECT_EQ(at(held, 5, 0), kDarkShadow);
  EXPECT_EQ(at(held, 0, 10), kDarkShadow);
  EXPECT_EQ(at(held, 5, held.height() - 1), kHighlight);
  EXPECT_EQ(at(held, held.width() - 1, 10), kHighlight);
  EXPECT_EQ(at(held, 5, 1), kShadow);
  EXPECT_EQ(at(held, 10, 10), 0xFFFF00u);  // the face keeps its colour
  EXPECT_TRUE(shown(b));                   // nothing happens until the release

  QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, mid);
  EXPECT_FALSE(shown(b));
  EXPECT_TRUE(shown(button("Cmdok")));
}

TEST_F(WindowTest, AssistiveTechnologyReadsTheShownCaptionsAndTheButtons) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(view.get());
  ASSERT_NE(window, nullptr);
  const auto read = [&] {
    std::map<QString, bool> texts;  // caption -> shown
    std::vector<QString> buttons;
    for (int k = 0; k < window->childCount(); ++k) {
      QAccessibleInterface* c = window->child(k);
      EXPECT_EQ(window->indexOfChild(c), k);
      EXPECT_EQ(c->parent(), window);
      if (c->role() == QAccessible::StaticText) {
        texts[c->text(QAccessible::Name)] = !c->state().invisible;
      } else if (c->role() == QAccessible::Button && !c->state().invisible) {
        buttons.push_back(c->text(QAccessible::Name));
      }
    }
    return std::pair{texts, buttons};
  };

  auto [texts, buttons] = read();
  EXPECT_TRUE(texts["ZUNDREL"]);
  EXPECT_TRUE(texts["Find out what is the hidden object. Click same kind of object, than hidden object before time ends."]);
  EXPECT_FALSE(texts["Get ready! 3"]);
  EXPECT_FALSE(texts["different kind of objects"]);
  EXPECT_EQ(buttons, std::vector<QString>{"Start"});

  alt('S');
  std::tie(texts, buttons) = read();
  EXPECT_TRUE(texts["different kind of objects"]);
  EXPECT_TRUE(texts["units every different objects"]);
  EXPECT_TRUE(texts[" 1"]);
  EXPECT_EQ(buttons, std::vector<QString>{"Next level"});

  // A point on a label finds that label, where the player sees it.
  const QPoint title = view->mapToGlobal(rect("Lblots").center());
  QAccessibleInterface* hit = window->childAt(title.x(), title.y());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->text(QAccessible::Name), "ZUNDREL");
  EXPECT_EQ(hit->rect(), QRect(view->mapToGlobal(rect("Lblots").topLeft()), rect("Lblots").size()));
}

TEST_F(WindowTest, KeptLabelPixelsMatchTextDrawnInPlace) {
  // The screen shows labels from their kept pixels; a grab of the widget
  // draws every label's text afresh. The two agree on every screen.
  alt('S');
  alt('N');
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE(step);
    const QImage screen = grab();
    const QImage fresh = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen, fresh);
    for (const FormView::Drawn* l : view->labels())
      EXPECT_EQ(l->shown, !l->pixels.isNull()) << l->control->displayName();
    clock.advance(1000);
  }
}
