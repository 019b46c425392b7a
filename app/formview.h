#pragma once

#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <unordered_map>
#include <vector>

#include "runtime/clock.h"
#include "runtime/controls.h"

class QLabel;

// Pixels of a place or size in twips; the one place where the two meet.
constexpr int px(rt::Twips t) { return t >= 0 ? (t + 7) / 15 : -((-t + 7) / 15); }

class CellView;
class LineView;

// A push button whose Clicks all go to its control: mouse, Space, Return on
// the focused button, and Alt with its access key.
class ButtonView final : public QPushButton {
 public:
  ButtonView(rt::Button& button, std::function<void()> press, QWidget* parent);
  rt::Button& control() const { return button_; }

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  rt::Button& button_;
};

// The window of a form: one widget per control, stacked as the form says,
// brought up to date after every event.
class FormView final : public QWidget {
 public:
  explicit FormView(rt::Form& form, QWidget* parent = nullptr);
  ~FormView() override;

  // Applies every control change since the last call.
  void sync();

  // Widget of a control, by its display name ("Img1(5)", "Cmdstart").
  QWidget* widgetOf(const rt::Control& control) const;

  // Runs an input event against the form: the clock first catches up, so
  // every tick that was due comes before it.
  void dispatch(const std::function<void()>& input);

  // Centres the window on its screen and shows it.
  void showCentred();

 private:
  struct Entry {
    rt::Control* control;
    QWidget* widget;
    std::uint64_t revision;
  };
  void apply(Entry& e);
  const QImage* imageOf(const rt::Bitmap* bmp);

  rt::Form& form_;
  std::vector<Entry> entries_;
  std::unordered_map<const rt::Control*, QWidget*> byControl_;
  std::unordered_map<const rt::Bitmap*, QImage> images_;
  std::uint64_t formRevision_ = ~std::uint64_t{0};
  rt::Color back_ = ~rt::Color{0};
};
