#include "app/display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

#ifdef ZUNDREL_HAVE_XCB
#include <xcb/xcb.h>
#endif

DisplayChoice chooseDisplay(int argc, char** argv, const std::function<const char*(const char*)>& env) {
  const auto value = [&env](const char* name) -> std::string {
    const char* v = env(name);
    return v ? v : "";
  };
  if (!value("QT_QPA_PLATFORM").empty()) return {DisplayChoice::Kind::LeftToQt, {}};
  std::string xDisplay = value("DISPLAY");
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a.starts_with("--")) a.remove_prefix(1);
    if (a == "-platform" || a.starts_with("-platform=")) return {DisplayChoice::Kind::LeftToQt, {}};
    // Qt's own option for the X display goes before the variable.
    if (a == "-display" && i + 1 < argc) xDisplay = argv[i + 1];
  }
  // X first, where both are named: there the window is placed in the middle
  // of the screen and framed by the desktop, as on every X desktop.
  if (!xDisplay.empty()) return {DisplayChoice::Kind::X11, xDisplay};
  if (std::string wayland = value("WAYLAND_DISPLAY"); !wayland.empty())
    return {DisplayChoice::Kind::Wayland, wayland};
  return {};
}

namespace {

void say(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

// A name from the environment, made safe to print on one line.
std::string printable(const std::string& s) {
  std::string out;
  for (const char c : s) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  return out;
}

// Where libwayland looks for the compositor of a display name.
std::string waylandSocket(const std::string& name) {
  if (name.starts_with('/')) return name;
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  return dir && *dir ? std::string(dir) + "/" + name : std::string();
}

}  // namespace

std::string unreachableMessage(const DisplayChoice& choice) {
  const bool x = choice.kind == DisplayChoice::Kind::X11;
  std::string line = "zundrel: cannot reach the ";
  line += x ? "X display " : "Wayland display ";
  line += printable(choice.name);
  if (!x && waylandSocket(choice.name).empty()) line += " (XDG_RUNTIME_DIR is unset)";
  return line + "\n";
}

bool reachable(const DisplayChoice& choice) {
  switch (choice.kind) {
    case DisplayChoice::Kind::X11: {
#ifdef ZUNDREL_HAVE_XCB
      xcb_connection_t* c = xcb_connect(choice.name.c_str(), nullptr);
      const bool ok = xcb_connection_has_error(c) == 0;
      xcb_disconnect(c);
      return ok;
#else
      return false;
#endif
    }
    case DisplayChoice::Kind::Wayland: {
      const std::string path = waylandSocket(choice.name);
      sockaddr_un addr{};
      if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
      addr.sun_family = AF_UNIX;
      std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
      const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0) return false;
      const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
      close(fd);
      return ok;
    }
    default:
      return false;
  }
}

std::optional<DisplayChoice> displayToStartOn(int argc, char** argv) {
  DisplayChoice display = chooseDisplay(argc, argv, [](const char* name) { return std::getenv(name); });
  if (display.kind == DisplayChoice::Kind::None) {
    say("zundrel: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n");
    return std::nullopt;
  }
  // A look at a Wayland socket costs next to nothing, and libwayland would
  // print its own words first.
  if (display.kind == DisplayChoice::Kind::Wayland && !reachable(display)) {
    say(unreachableMessage(display));
    return std::nullopt;
  }
  return display;
}

PlatformArguments::PlatformArguments(int argc, char** argv, const DisplayChoice& choice)
    : argv_(argv, argv + argc), argc_(argc) {
  static char option[] = "-platform";
  static char xcb[] = "xcb";
  static char wayland[] = "wayland";
  if (choice.kind == DisplayChoice::Kind::X11 || choice.kind == DisplayChoice::Kind::Wayland) {
    argv_.push_back(option);
    argv_.push_back(choice.kind == DisplayChoice::Kind::X11 ? xcb : wayland);
    argc_ += 2;
  }
  argv_.push_back(nullptr);
}

namespace {

// What Qt said while the guard held it back, and the display it is for.
struct Held {
  std::mutex mutex;
  DisplayChoice choice;
  std::string text;
  QtMessageHandler previous = nullptr;
};

Held& held() {
  static Held h;
  return h;
}

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  Held& h = held();
  const std::lock_guard lock(h.mutex);
  h.text += qFormatLogMessage(type, context, message).toStdString() + "\n";
  if (type != QtFatalMsg) return;
  // Qt gives up only when no platform could start; find out whether it is
  // the display that is missing before saying so.
  if (!reachable(h.choice)) {
    say(unreachableMessage(h.choice));
    std::_Exit(1);
  }
  say(h.text);  // then Qt aborts, as it would have
}

}  // namespace

ConnectGuard::ConnectGuard(const DisplayChoice& choice)
    : active_(choice.kind == DisplayChoice::Kind::X11 || choice.kind == DisplayChoice::Kind::Wayland) {
  if (!active_) return;
  Held& h = held();
  const std::lock_guard lock(h.mutex);
  h.choice = choice;
  h.text.clear();
  h.previous = qInstallMessageHandler(holdBack);
}

void ConnectGuard::connected() {
  if (!active_) return;
  active_ = false;
  Held& h = held();
  const std::lock_guard lock(h.mutex);
  qInstallMessageHandler(h.previous);
  say(h.text);
  h.text.clear();
}
