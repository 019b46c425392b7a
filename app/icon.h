#pragma once

#include <QIcon>
#include <QImage>
#include <span>
#include <vector>

// The window's icon: the deepest image of its ICO file, the first of
// equals, the one the installed icon is made of. Decoded here rather than
// through Qt's image plugins, which would be loaded at start-up for this
// one file.
QIcon iconFromIco(std::span<const unsigned char> ico);

// Every image of an ICO file, in file order; transparent pixels are 0.
std::vector<QImage> icoImages(std::span<const unsigned char> ico);
