#include "app/application.h"

#include <QApplication>
#include <QStyleFactory>

void prepareApplication(QApplication&) {
  // Fusion draws a raised face in each button's own colour.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}
