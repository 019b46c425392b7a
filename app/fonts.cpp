#include "app/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QResource>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

struct Faces {
  QString black;    // stands in for "Arial Black"
  QString regular;  // the default font
};

QString load(const char* resource, const QString& fallback) {
  // Straight from the program's image: a font file read into memory would
  // cost its size twice over (once here, once for the font engine).
  const QResource r(QString::fromLatin1(resource));
  const QByteArray data =
      r.compressionAlgorithm() == QResource::NoCompression
          ? QByteArray::fromRawData(reinterpret_cast<const char*>(r.data()), static_cast<qsizetype>(r.size()))
          : r.uncompressedData();
  const int id = QFontDatabase::addApplicationFontFromData(data);
  const QStringList families = id < 0 ? QStringList{} : QFontDatabase::applicationFontFamilies(id);
  return families.isEmpty() ? fallback : families.first();
}

const Faces& faces() {
  static const Faces f = [] {
    Faces r;
    const QString blackFamily = load(":/fonts/Lato-Black.ttf", QStringLiteral("Sans Serif"));
    load(":/fonts/Lato-BlackItalic.ttf", blackFamily);
    r.regular = load(":/fonts/Lato-Regular.ttf", QStringLiteral("Sans Serif"));
    r.black = QFontDatabase::families().contains(QStringLiteral("Arial Black")) ? QStringLiteral("Arial Black")
                                                                              : blackFamily;
    return r;
  }();
  return f;
}

constexpr double kDefaultPoints = 8.25;

int pixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

}  // namespace

QFont toQFont(const rt::Font& font) {
  if (font.name.empty()) {
    QFont f(faces().regular);
    f.setPixelSize(pixels(kDefaultPoints));
    return f;
  }
  QFont f(font.name == "Arial Black" ? faces().black : QString::fromStdString(font.name));
  f.setPixelSize(pixels(font.size));
  f.setWeight(static_cast<QFont::Weight>(font.weight));
  f.setItalic(font.italic);
  return f;
}

int topGap(const rt::Font& font) {
  if (font.name != "Arial Black" || faces().black == QStringLiteral("Arial Black")) return 0;
  const QFont f = toQFont(font);
  const int arialAscent = static_cast<int>(std::lround(f.pixelSize() * 2254.0 / 2048.0));
  return std::max(0, arialAscent - QFontMetrics(f).ascent());
}

FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

void FontWarmUp::finish() {
  if (thread_.joinable()) thread_.join();
}

void FontWarmUp::applicationReady() {
  finish();
  // The font database may be used from any thread; the first toQFont()
  // waits on the faces' one-time set-up if this thread is still in it.
  thread_ = std::thread([] { faces(); });
}
