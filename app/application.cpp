#include "app/application.h"

#include <QApplication>
#include <QStyleFactory>

void prepareApplication(QApplication&) {
  // The buttons draw their own raised faces, each in its own colour (see
  // ButtonView); Fusion gives everything else one look on every desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}
