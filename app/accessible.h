// What assistive technology reads of a window that paints its labels itself
// rather than making them widgets: each label is a static text child of the
// window, named by its caption, beside the window's own widgets.
#pragma once

#include <QRect>
#include <QString>

class QWidget;

// A window's painted labels, by their place in its stacking order, bottom
// first. The window implements it; the accessibility layer reads it.
class PaintedLabels {
 public:
  virtual int labelCount() const = 0;
  virtual QString labelCaption(int label) const = 0;
  virtual QRect labelBox(int label) const = 0;  // in the window's pixels
  virtual bool labelShown(int label) const = 0;

 protected:
  virtual ~PaintedLabels() = default;
};

// Lets every widget that is also PaintedLabels tell assistive technology
// about its labels. Done once, by the program as it starts.
void installAccessibility();

// Tells assistive technology that a label's caption, or whether it shows,
// has changed.
void labelChanged(QWidget& window, int label, bool captionChanged, bool shownChanged);
