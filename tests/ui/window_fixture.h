#pragma once

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/formview.h"
#include "game/frmzd.h"
#include "tests/support/cells.h"

// The real window on a hand-driven clock and a generator a test can feed.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<Frmzd>(clock, random);
    view = std::make_unique<FormView>(*form);
    form->load();
    view->showCentred();
    QApplication::setActiveWindow(view.get());
    // A Wayland compositor activates windows itself; there the window is
    // ready once shown.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
      ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    else
      ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  }
  void TearDown() override {
    view.reset();
    form.reset();
  }

  // The buttons are widgets; labels, cells and lines are painted by the
  // window, and a test reads them as the window draws them, by name.
  QPushButton* button(const std::string& name) const {
    return view->findChild<QPushButton*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly);
  }
  static std::string cell(int c) { return "Img1(" + std::to_string(c) + ")"; }
  static std::string label(const std::string& name) { return name; }
  const FormView::Drawn& drawn(const std::string& name) const {
    if (byName_.empty())
      for (rt::Control* c : form->controls()) byName_[c->displayName()] = c;
    const auto it = byName_.find(name);
    if (it != byName_.end())
      if (const FormView::Drawn* d = view->drawnOf(*it->second)) return *d;
    ADD_FAILURE() << "the window draws no " << name;
    static const FormView::Drawn none;
    return none;
  }
  bool shown(QWidget* w) const { return w && w->isVisibleTo(view.get()); }
  bool shown(const std::string& name) const {
    if (QPushButton* b = button(name)) return shown(b);
    return drawn(name).shown;
  }
  QRect rect(const std::string& name) const { return drawn(name).rect; }
  bool enabled(const std::string& name) const { return drawn(name).enabled; }
  QString text(const std::string& name) const { return drawn(name).text; }

  void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }
  // A click on the window where the named label or cell is drawn.
  void click(const std::string& name) {
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, rect(name).center());
  }
  void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view.get();
    QTest::keyClick(target, key, mods);
  }
  void alt(char letter) { press(static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')), Qt::AltModifier); }

  QImage grab() const {
    view->repaint();
    QImage shot = view->screen()->grabWindow(view->winId()).toImage();
    // No Wayland client may read the screen: there, what the window handed
    // to the compositor is its backing store.
    if (shot.isNull())
      if (auto* store = view->backingStore(); store && store->paintDevice()->devType() == QInternal::Image)
        shot = *static_cast<QImage*>(store->paintDevice());
    return shot.convertToFormat(QImage::Format_RGB32);
  }
  // Keeps a grab for a person to look at, when ZUNDREL_GRAB_DIR is set.
  void keep(const QImage& img, const char* name) const {
    const QByteArray dir = qgetenv("ZUNDREL_GRAB_DIR");
    if (!dir.isEmpty()) img.save(QString::fromUtf8(dir) + "/" + name + ".png");
  }

  int winningCell() const { return ::winningCell(*form); }
  int losingCell() const { return ::losingCell(*form); }

  rt::ManualClock clock;
  rt::FedRandom random;
  std::unique_ptr<Frmzd> form;
  std::unique_ptr<FormView> view;

 private:
  mutable std::unordered_map<std::string, rt::Control*> byName_;
};

inline QRgb rgbOf(rt::Color c) { return qRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
