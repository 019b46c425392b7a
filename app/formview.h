// The window of a form, and px(), where twips become pixels.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "app/accessible.h"
#include "app/buttonview.h"
#include "runtime/clock.h"
#include "runtime/controls.h"

// Pixels of a place or size in twips; the one place where the two meet.
constexpr int px(rt::Twips t) { return t >= 0 ? (t + 7) / 15 : -((-t + 7) / 15); }

// The window of a form. Buttons are widgets of their own; every other
// control (labels, cells, lines) is painted by the window itself, bottom
// first in the form's stacking order, so the board costs one widget, not a
// hundred and fifty. Brought up to date after every event.
class FormView final : public QWidget, public PaintedLabels {
 public:
  explicit FormView(rt::Form& form, QWidget* parent = nullptr);
  ~FormView() override;

  // A control as the window draws it.
  struct Drawn {
    rt::Control* control = nullptr;
    std::uint64_t revision = ~std::uint64_t{0};
    bool shown = false;
    QRect rect;  // its box; for a line, the box it is drawn in
    // labels
    QString text;
    QColor fore, back;
    QFont font;
    bool fontReady = false;  // font and gap, made when first drawn
    int gap = 0;             // room above the text, see topGap()
    Qt::Alignment align;
    QImage pixels;  // the label as last drawn, kept while it shows
    // cells
    bool enabled = false;
    const QImage* picture = nullptr;
    // lines
    QPoint from, to;
    int width = 0;
    QColor colour;
  };

  // Applies every control change since the last call.
  void sync();

  // What the window draws for a label, cell or line; null for a button.
  const Drawn* drawnOf(const rt::Control& control) const;
  // The topmost shown label or cell at a point; lines let clicks through.
  const Drawn* drawnAt(QPoint p) const;
  // The drawn labels, in stacking order, bottom first.
  const std::vector<const Drawn*>& labels() const { return labels_; }
  // The labels as assistive technology reads them, by their place in labels().
  int labelCount() const override { return static_cast<int>(labels_.size()); }
  QString labelCaption(int label) const override { return labelAt(label).text; }
  QRect labelBox(int label) const override { return labelAt(label).rect; }
  bool labelShown(int label) const override { return labelAt(label).shown; }
  ButtonView* buttonOf(const rt::Control& control) const;

  // Runs an input event against the form: the clock first catches up, so
  // every tick that was due comes before it.
  void dispatch(const std::function<void()>& input);

  // Centres the window on its screen and shows it.
  void showCentred();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void apply(Drawn& d);
  void markDirty(const QRect& r);
  const QImage* labelImage(Drawn& d, QImage::Format format);
  static void labelContent(Drawn& d);
  static void ensureFont(Drawn& d);
  void startEarlyLabels();
  void applyButton(ButtonView& b);
  const QImage* imageOf(const rt::Bitmap* bmp);
  void notifyLabel(const Drawn& d, bool captionChanged, bool shownChanged);
  const Drawn& labelAt(int label) const { return *labels_[static_cast<std::size_t>(label)]; }

  rt::Form& form_;
  std::vector<Drawn> stack_;  // bottom first
  std::vector<const Drawn*> labels_;
  std::unordered_map<const rt::Control*, std::size_t> index_;
  std::vector<ButtonView*> buttons_;
  std::vector<std::uint64_t> buttonRevisions_;
  std::unordered_map<const rt::Bitmap*, QImage> images_;
  std::uint64_t formRevision_ = ~std::uint64_t{0};
  rt::Color back_ = ~rt::Color{0};
  const Drawn* pressed_ = nullptr;  // the cell a left press went down on
  // What the last sync changed: a few boxes, then one box around the rest.
  std::vector<QRect> dirty_;
  QRect dirtyRest_;
  // The labels shown at start, drawn on a thread before the first paint.
  std::vector<Drawn> early_;
  qreal earlyDpr_ = 1;
  QImage::Format earlyFormat_ = QImage::Format_Invalid;
  std::thread earlyPainter_;
};
