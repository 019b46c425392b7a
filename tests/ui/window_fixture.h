#pragma once

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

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
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
  }
  void TearDown() override {
    view.reset();
    form.reset();
  }

  template <class W = QWidget>
  W* widget(const std::string& name) const {
    return view->findChild<W*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly);
  }
  QWidget* cell(int c) const { return widget("Img1(" + std::to_string(c) + ")"); }
  QPushButton* button(const std::string& name) const { return widget<QPushButton>(name); }
  QLabel* label(const std::string& name) const { return widget<QLabel>(name); }
  bool shown(QWidget* w) const { return w && w->isVisibleTo(view.get()); }

  void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }
  void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view.get();
    QTest::keyClick(target, key, mods);
  }
  void alt(char letter) { press(static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')), Qt::AltModifier); }

  QImage grab() const { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); }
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
};

inline QRgb rgbOf(rt::Color c) { return qRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
