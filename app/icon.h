#pragma once

#include <QIcon>
#include <QImage>
#include <span>
#include <vector>

// The window's icon from its ICO file. Decoded here rather than through Qt's
// image plugins, which would be loaded at start-up for this one file.
QIcon iconFromIco(std::span<const unsigned char> ico);

// Every image of an ICO file, in file order; transparent pixels are 0.
std::vector<QImage> icoImages(std::span<const unsigned char> ico);
