#include "app/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "app/formview.h"

namespace {

class LabelItem final : public QAccessibleInterface {
 public:
  LabelItem(FormView* view, int index) : view_(view), index_(index) {}

  bool isValid() const override { return view_ && index_ < static_cast<int>(view_->labels().size()); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return isValid() && t == QAccessible::Name ? drawn().text : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = drawn().rect;
    return {view_->mapToGlobal(r.topLeft()), r.size()};
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    s.invisible = !isValid() || !drawn().shown;
    return s;
  }

 private:
  const FormView::Drawn& drawn() const { return *view_->labels()[static_cast<std::size_t>(index_)]; }
  QPointer<FormView> view_;
  int index_;
};

// The window: its labels first, bottom first, then its buttons.
class FormItem final : public QAccessibleWidget {
 public:
  explicit FormItem(FormView* view) : QAccessibleWidget(view, QAccessible::Window), view_(view) {}
  ~FormItem() override {
    for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return labelCount() + QAccessibleWidget::childCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0) return nullptr;
    if (index < labelCount()) return label(index);
    return QAccessibleWidget::child(index - labelCount());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int k = 0; k < labelCount(); ++k)
      if (label(k) == child) return k;
    const int w = QAccessibleWidget::indexOfChild(child);
    return w < 0 ? -1 : labelCount() + w;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (QAccessibleInterface* button = QAccessibleWidget::childAt(x, y)) return button;
    for (int k = labelCount() - 1; k >= 0; --k) {  // topmost first
      QAccessibleInterface* l = label(k);
      if (!l->state().invisible && l->rect().contains(x, y)) return l;
    }
    return nullptr;
  }

 private:
  int labelCount() const { return static_cast<int>(view_->labels().size()); }
  // Made when first asked for; the cache keeps them until the window goes.
  QAccessibleInterface* label(int k) const {
    while (static_cast<int>(ids_.size()) <= k)
      ids_.push_back(QAccessible::registerAccessibleInterface(new LabelItem(view_, static_cast<int>(ids_.size()))));
    return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(k)]);
  }
  FormView* view_;
  mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* factory(const QString&, QObject* object) {
  if (auto* view = dynamic_cast<FormView*>(object)) return new FormItem(view);
  return nullptr;
}

}  // namespace

void installAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    return true;
  }();
  (void)installed;
}

QAccessibleInterface* labelInterface(const FormView& view, int index) {
  QAccessibleInterface* form = QAccessible::queryAccessibleInterface(const_cast<FormView*>(&view));
  return form && index >= 0 && index < static_cast<int>(view.labels().size()) ? form->child(index) : nullptr;
}
