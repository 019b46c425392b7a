#pragma once

// Which window system the game starts on, and a clear word when there is no
// display to start on. Everything here runs before the application object.

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct DisplayChoice {
  enum class Kind {
    LeftToQt,  // the player chose a platform, by -platform or QT_QPA_PLATFORM
    X11,
    Wayland,
    None,  // no display is named at all
  };
  Kind kind = Kind::None;
  std::string name;  // the display as the player named it
};

// X wherever an X display is named, even beside a Wayland one; otherwise
// Wayland. `env` reads a variable, null when it is unset.
DisplayChoice chooseDisplay(int argc, char** argv, const std::function<const char*(const char*)>& env);

// The display to start on, as chosen from the program's arguments and
// environment; none after saying in one line that there is none to reach.
// A player's choice of platform is left to Qt.
std::optional<DisplayChoice> displayToStartOn(int argc, char** argv);

// The one line said when the display of `choice` cannot be reached.
std::string unreachableMessage(const DisplayChoice& choice);

// Whether a client can connect to the display of `choice` now.
bool reachable(const DisplayChoice& choice);

// The program's arguments, for the application object, with the chosen
// platform added when the game chose it.
class PlatformArguments {
 public:
  PlatformArguments(int argc, char** argv, const DisplayChoice& choice);
  PlatformArguments(const PlatformArguments&) = delete;
  PlatformArguments& operator=(const PlatformArguments&) = delete;
  int& argc() { return argc_; }
  char** argv() { return argv_.data(); }

 private:
  std::vector<char*> argv_;
  int argc_;
};

// While it lives, holds back what Qt says, so that a display that cannot be
// reached ends the program with one line and exit status 1 instead of
// Qt's abort and its hint to reinstall. Any other failure is reported as
// Qt reports it. Create it just before the application object; it acts
// only when the game chose the platform.
class ConnectGuard {
 public:
  explicit ConnectGuard(const DisplayChoice& choice);
  ConnectGuard(const ConnectGuard&) = delete;
  ConnectGuard& operator=(const ConnectGuard&) = delete;
  ~ConnectGuard() { connected(); }
  // Call once the application object exists: says what was held back.
  void connected();

 private:
  bool active_;
};
