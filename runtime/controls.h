#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/int16.h"

namespace rt {

class Clock;
class Form;
class Random;

using Twips = int;            // 15 to a pixel at 96 dpi
using Color = std::uint32_t;  // 0xRRGGBB

enum class Kind { Form, Button, Label, Image, PictureBox, Line, Timer };
enum class Align { Left, Right, Center };

struct Font {
  std::string name;  // empty: the toolkit's default font
  double size = 0;   // points
  int weight = 400;
  bool italic = false;
  bool operator==(const Font&) const = default;
};

class Control;

// A property of a control. Storing a different value marks the control
// changed, so the front end redraws only what the game touched.
template <class T>
class Prop {
 public:
  Prop(Control& owner, T value) : owner_(owner), value_(std::move(value)) {}
  Prop(const Prop&) = delete;
  Prop& operator=(const Prop& other) { return *this = other.value_; }
  Prop& operator=(const T& value);
  operator const T&() const { return value_; }  // NOLINT: reads like a field
  const T& get() const { return value_; }

 private:
  Control& owner_;
  T value_;
};

class Control {
 public:
  Control(Form& form, Kind kind, std::string name, int index = -1);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  int index() const { return index_; }  // place in its control array, -1 if none
  std::string displayName() const;      // "Img1(5)", "Cmdstart"
  std::uint64_t revision() const { return revision_; }
  Form& form() const { return form_; }

  void touch();

 protected:
  virtual void changed() {}

 private:
  Form& form_;
  Kind kind_;
  std::string name_;
  int index_;
  std::uint64_t revision_ = 0;
};

template <class T>
Prop<T>& Prop<T>::operator=(const T& value) {
  if (!(value_ == value)) {
    value_ = value;
    owner_.touch();
  }
  return *this;
}

// Shared by every control that has a place on the window.
class Visual : public Control {
 public:
  Visual(Form& form, Kind kind, std::string name, int index, Twips left, Twips top, Twips width,
         Twips height, bool visible, bool enabled = true);
  Prop<Twips> Left, Top, Width, Height;
  Prop<bool> Visible;
  Prop<bool> Enabled;
};

class Button : public Visual {
 public:
  struct Def {
    Twips left, top, width, height;
    std::string caption;
    Color face;
    int tabIndex;
    bool visible;
  };
  Button(Form& form, std::string name, const Def& def);
  Prop<std::string> Caption;
  Prop<Color> BackColor;
  const int TabIndex;
  std::function<void()> onClick;

  // A press by mouse, access key or keyboard: raises Click only while the
  // button is shown and enabled.
  void click();
  // The character after "&" in the caption, upper case; 0 if none.
  char accessKey() const;
};

class Label : public Visual {
 public:
  struct Def {
    Twips left, top, width, height;
    std::string caption;
    Color fore;
    Font font;
    Align align;
    bool visible;
  };
  Label(Form& form, std::string name, const Def& def);
  Prop<std::string> Caption;
  Prop<Color> ForeColor;
  Prop<Color> BackColor;
  const Font font;
  const Align alignment;
};

// An image cell: shows its picture unscaled from its top-left corner.
class Image : public Visual {
 public:
  Image(Form& form, std::string name, int index, Twips left, Twips top, Twips width, Twips height);
  Prop<const Bitmap*> Picture;
  std::function<void(Int16)> onClick;  // gets the cell's index

  void click();
};

// A holder of a picture; never drawn.
class PictureBox : public Control {
 public:
  PictureBox(Form& form, std::string name, int index, const Bitmap* picture);
  Prop<const Bitmap*> Picture;
};

class Line : public Control {
 public:
  struct Def {
    Color color;
    int width;  // pixels
    Twips x1, y1, x2, y2;
  };
  Line(Form& form, std::string name, int index, const Def& def);
  Prop<Twips> X1, Y1, X2, Y2;
  Prop<Color> BorderColor;
  Prop<int> BorderWidth;  // pixels
  Prop<bool> Visible;
};

// A control array with its bounds 0..size-1, addressed like Img1(i).
template <class T>
class ControlArray {
 public:
  template <class Make>
  ControlArray(int size, Make make) {
    for (int i = 0; i < size; ++i) make(items_, i);
  }
  T& operator()(int index) { return items_.at(check(index)); }
  T& operator()(double index) {
    const int whole = static_cast<int>(index);
    if (whole != index) throw std::out_of_range("control array index is not whole");
    return (*this)(whole);
  }
  const T& operator()(int index) const { return items_.at(check(index)); }
  int size() const { return static_cast<int>(items_.size()); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }

 private:
  std::size_t check(int index) const {
    if (index < 0 || index >= size()) throw std::out_of_range("control array index out of range");
    return static_cast<std::size_t>(index);
  }
  std::deque<T> items_;
};

// The top-level window: owns its controls, the clock its timers run on and
// the random generator its handlers draw from.
class Form {
 public:
  Form(Clock& clock, Random& random, std::string name, std::string caption, Twips clientWidth,
       Twips clientHeight, Color back);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form() = default;

  // Raises Load; the toolkit does this once, before the first event.
  void load();

  Clock& clock() const { return clock_; }
  double Rnd();  // the next number of the generator

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  Twips clientWidth() const { return clientWidth_; }
  Twips clientHeight() const { return clientHeight_; }

  // Every control in the order it was created.
  const std::vector<Control*>& controls() const { return controls_; }
  // The drawn controls but buttons, bottom first; buttons lie above all.
  const std::vector<Control*>& stacking() const { return stacking_; }
  // Counts every change of any control's property.
  std::uint64_t revision() const { return revision_; }

 protected:
  virtual void Form_Load() {}
  // Sets the stacking order, topmost first, as a window definition lists it.
  void stackTopmostFirst(const std::vector<Control*>& controls);

 private:
  friend class Control;
  Clock& clock_;
  Random& random_;
  std::string name_;
  std::string caption_;
  Twips clientWidth_;
  Twips clientHeight_;
  std::vector<Control*> controls_;
  std::vector<Control*> stacking_;
  std::uint64_t revision_ = 0;
  Control self_;

 public:
  Prop<Color> BackColor;
};

}  // namespace rt
