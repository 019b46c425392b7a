/*
 * Builds the controls and carries their changes and clicks. Constructing a control enters it in
 * its form's list, so construction order is the order controls() reports. A property that stores a
 * different value calls touch(), which raises the revision of both control and form and then lets
 * the control react through changed(). Clicks reach a handler only through click(), which tests
 * the control's state first.
 */
#include "runtime/controls.h"

#include <cctype>

#include "runtime/random.h"

namespace rt {

Control::Control(Form& form, Kind kind, std::string name, int index)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index) {
  // The form's own self_ control is left out, so the list holds only the controls placed on the
  // form.
  if (kind != Kind::Form) form.controls_.push_back(this);
}

std::string Control::displayName() const {
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

// The counters rise before changed() runs, so an override such as Timer's already sees the new
// revision. Initial values given to constructors do not pass through here.
void Control::touch() {
  ++revision_;
  ++form_.revision_;
  changed();
}

Visual::Visual(Form& form, Kind kind, std::string name, int index, Twips left, Twips top,
               Twips width, Twips height, bool visible, bool enabled)
    : Control(form, kind, std::move(name), index),
      Left(*this, left),
      Top(*this, top),
      Width(*this, width),
      Height(*this, height),
      Visible(*this, visible),
      Enabled(*this, enabled) {}

Button::Button(Form& form, std::string name, const Def& def)
    : Visual(form, Kind::Button, std::move(name), -1, def.left, def.top, def.width, def.height,
             def.visible),
      Caption(*this, def.caption),
      BackColor(*this, def.face),
      TabIndex(def.tabIndex) {}

void Button::click() {
  if (Visible && Enabled && onClick) onClick();
}

// "&Start" gives 'S' and "A && &b" gives 'B'. The loop stops one short of the end, so a trailing
// "&" is ignored.
char Button::accessKey() const {
  const std::string& c = Caption;
  for (std::size_t i = 0; i + 1 < c.size(); ++i) {
    if (c[i] != '&') continue;
    if (c[i + 1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(c[i + 1])));
    ++i;  // "&&" is a literal ampersand
  }
  return 0;
}

Label::Label(Form& form, std::string name, const Def& def)
    : Visual(form, Kind::Label, std::move(name), -1, def.left, def.top, def.width, def.height,
             def.visible),
      Caption(*this, def.caption),
      ForeColor(*this, def.fore),
      BackColor(*this, 0x000000),
      font(def.font),
      alignment(def.align) {}

// A cell starts hidden, disabled and without a picture, so click() does nothing until both Visible
// and Enabled are set.
Image::Image(Form& form, std::string name, int index, Twips left, Twips top, Twips width,
             Twips height)
    : Visual(form, Kind::Image, std::move(name), index, left, top, width, height, false, false),
      Picture(*this, nullptr) {}

void Image::click() {
  if (Visible && Enabled && onClick) onClick(Int16(index()));
}

PictureBox::PictureBox(Form& form, std::string name, int index, const Bitmap* picture)
    : Control(form, Kind::PictureBox, std::move(name), index), Picture(*this, picture) {}

Line::Line(Form& form, std::string name, int index, const Def& def)
    : Control(form, Kind::Line, std::move(name), index),
      X1(*this, def.x1),
      Y1(*this, def.y1),
      X2(*this, def.x2),
      Y2(*this, def.y2),
      BorderColor(*this, def.color),
      BorderWidth(*this, def.width),
      Visible(*this, false) {}

// BackColor needs a Control as its owner, and self_ fills that role, so a new colour also raises
// the form's revision. Members are initialised in declaration order: name_ must stay declared
// before self_, which copies it.
Form::Form(Clock& clock, Random& random, std::string name, std::string caption, Twips clientWidth,
           Twips clientHeight, Color back)
    : clock_(clock),
      random_(random),
      name_(std::move(name)),
      caption_(std::move(caption)),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight),
      self_(*this, Kind::Form, name_),
      BackColor(self_, back) {}

void Form::load() { Form_Load(); }

double Form::Rnd() { return random_.next(); }

// The list is stored reversed, replacing the previous one: {A, B, C} becomes C, B, A, so drawing
// from the front leaves A on top.
void Form::stackTopmostFirst(const std::vector<Control*>& controls) {
  stacking_.assign(controls.rbegin(), controls.rend());
}

}  // namespace rt
