#include "app/application.h"

#include <QApplication>
#include <QStyleFactory>

#include "app/accessible.h"

void prepareApplication(QApplication&) {
  // The buttons draw their own raised faces, each in its own colour (see
  // ButtonView); Fusion gives everything else one look on every desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // The window's painted labels are read out beside its buttons.
  installAccessibility();
}
