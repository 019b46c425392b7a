// The button widget: what presses it, and its face, drawn here in place of
// the style's.
#include "app/buttonview.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace {

// The classic bevel's four shades, outer and inner, light and dark.
const QColor kHighlight(0xFF, 0xFF, 0xFF);
const QColor kLight(0xDF, 0xDF, 0xDF);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kDarkShadow(0x00, 0x00, 0x00);

// One ring of a bevel: `topLeft` along the top and left edges, `bottomRight`
// along the bottom and right, which own the two far corners.
//
// At one device pixel to the pixel these are the rings Qt's qDrawWinButton()
// draws in these shades, raised and sunken, to the pixel. They are filled
// here all the same: Qt strokes its rings as lines, about eight times as
// slow (a tenth of a repaint of the title board), and on a scaled screen
// makes each ring one device pixel thin, which leaves a gap round the face.
void ring(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
  p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), topLeft);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height() - 1), bottomRight);
}

}  // namespace

ButtonView::ButtonView(rt::Button& button, std::function<void()> press, QWidget* parent)
    : QPushButton(parent), button_(button) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  setAttribute(Qt::WA_OpaquePaintEvent);  // the bevel and the face cover every pixel
  connect(this, &QPushButton::clicked, this, std::move(press));
}

void ButtonView::showCaption() {
  const QString caption = QString::fromStdString(button_.Caption);
  if (caption == text()) return;
  // setText() also makes Qt's own reading of the "&" the shortcut; the
  // control's key replaces it.
  setText(caption);
  const char key = button_.accessKey();
  setShortcut(key ? QKeySequence(Qt::ALT | Qt::Key(static_cast<unsigned char>(key))) : QKeySequence());
}

void ButtonView::setFace(const QColor& face) {
  if (face == face_) return;
  face_ = face;
  update();
}

bool ButtonView::event(QEvent* e) {
  // The access key clicks at once, without the pressed-look delay.
  if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(e)->isAmbiguous()) {
    if (isVisible() && isEnabled()) click();
    return true;
  }
  return QPushButton::event(e);
}

void ButtonView::keyPressEvent(QKeyEvent* e) {
  // Keypad Enter carries the keypad modifier; no other modifier may.
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    click();
    return;
  }
  QPushButton::keyPressEvent(e);
}

void ButtonView::paintEvent(QPaintEvent*) {
  // Drawn here rather than by the style, which would shade the face and
  // change it under the pointer: the face is exactly the button's colour.
  QPainter p(this);
  const QRect r = rect();
  const bool sunken = isDown();
  if (sunken) {
    ring(p, r, kDarkShadow, kHighlight);
    ring(p, r.adjusted(1, 1, -1, -1), kShadow, kLight);
  } else {
    ring(p, r, kHighlight, kDarkShadow);
    ring(p, r.adjusted(1, 1, -1, -1), kLight, kShadow);
  }
  const QRect faceRect = r.adjusted(kBevel, kBevel, -kBevel, -kBevel);
  p.fillRect(faceRect, face_);

  p.setClipRect(faceRect);
  p.setPen(isEnabled() ? QColor(Qt::black) : kShadow);
  p.drawText(faceRect.translated(sunken ? 1 : 0, sunken ? 1 : 0), Qt::AlignCenter | Qt::TextShowMnemonic, text());
  if (hasFocus()) {
    // Every other pixel, from a black corner, as classic focus rectangles are drawn.
    const QRect f = r.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
    QPolygon dots;
    for (int x = f.left(); x <= f.right(); ++x) {
      if ((x - f.left()) % 2 == 0) dots << QPoint(x, f.top());
      if ((x - f.left() + f.height() - 1) % 2 == 0) dots << QPoint(x, f.bottom());
    }
    for (int y = f.top() + 1; y < f.bottom(); ++y) {
      if ((y - f.top()) % 2 == 0) dots << QPoint(f.left(), y);
      if ((y - f.top() + f.width() - 1) % 2 == 0) dots << QPoint(f.right(), y);
    }
    p.setPen(Qt::black);
    p.drawPoints(dots);
  }
}
