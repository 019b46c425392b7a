#pragma once

class QAccessibleInterface;
class FormView;

// The labels are painted by the window, not widgets of their own, so the
// window tells assistive technology about them itself: each label is a
// static text child of the window, named by its caption, beside the buttons.
void installAccessibility();

// The interface of one of the window's labels, by its place in
// FormView::labels(); null if there is none.
QAccessibleInterface* labelInterface(const FormView& view, int index);
