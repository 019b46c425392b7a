// The window of a form: made from the form's controls, brought up to date
// after every event, and painted, the changed boxes only. Here too are the
// pixels each shown label keeps, the thread that draws the first labels
// while the window comes up, and which cell a click lands on. The buttons
// are widgets of their own (app/buttonview.cpp).
#include "app/formview.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/accessible.h"
#include "app/buttonview.h"
#include "app/fonts.h"
#include "app/icon.h"
#include "app/placement.h"
#include "assets.h"

namespace {

QColor toQColor(rt::Color c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

QRect rectOf(const rt::Visual& v) { return {px(v.Left), px(v.Top), px(v.Width), px(v.Height)}; }

Qt::Alignment toQt(rt::Align a) {
  switch (a) {
    case rt::Align::Right:
      return Qt::AlignRight | Qt::AlignTop;
    case rt::Align::Center:
      return Qt::AlignHCenter | Qt::AlignTop;
    case rt::Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

bool straight(const FormView::Drawn& d) { return d.from.x() == d.to.x() || d.from.y() == d.to.y(); }

}  // namespace

FormView::FormView(rt::Form& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName(QString::fromStdString(form.name()));
  setWindowTitle(QString::fromStdString(form.caption()));
  setFixedSize(px(form.clientWidth()), px(form.clientHeight()));
  // The window paints all of itself, background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setWindowIcon(iconFromIco(assets::icon()));

  // Every picture is made ready once, when the window is created.
  for (rt::Control* c : form.controls()) {
    if (c->kind() == rt::Kind::PictureBox) imageOf(static_cast<rt::PictureBox*>(c)->Picture);
  }

  // Fixed from here on: the labels and lookups point into it.
  stack_.reserve(form.stacking().size());
  for (rt::Control* c : form.stacking()) {  // bottom first
    if (c->kind() != rt::Kind::Label && c->kind() != rt::Kind::Image && c->kind() != rt::Kind::Line) continue;
    Drawn d;
    d.control = c;
    if (c->kind() == rt::Kind::Label) d.align = toQt(static_cast<const rt::Label*>(c)->alignment);
    index_[c] = stack_.size();
    stack_.push_back(d);
  }
  for (const Drawn& d : stack_)
    if (d.control->kind() == rt::Kind::Label) labels_.push_back(&d);

  std::vector<rt::Button*> buttons;
  for (rt::Control* c : form.controls()) {
    if (c->kind() != rt::Kind::Button) continue;
    auto* b = static_cast<rt::Button*>(c);
    buttons.push_back(b);
    auto* w = new ButtonView(*b, [this, b] { dispatch([b] { b->click(); }); }, this);
    w->setObjectName(QString::fromStdString(b->displayName()));
    w->hide();
    buttons_.push_back(w);
  }
  buttonRevisions_.assign(buttons_.size(), ~std::uint64_t{0});
  std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->TabIndex < b->TabIndex; });
  for (std::size_t k = 1; k < buttons.size(); ++k) setTabOrder(buttonOf(*buttons[k - 1]), buttonOf(*buttons[k]));

  form.clock().setAfterRun([this] { sync(); });

  // Fonts last: they may still be getting ready on another thread. A
  // label's font is made when it is first drawn.
  for (ButtonView* w : buttons_) w->setFont(toQFont({}));
  startEarlyLabels();
}

FormView::~FormView() {
  if (earlyPainter_.joinable()) earlyPainter_.join();
  form_.clock().setAfterRun(nullptr);
}

const FormView::Drawn* FormView::drawnOf(const rt::Control& control) const {
  const auto it = index_.find(&control);
  return it == index_.end() ? nullptr : &stack_[it->second];
}

const FormView::Drawn* FormView::drawnAt(QPoint p) const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if (it->shown && it->control->kind() != rt::Kind::Line && it->rect.contains(p)) return &*it;
  }
  return nullptr;
}

ButtonView* FormView::buttonOf(const rt::Control& control) const {
  for (ButtonView* b : buttons_)
    if (&b->control() == &control) return b;
  return nullptr;
}

const QImage* FormView::imageOf(const rt::Bitmap* bmp) {
  if (!bmp) return nullptr;
  auto it = images_.find(bmp);
  if (it == images_.end()) {
    // Reads the bitmap's own pixels: every cell draws the bank's one copy.
    const QImage img(reinterpret_cast<const uchar*>(bmp->pixels()), bmp->width(), bmp->height(),
                     bmp->width() * 4, QImage::Format_RGB32);
    it = images_.emplace(bmp, img).first;
  }
  return &it->second;
}

void FormView::dispatch(const std::function<void()>& input) {
  form_.clock().catchUp();
  input();
  sync();
}

void FormView::labelContent(Drawn& d) {
  const auto* l = static_cast<const rt::Label*>(d.control);
  d.shown = l->Visible;
  d.rect = rectOf(*l);
  d.text = QString::fromStdString(l->Caption);
  d.fore = toQColor(l->ForeColor);
  d.back = toQColor(l->BackColor);
}

void FormView::ensureFont(Drawn& d) {
  if (d.fontReady) return;  // a label's font never changes
  const rt::Font& font = static_cast<const rt::Label*>(d.control)->font;
  d.font = toQFont(font);
  d.gap = topGap(font);
  d.fontReady = true;
}

void FormView::markDirty(const QRect& r) {
  if (r.isEmpty()) return;
  if (dirty_.size() < 8)
    dirty_.push_back(r);
  else
    dirtyRest_ |= r;
}

void FormView::apply(Drawn& d) {
  const bool wasShown = d.shown;
  const QRect before = d.rect;
  const QString caption = d.text;
  switch (d.control->kind()) {
    case rt::Kind::Label:
      labelContent(d);
      d.pixels = {};  // drawn again when next shown
      notifyLabel(d, d.text != caption, d.shown != wasShown);
      break;
    case rt::Kind::Image: {
      const auto* img = static_cast<const rt::Image*>(d.control);
      d.shown = img->Visible;
      d.rect = rectOf(*img);
      d.enabled = img->Enabled;
      d.picture = imageOf(img->Picture);
      break;
    }
    case rt::Kind::Line: {
      const auto* line = static_cast<const rt::Line*>(d.control);
      d.shown = line->Visible;
      d.from = {px(line->X1), px(line->Y1)};
      d.to = {px(line->X2), px(line->Y2)};
      d.width = line->BorderWidth;
      d.colour = toQColor(line->BorderColor);
      d.rect = QRect(d.from, d.to).normalized().adjusted(-d.width, -d.width, d.width, d.width);
      break;
    }
    default:
      break;
  }
  // Only what changes is painted again: the old place and the new.
  if (wasShown) markDirty(before);
  if (d.shown) markDirty(d.rect);
}

void FormView::applyButton(ButtonView& w) {
  const rt::Button& b = w.control();
  w.setGeometry(rectOf(b));
  w.showCaption();
  w.setEnabled(b.Enabled);
  w.setFace(toQColor(b.BackColor));
}

void FormView::notifyLabel(const Drawn& d, bool captionChanged, bool shownChanged) {
  if (!captionChanged && !shownChanged) return;
  const auto at = std::find(labels_.begin(), labels_.end(), &d);
  labelChanged(*this, static_cast<int>(at - labels_.begin()), captionChanged, shownChanged);
}

void FormView::sync() {
  if (form_.BackColor != back_) {
    back_ = form_.BackColor;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(back_));
    setPalette(pal);
    update();
  }
  if (form_.revision() == formRevision_) return;
  formRevision_ = form_.revision();
  for (Drawn& d : stack_) {
    if (d.control->revision() == d.revision) continue;
    d.revision = d.control->revision();
    apply(d);
  }
  if (pressed_ && !(pressed_->shown && pressed_->enabled)) pressed_ = nullptr;
  for (const QRect& r : dirty_) update(r);
  if (!dirtyRest_.isEmpty()) update(dirtyRest_);
  dirty_.clear();
  dirtyRest_ = {};

  // Shows before hides, so a focused button that hides hands the focus to
  // one that is already shown.
  std::vector<ButtonView*> hides;
  for (std::size_t k = 0; k < buttons_.size(); ++k) {
    ButtonView* w = buttons_[k];
    const rt::Button& b = w->control();
    if (b.revision() == buttonRevisions_[k]) continue;
    buttonRevisions_[k] = b.revision();
    applyButton(*w);
    if (b.Visible)
      w->show();
    else
      hides.push_back(w);
  }
  for (ButtonView* w : hides) w->hide();
}

namespace {

// The format of the image the painter draws into, if it is one.
QImage::Format targetFormat(QPainter& p) {
  QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
  return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device)->format()
                                                         : QImage::Format_Invalid;
}

void drawLabelText(QPainter& p, const FormView::Drawn& d, QPoint origin) {
  if (d.text.isEmpty()) return;
  p.setFont(d.font);
  p.setPen(d.fore);
  const QRect box(origin + QPoint(0, d.gap), QSize(d.rect.width(), d.rect.height() - d.gap));
  p.drawText(box, static_cast<int>(d.align) | Qt::TextWordWrap, d.text);
}

// A label's pixels as they would be drawn in place, on an image of the
// window's own format and scale.
QImage renderLabel(const FormView::Drawn& d, QImage::Format format, qreal dpr) {
  QImage pixels(d.rect.size() * static_cast<int>(dpr), format);
  pixels.setDevicePixelRatio(dpr);
  pixels.fill(d.back);
  QPainter p(&pixels);
  drawLabelText(p, d, {0, 0});
  return pixels;
}

bool sameLabel(const FormView::Drawn& a, const FormView::Drawn& b) {
  return a.control == b.control && a.text == b.text && a.fore == b.fore && a.back == b.back &&
         a.rect.size() == b.rect.size() && a.align == b.align;
}

// The format the window will paint into, guessed before it exists: the
// offscreen platform's, or the one X11 and Wayland use. A wrong guess costs
// only the early drawing.
QImage::Format earlyFormat() {
  return QGuiApplication::platformName() == QLatin1String("offscreen") ? QImage::Format_RGB32
                                                                       : QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

void FormView::startEarlyLabels() {
  // Laying out text, shaping it and rasterising its glyphs the first time
  // is most of the first frame. The labels shown at start are drawn on a
  // thread of their own while the window is shown and mapped, each with its
  // own font objects; the first paint takes their pixels if nothing changed.
  earlyDpr_ = devicePixelRatioF();
  earlyFormat_ = earlyFormat();
  if (earlyDpr_ != std::floor(earlyDpr_)) return;
  for (const Drawn& d : stack_) {
    if (d.control->kind() != rt::Kind::Label || !static_cast<const rt::Label*>(d.control)->Visible) continue;
    Drawn early;
    early.control = d.control;
    early.align = d.align;
    labelContent(early);
    early_.push_back(std::move(early));
  }
  earlyPainter_ = std::thread([this] {
    for (Drawn& d : early_) {
      ensureFont(d);
      d.pixels = renderLabel(d, earlyFormat_, earlyDpr_);
      d.font = QFont();  // made on this thread: not to be shared
    }
  });
}

const QImage* FormView::labelImage(Drawn& d, QImage::Format format) {
  // Laying out and shaping the text is most of a label's cost, so each shown
  // label keeps its pixels until it changes.
  const qreal dpr = devicePixelRatioF();
  if (format == QImage::Format_Invalid || dpr != std::floor(dpr)) return nullptr;
  if (earlyPainter_.joinable()) earlyPainter_.join();
  if (d.pixels.isNull() && format == earlyFormat_ && dpr == earlyDpr_) {
    for (Drawn& early : early_) {
      if (!early.pixels.isNull() && sameLabel(early, d)) d.pixels = std::move(early.pixels);
    }
  }
  if (d.pixels.isNull() || d.pixels.format() != format || d.pixels.devicePixelRatio() != dpr) {
    ensureFont(d);
    d.pixels = renderLabel(d, format, dpr);
  }
  return &d.pixels;
}

void FormView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QRegion& region = e->region();
  // One fill of the whole region beats a region cut around every cell.
  const QColor back = palette().color(QPalette::Window);
  for (const QRect& r : region) p.fillRect(r, back);
  const QImage::Format format = targetFormat(p);
  for (Drawn& d : stack_) {
    if (!d.shown || !region.intersects(d.rect)) continue;
    switch (d.control->kind()) {
      case rt::Kind::Label:
        // An opaque box that never grows: the text is cut at its edges.
        if (const QImage* pixels = labelImage(d, format)) {
          p.setClipping(false);
          p.drawImage(d.rect.topLeft(), *pixels);
        } else {
          p.setClipRect(d.rect);
          p.fillRect(d.rect, d.back);
          ensureFont(d);
          drawLabelText(p, d, d.rect.topLeft());
        }
        break;
      case rt::Kind::Image:
        p.setClipping(false);
        if (d.picture)
          p.drawImage(d.rect.topLeft(), *d.picture);  // fills the cell: pictures are the cell's size
        else
          p.fillRect(d.rect, Qt::black);
        break;
      case rt::Kind::Line: {
        p.setClipRect(d.rect);
        const bool flat = straight(d);
        p.setRenderHint(QPainter::Antialiasing, !flat);
        // Square ends close the corners where two edges of the frame meet.
        p.setPen(QPen(d.colour, d.width, Qt::SolidLine, flat ? Qt::SquareCap : Qt::RoundCap));
        const QPointF centre = d.width % 2 ? QPointF(0.5, 0.5) : QPointF(0, 0);
        p.drawLine(QPointF(d.from) + centre, QPointF(d.to) + centre);
        p.setRenderHint(QPainter::Antialiasing, false);
        break;
      }
      default:
        break;
    }
  }
}

void FormView::mousePressEvent(QMouseEvent* e) {
  pressed_ = nullptr;
  if (e->button() != Qt::LeftButton) return;
  const Drawn* d = drawnAt(e->position().toPoint());
  if (d && d->control->kind() == rt::Kind::Image && d->enabled) pressed_ = d;
}

void FormView::mouseReleaseEvent(QMouseEvent* e) {
  const Drawn* d = pressed_;
  pressed_ = nullptr;
  // A click is a press and a release on the same shown, enabled cell.
  if (!d || e->button() != Qt::LeftButton || !d->rect.contains(e->position().toPoint())) return;
  auto* img = static_cast<rt::Image*>(d->control);
  dispatch([img] { img->click(); });
}

void FormView::showCentred() {
  sync();
  showCentredOnScreen(*this);
}
