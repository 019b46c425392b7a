/*
 * Checks how a display is picked from environment variables and arguments, how that pick becomes
 * arguments for Qt, and what is reported when the display can't be reached. The first test runs a
 * table of sessions through a helper that builds an argv and answers variable lookups from the
 * row's own map. The other two start from hand-made choices, so they don't depend on the picking.
 */
#include "app/display.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Kind = DisplayChoice::Kind;

struct Case {
  const char* what;
  std::map<std::string, std::string> env;
  std::vector<std::string> args;
  Kind kind;
  const char* name;
};

DisplayChoice choose(const Case& c) {
  std::vector<std::string> args{"zundrel"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  // These pointers lead into the strings of args, so args must not grow or change once they are
  // taken.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The count leaves out the closing null: with no extra arguments it is 1, while argv holds two
  // entries.
  return chooseDisplay(static_cast<int>(args.size()), argv.data(), [&c](const char* name) -> const char* {
    const auto it = c.env.find(name);
    // An unset variable gives null and an empty one gives "", as getenv does; the first two rows
    // of the table differ only in this.
    return it == c.env.end() ? nullptr : it->second.c_str();
  });
}

TEST(DisplayChoice, PicksXWhereverItIsNamedAndLeavesThePlayersChoiceToQt) {
  const Case cases[] = {
      {"nothing named", {}, {}, Kind::None, ""},
      {"empty variables", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, Kind::None, ""},
      {"X alone", {{"DISPLAY", ":1"}}, {}, Kind::X11, ":1"},
      {"Wayland alone", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, Kind::Wayland, "wayland-0"},
      {"both", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {}, Kind::X11, ":0"},
      {"Qt's -display option", {{"WAYLAND_DISPLAY", "wayland-0"}}, {"-display", "host:2"}, Kind::X11, "host:2"},
      {"the variable", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}, {}, Kind::LeftToQt, ""},
      {"-platform", {{"DISPLAY", ":0"}}, {"-platform", "wayland"}, Kind::LeftToQt, ""},
      {"--platform", {}, {"--platform", "offscreen"}, Kind::LeftToQt, ""},
      {"-platform=", {}, {"-platform=offscreen"}, Kind::LeftToQt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DisplayChoice d = choose(c);
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.name, c.name);
  }
}

TEST(DisplayChoice, AddsThePlatformItChoseForQt) {
  char program[] = "zundrel", style[] = "-style", fusion[] = "fusion";
  char* argv[] = {program, style, fusion, nullptr};
  const struct {
    Kind kind;
    std::vector<std::string> added;
  } cases[] = {{Kind::X11, {"-platform", "xcb"}}, {Kind::Wayland, {"-platform", "wayland"}}, {Kind::LeftToQt, {}}};
  for (const auto& c : cases) {
    // For X11 the three arguments become five, the added pair coming after the player's own.
    PlatformArguments args(3, argv, {c.kind, "x"});
    std::vector<std::string> got(args.argv(), args.argv() + args.argc());
    std::vector<std::string> want{"zundrel", "-style", "fusion"};
    want.insert(want.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(got, want);
    // Like main's argv, the extended one must end in a null that argc doesn't count.
    EXPECT_EQ(args.argv()[args.argc()], nullptr);
  }
}

TEST(DisplayChoice, NamesTheDisplayItCannotReachOnOneLine) {
  EXPECT_EQ(unreachableMessage({Kind::X11, "localhost:10.0"}), "zundrel: cannot reach the X display localhost:10.0\n");
  // The line break in the name comes out as a question mark, which keeps the message on one line.
  EXPECT_EQ(unreachableMessage({Kind::Wayland, "/run/w\n1"}), "zundrel: cannot reach the Wayland display /run/w?1\n");
  EXPECT_FALSE(reachable({Kind::Wayland, "/nonexistent/zundrel-wayland"}));
}

}  // namespace
