// The button widget: one of the form's buttons as the player sees and
// presses it.
#pragma once

#include <QColor>
#include <QPushButton>
#include <functional>

#include "runtime/controls.h"

// A push button whose Clicks all go to its control: mouse, Space, Return or
// Enter on the focused button, and Alt with its access key. Its face is one
// flat fill of its colour inside a classic bevel.
class ButtonView final : public QPushButton {
 public:
  ButtonView(rt::Button& button, std::function<void()> press, QWidget* parent);
  rt::Button& control() const { return button_; }
  // Shows the control's caption, "&" underlining its access key; the key
  // that presses the button is the control's own, rt::Button::accessKey().
  void showCaption();
  void setFace(const QColor& face);
  QColor face() const { return face_; }

  // The bevel's width, and the inset of the dotted focus rectangle, in pixels.
  static constexpr int kBevel = 2;
  static constexpr int kFocusInset = 3;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  rt::Button& button_;
  QColor face_;
};
