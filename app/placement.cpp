#include "app/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

#ifdef ZUNDREL_HAVE_XCB
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#endif

QPoint framePosition(const QRect& available, const QSize& frameSize) {
  const int x = available.left() + (available.width() - frameSize.width()) / 2;
  const int y = available.top() + (available.height() - frameSize.height()) / 2;
  return {std::max(x, available.left()), std::max(y, available.top())};
}

namespace {

#ifdef ZUNDREL_HAVE_XCB
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> own(T* reply) {
  return Reply<T>(reply, &std::free);
}

// On X the frame is only known once the window manager has framed the
// window, after it shows. EWMH lets a client ask beforehand, so the window
// can map in its place instead of jumping there.
std::optional<QMargins> askWindowManager(QWidget& window) {
  // The offscreen platform answers to the X interface too, with no connection.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return std::nullopt;
  const auto win = static_cast<xcb_window_t>(window.winId());

  const auto intern = [c](const char* name) {
    return xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
  };
  const auto supportedCookie = intern("_NET_SUPPORTED");
  const auto requestCookie = intern("_NET_REQUEST_FRAME_EXTENTS");
  const auto extentsCookie = intern("_NET_FRAME_EXTENTS");
  const auto geometryCookie = xcb_get_geometry(c, win);
  const auto atom = [c](xcb_intern_atom_cookie_t cookie) -> xcb_atom_t {
    const auto r = own(xcb_intern_atom_reply(c, cookie, nullptr));
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  };
  const xcb_atom_t supported = atom(supportedCookie);
  const xcb_atom_t request = atom(requestCookie);
  const xcb_atom_t extents = atom(extentsCookie);
  const auto geometry = own(xcb_get_geometry_reply(c, geometryCookie, nullptr));
  if (!supported || !request || !extents || !geometry) return std::nullopt;
  const xcb_window_t root = geometry->root;

  // Without a window manager that says it answers, there is no one to wait for.
  const auto list = own(xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
  if (!list || list->format != 32) return std::nullopt;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
  if (std::find(atoms, atoms + list->value_len, request) == atoms + list->value_len) return std::nullopt;

  xcb_client_message_event_t ask{};
  ask.response_type = XCB_CLIENT_MESSAGE;
  ask.format = 32;
  ask.window = win;
  ask.type = request;
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&ask));
  xcb_flush(c);

  // The answer comes as a property on the window, most often within a
  // millisecond; a window manager that never gives it costs this much.
  const qreal ratio = window.devicePixelRatioF();
  const auto logical = [ratio](std::uint32_t native) { return qRound(native / ratio); };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  do {
    const auto r = own(xcb_get_property_reply(c, xcb_get_property(c, 0, win, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (r && r->format == 32 && r->value_len == 4) {
      const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
      return QMargins(logical(v[0]), logical(v[2]), logical(v[1]), logical(v[3]));  // left, right, top, bottom
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}
#else
std::optional<QMargins> askWindowManager(QWidget&) { return std::nullopt; }
#endif

// The frame as the platform last reported it; none before it has one.
QMargins frameOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

// Places the window by its client area, which is known for sure, so that
// the frame round it has its top-left corner at framePos.
void placeClient(QWidget& window, const QPoint& framePos, const QMargins& frame) {
  window.setGeometry(QRect(framePos + QPoint(frame.left(), frame.top()), window.size()));
}

// Puts the window in its place again, once, when the frame the window
// manager gave it differs from the one it was placed by. Later moves are
// the player's or the window manager's own.
class FrameWatch final : public QObject {
 public:
  FrameWatch(QWidget& window, const QRect& available, const QSize& placedBy)
      : QObject(&window), window_(window), available_(available), placedBy_(placedBy) {
    window.installEventFilter(this);
    QTimer::singleShot(2000, this, &QObject::deleteLater);
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    // A frame that keeps the window's place brings no Move: look at paints too.
    const auto t = e->type();
    if (watched == &window_ && (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Paint)) check();
    return false;
  }

 private:
  void check() {
    const QMargins frame = frameOf(window_);
    if (frame.isNull()) return;  // not framed yet
    window_.removeEventFilter(this);
    deleteLater();
    const QSize size = window_.size().grownBy(frame);
    if (size != placedBy_) placeClient(window_, framePosition(available_, size), frame);
  }

  QWidget& window_;
  QRect available_;
  QSize placedBy_;
};

}  // namespace

void showCentredOnScreen(QWidget& window) {
  // A Wayland compositor places windows itself and tells no client where.
  const QScreen* screen = window.screen();
  if (!screen || QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    window.show();
    return;
  }
  const QRect available = screen->availableGeometry();
  if (window.isVisible()) {  // framed already
    const QMargins frame = frameOf(window);
    placeClient(window, framePosition(available, window.size().grownBy(frame)), frame);
    return;
  }
  if (const auto frame = askWindowManager(window)) {
    const QSize frameSize = window.size().grownBy(*frame);
    placeClient(window, framePosition(available, frameSize), *frame);
    window.show();
    new FrameWatch(window, available, frameSize);
    return;
  }
  window.move(framePosition(available, window.size()));
  window.show();
  new FrameWatch(window, available, window.size());
}
