// The accessible interfaces of a window with painted labels, and of each of
// those labels.
#include "app/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace {

// The window's labels; none once the window has begun to go, when it is a
// plain widget again.
const PaintedLabels* labelsOf(const QWidget* window) { return dynamic_cast<const PaintedLabels*>(window); }

// A null window, or one whose cast in labelsOf() fails, counts as having no labels, so every index
// check built on this count then fails.
int countLabels(const QWidget* window) {
  const PaintedLabels* labels = labelsOf(window);
  return labels ? labels->labelCount() : 0;
}

class LabelItem final : public QAccessibleInterface {
 public:
  LabelItem(QWidget* window, int index) : window_(window), index_(index) {}

  // Must be asked before labelsOf(window_) is dereferenced: a true answer also proves that the
  // cast succeeds.
  bool isValid() const override { return index_ < countLabels(window_); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return isValid() && t == QAccessible::Name ? labelsOf(window_)->labelCaption(index_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = labelsOf(window_)->labelBox(index_);
    // Moves the box from window to screen coordinates: with the window's origin at (100, 50), a
    // label at (10, 20) is reported at (110, 70), its size unchanged.
    return {window_->mapToGlobal(r.topLeft()), r.size()};
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    // The order matters: once the item is invalid, the || stops before labelsOf() could give null.
    s.invisible = !isValid() || !labelsOf(window_)->labelShown(index_);
    return s;
  }

 private:
  // Clears itself when the window is destroyed, so an item that is still held turns invalid
  // instead of dangling.
  QPointer<QWidget> window_;
  int index_;
};

// The window: its labels first, bottom first, then its widgets.
class FormItem final : public QAccessibleWidget {
 public:
  explicit FormItem(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
  ~FormItem() override {
    // The items name no QObject whose end would clear them from Qt's cache, so they are removed
    // here by id.
    for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return labelCount() + QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    if (index < labelCount()) return label(index);
    // Widgets follow the labels: with 5 labels, index 6 is the base class's child 1.
    return QAccessibleWidget::child(index - labelCount());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Comparing pointers works because label() gives the same cached object for the same k each
    // time.
    for (int k = 0; k < labelCount(); ++k)
      if (label(k) == child) return k;
    const int w = QAccessibleWidget::indexOfChild(child);
    // The base's -1 must pass through unshifted; with 5 labels it would otherwise become 4, the
    // last label.
    return w < 0 ? -1 : labelCount() + w;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Child widgets lie over what the window paints, so they are tried before the labels.
    if (QAccessibleInterface* button = QAccessibleWidget::childAt(x, y)) return button;
    for (int k = labelCount() - 1; k >= 0; --k) {  // topmost first
      QAccessibleInterface* l = label(k);
      if (!l->state().invisible && l->rect().contains(x, y)) return l;
    }
    return nullptr;
  }

  // A label's interface, made when first asked for; the cache keeps them
  // until the window goes.
  QAccessibleInterface* label(int k) const {
    if (k < 0 || k >= labelCount()) return nullptr;
    // Fills every place up to k, so that ids_[k] always belongs to label k: asking for label 2
    // first makes 0, 1 and 2.
    while (static_cast<int>(ids_.size()) <= k)
      ids_.push_back(QAccessible::registerAccessibleInterface(new LabelItem(widget(), static_cast<int>(ids_.size()))));
    return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(k)]);
  }

 private:
  int labelCount() const { return countLabels(widget()); }
  mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* factory(const QString&, QObject* object) {
  auto* window = qobject_cast<QWidget*>(object);
  // A null answer leaves the object to Qt's other factories; an object that is no widget ends here
  // too, as a null window.
  return labelsOf(window) ? new FormItem(window) : nullptr;
}

}  // namespace

void installAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  (void)installed;
}

void labelChanged(QWidget& window, int label, bool captionChanged, bool shownChanged) {
  // With no assistive technology listening, this returns before any interface is made.
  if (!QAccessible::isActive() || !(captionChanged || shownChanged)) return;
  // Not the window's own interface if the program installed none.
  const auto* form = dynamic_cast<const FormItem*>(QAccessible::queryAccessibleInterface(&window));
  QAccessibleInterface* item = form ? form->label(label) : nullptr;
  if (!item) return;
  if (captionChanged) {
    QAccessibleEvent e(item, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
  }
  if (shownChanged) {
    // The item's state is read from the window now, so the window must already hold the new
    // visibility when it calls; FormView::apply() updates the label before it notifies.
    QAccessibleEvent e(item, item->state().invisible ? QAccessible::ObjectHide : QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&e);
  }
}
