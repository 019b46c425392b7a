#include "app/formview.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcutEvent>
#include <QStyle>
#include <algorithm>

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

}  // namespace

// An image cell: its picture at its own size, from the top-left corner.
class CellView final : public QWidget {
 public:
  CellView(std::function<void()> press, QWidget* parent) : QWidget(parent), press_(std::move(press)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }
  void setPicture(const QImage* p) {
    if (p != picture_) {
      picture_ = p;
      update();
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (picture_)
      p.drawImage(0, 0, *picture_);  // fills the cell: pictures are the cell's size
    else
      p.fillRect(rect(), Qt::black);
  }
  void mousePressEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (click) press_();
  }

 private:
  std::function<void()> press_;
  const QImage* picture_ = nullptr;
  bool pressed_ = false;
};

// A straight line: a widget over its bounding box that lets clicks through.
class LineView final : public QWidget {
 public:
  LineView(rt::Line& line, QWidget* parent) : QWidget(parent), line_(line) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }
  void place() {
    const int w = line_.BorderWidth;
    const QPoint a(px(line_.X1), px(line_.Y1));
    const QPoint b(px(line_.X2), px(line_.Y2));
    const QRect box = QRect(a, b).normalized().adjusted(-w, -w, w, w);
    setGeometry(box);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int w = line_.BorderWidth;
    const QPoint a(px(line_.X1), px(line_.Y1));
    const QPoint b(px(line_.X2), px(line_.Y2));
    const bool straight = a.x() == b.x() || a.y() == b.y();
    p.setRenderHint(QPainter::Antialiasing, !straight);
    // Square ends close the corners where two edges of the frame meet.
    p.setPen(QPen(toQColor(line_.BorderColor), w, Qt::SolidLine, straight ? Qt::SquareCap : Qt::RoundCap));
    const QPointF o = pos();
    const QPointF centre = w % 2 ? QPointF(0.5, 0.5) : QPointF(0, 0);
    p.drawLine(QPointF(a) - o + centre, QPointF(b) - o + centre);
  }

 private:
  rt::Line& line_;
};

ButtonView::ButtonView(rt::Button& button, std::function<void()> press, QWidget* parent)
    : QPushButton(parent), button_(button) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, std::move(press));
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
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    click();
    return;
  }
  QPushButton::keyPressEvent(e);
}

FormView::FormView(rt::Form& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName(QString::fromStdString(form.name()));
  setWindowTitle(QString::fromStdString(form.caption()));
  setFixedSize(px(form.clientWidth()), px(form.clientHeight()));
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  setWindowIcon(iconFromIco(assets::icon()));

  // Every picture is made ready once, when the window is created.
  for (rt::Control* c : form.controls()) {
    if (c->kind() == rt::Kind::PictureBox) imageOf(static_cast<rt::PictureBox*>(c)->Picture);
  }

  auto add = [this](rt::Control* c, QWidget* w) {
    w->setObjectName(QString::fromStdString(c->displayName()));
    w->hide();
    entries_.push_back({c, w, ~std::uint64_t{0}});
    byControl_[c] = w;
  };
  for (rt::Control* c : form.stacking()) {  // bottom first: each new child lies above the last
    switch (c->kind()) {
      case rt::Kind::Label: {
        auto* l = static_cast<rt::Label*>(c);
        auto* w = new QLabel(this);
        w->setTextFormat(Qt::PlainText);
        w->setWordWrap(true);
        w->setAutoFillBackground(true);
        w->setFont(toQFont(l->font));
        w->setAlignment(toQt(l->alignment));
        w->setContentsMargins(0, topGap(l->font), 0, 0);
        w->setIndent(0);
        add(c, w);
        break;
      }
      case rt::Kind::Image: {
        auto* img = static_cast<rt::Image*>(c);
        add(c, new CellView([this, img] { dispatch([img] { img->click(); }); }, this));
        break;
      }
      case rt::Kind::Line:
        add(c, new LineView(*static_cast<rt::Line*>(c), this));
        break;
      default:
        break;
    }
  }
  std::vector<rt::Button*> buttons;
  for (rt::Control* c : form.controls()) {
    if (c->kind() != rt::Kind::Button) continue;
    auto* b = static_cast<rt::Button*>(c);
    buttons.push_back(b);
    auto* w = new ButtonView(*b, [this, b] { dispatch([b] { b->click(); }); }, this);
    w->setFont(toQFont({}));
    add(c, w);
  }
  std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->TabIndex < b->TabIndex; });
  for (std::size_t k = 1; k < buttons.size(); ++k) setTabOrder(byControl_[buttons[k - 1]], byControl_[buttons[k]]);

  form.clock().setAfterRun([this] { sync(); });
}

FormView::~FormView() { form_.clock().setAfterRun(nullptr); }

QWidget* FormView::widgetOf(const rt::Control& control) const {
  const auto it = byControl_.find(&control);
  return it == byControl_.end() ? nullptr : it->second;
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

void FormView::apply(Entry& e) {
  QWidget* w = e.widget;
  switch (e.control->kind()) {
    case rt::Kind::Label: {
      auto* l = static_cast<rt::Label*>(e.control);
      auto* q = static_cast<QLabel*>(w);
      q->setGeometry(rectOf(*l));
      q->setText(QString::fromStdString(l->Caption));
      QPalette pal = q->palette();
      pal.setColor(QPalette::Window, toQColor(l->BackColor));
      pal.setColor(QPalette::WindowText, toQColor(l->ForeColor));
      q->setPalette(pal);
      break;
    }
    case rt::Kind::Image: {
      auto* img = static_cast<rt::Image*>(e.control);
      auto* c = static_cast<CellView*>(w);
      c->setGeometry(rectOf(*img));
      c->setEnabled(img->Enabled);
      c->setPicture(imageOf(img->Picture));
      break;
    }
    case rt::Kind::Line:
      static_cast<LineView*>(w)->place();
      break;
    case rt::Kind::Button: {
      auto* b = static_cast<rt::Button*>(e.control);
      auto* q = static_cast<ButtonView*>(w);
      q->setGeometry(rectOf(*b));
      q->setText(QString::fromStdString(b->Caption));
      q->setEnabled(b->Enabled);
      QPalette pal = q->palette();
      pal.setColor(QPalette::Button, toQColor(b->BackColor));
      pal.setColor(QPalette::ButtonText, Qt::black);
      q->setPalette(pal);
      break;
    }
    default:
      break;
  }
}

namespace {
bool visibleOf(const rt::Control& c) {
  if (c.kind() == rt::Kind::Line) return static_cast<const rt::Line&>(c).Visible;
  return static_cast<const rt::Visual&>(c).Visible;
}
}  // namespace

void FormView::sync() {
  if (form_.BackColor != back_) {
    back_ = form_.BackColor;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(back_));
    setPalette(pal);
  }
  if (form_.revision() == formRevision_) return;
  formRevision_ = form_.revision();
  // Shows before hides, so a focused button that hides hands the focus to
  // one that is already shown.
  std::vector<QWidget*> hides;
  for (Entry& e : entries_) {
    if (e.control->revision() == e.revision) continue;
    e.revision = e.control->revision();
    apply(e);
    if (visibleOf(*e.control))
      e.widget->show();
    else
      hides.push_back(e.widget);
  }
  for (QWidget* w : hides) w->hide();
}

void FormView::showCentred() {
  sync();
  showCentredOnScreen(*this);
}
