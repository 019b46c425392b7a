// The installed program as a player starts it: on a real X server (Xvfb),
// on a real Wayland compositor (weston's headless backend) and in a session
// with both; and the window's own tests again on that compositor.
#include <signal.h>
#include <sys/prctl.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launch_paths.h"

namespace {

const QString kProgram = QStringLiteral(ZUNDREL_INSTALLED "/bin/zundrel");
const QString kIcon = QStringLiteral(ZUNDREL_INSTALLED "/share/icons/hicolor/32x32/apps/zundrel.png");

// A child that dies with the test, whatever ends it.
void start(QProcess& p, const QString& program, const QStringList& args, const QProcessEnvironment& env) {
  p.setProcessEnvironment(env);
  p.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
  p.start(program, args);
}

void stop(QProcess& p) {
  if (p.state() == QProcess::NotRunning) return;
  p.terminate();
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(5000);
  }
}

// The environment of a desktop session with none of its displays: each test
// names the ones it has.
QProcessEnvironment bareSession(const QString& runtimeDir) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                        "WAYLAND_DEBUG", "QT_LOGGING_RULES", "QT_DEBUG_PLUGINS"})
    env.remove(QString::fromLatin1(v));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
  return env;
}

// The display servers of this test, started when first asked for.
class Servers {
 public:
  ~Servers() {
    stop(weston_);
    stop(xvfb_);
  }

  QString runtimeDir() const { return dir_.path(); }

  // A session that names the displays asked for, started here; none after
  // a failure reported to the test.
  std::optional<QProcessEnvironment> session(bool withX, bool withWayland) {
    QProcessEnvironment env = bareSession(runtimeDir());
    if (withX) {
      if (x().isEmpty()) return std::nullopt;
      env.insert(QStringLiteral("DISPLAY"), x());
    }
    if (withWayland) {
      if (wayland().isEmpty()) return std::nullopt;
      env.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland());
    }
    return env;
  }

  // ":N" of a fresh Xvfb, or empty after a failure reported to the test.
  QString x() {
    if (!xDisplay_.isEmpty() || xvfb_.state() != QProcess::NotRunning) return xDisplay_;
    // It writes its display number once it listens; -noreset keeps it up
    // between the probes' short connections.
    start(xvfb_, QStringLiteral("Xvfb"),
          {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
          QProcessEnvironment::systemEnvironment());
    if (!xvfb_.waitForStarted(10000)) {
      ADD_FAILURE() << "Xvfb did not start (Debian's xvfb; scripts/test installs it)";
      return {};
    }
    QElapsedTimer t;
    t.start();
    while (!xvfb_.canReadLine() && t.elapsed() < 10000) xvfb_.waitForReadyRead(100);
    const QByteArray line = xvfb_.readLine().trimmed();
    if (line.isEmpty()) {
      ADD_FAILURE() << "Xvfb gave no display: " << xvfb_.readAllStandardError().toStdString();
      return {};
    }
    xDisplay_ = QStringLiteral(":") + QString::fromLatin1(line);
    return xDisplay_;
  }

  // The socket name of a fresh headless weston, or empty after a failure.
  QString wayland() {
    if (!waylandName_.isEmpty() || weston_.state() != QProcess::NotRunning) return waylandName_;
    const QString name = QStringLiteral("zundrel-test");
    QProcessEnvironment env = bareSession(runtimeDir());
    start(weston_, QStringLiteral("weston"),
          {"--backend=headless-backend.so", "--socket=" + name, "--idle-time=0", "--width=1280", "--height=1024",
           "--no-config"},
          env);
    weston_.setProcessChannelMode(QProcess::MergedChannels);
    if (!weston_.waitForStarted(10000)) {
      ADD_FAILURE() << "weston did not start (Debian's weston; scripts/test installs it)";
      return {};
    }
    QElapsedTimer t;
    t.start();
    const QString socket = QDir(runtimeDir()).filePath(name);
    while (!QFileInfo::exists(socket) && t.elapsed() < 10000 && weston_.state() == QProcess::Running)
      QThread::msleep(20);
    if (!QFileInfo::exists(socket)) {
      ADD_FAILURE() << "weston made no socket: " << weston_.readAll().toStdString();
      return {};
    }
    waylandName_ = name;
    return waylandName_;
  }

 private:
  QTemporaryDir dir_;  // the session's runtime folder, private to its user
  QProcess xvfb_, weston_;
  QString xDisplay_, waylandName_;
};

// What the game printed, and whether it was still running when stopped.
struct Ran {
  std::string out, err;
  bool ran = false;
};

// Runs the game until `ready` says its window is up, or 15 s pass; then
// lets it run a little longer, so that what it says after showing is heard.
Ran runGame(const QProcessEnvironment& env, const std::function<bool(QProcess&, const std::string& err)>& ready) {
  QProcess game;
  start(game, kProgram, {}, env);
  Ran r;
  if (!game.waitForStarted(10000)) {
    ADD_FAILURE() << "cannot start " << kProgram.toStdString();
    return r;
  }
  QElapsedTimer t;
  t.start();
  bool up = false;
  while (!up && game.state() == QProcess::Running && t.elapsed() < 15000) {
    game.waitForReadyRead(50);
    r.err += game.readAllStandardError().toStdString();
    up = ready(game, r.err);
  }
  if (up) game.waitForFinished(500);
  r.ran = game.state() == QProcess::Running;
  EXPECT_TRUE(up) << "the window did not come up";
  stop(game);
  r.out += game.readAllStandardOutput().toStdString();
  r.err += game.readAllStandardError().toStdString();
  return r;
}

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

std::vector<std::uint32_t> property(xcb_connection_t* c, xcb_window_t w, const char* name, xcb_atom_t type) {
  const Reply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  if (!atom) return {};
  const Reply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom->atom, type, 0, 1 << 20), nullptr), &std::free);
  if (!r || r->format != 32) return {};
  const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
  return {v, v + xcb_get_property_value_length(r.get()) / 4};
}

// The images of _NET_WM_ICON on the shown window of process `pid`, if it
// has one: what the desktop shows in the title bar and the task switcher.
std::optional<std::vector<QImage>> shownWindowIcon(const QString& display, qint64 pid) {
  int screen = 0;
  xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), &screen);
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> own(c, &xcb_disconnect);
  if (xcb_connection_has_error(c)) return std::nullopt;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
  if (!tree) return std::nullopt;
  const xcb_window_t* kids = xcb_query_tree_children(tree.get());
  for (int k = 0; k < xcb_query_tree_children_length(tree.get()); ++k) {
    const std::vector<std::uint32_t> owner = property(c, kids[k], "_NET_WM_PID", XCB_ATOM_CARDINAL);
    if (owner.empty() || owner[0] != pid) continue;
    const Reply<xcb_get_window_attributes_reply_t> attrs(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[k]), nullptr), &std::free);
    if (!attrs || attrs->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    const std::vector<std::uint32_t> icon = property(c, kids[k], "_NET_WM_ICON", XCB_ATOM_CARDINAL);
    std::vector<QImage> images;
    for (std::size_t at = 0; at + 2 <= icon.size();) {
      const auto w = static_cast<int>(icon[at]), h = static_cast<int>(icon[at + 1]);
      at += 2;
      if (w <= 0 || h <= 0 || icon.size() - at < static_cast<std::size_t>(w) * h) break;
      QImage img(w, h, QImage::Format_ARGB32);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, icon[at++]);
      images.push_back(img);
    }
    return images;
  }
  return std::nullopt;
}

// Pixel for pixel, with the colour of transparent pixels left open.
bool samePicture(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i) {
      const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
      if (qAlpha(p) != qAlpha(q) || (qAlpha(p) && (p & 0xFFFFFF) != (q & 0xFFFFFF))) return false;
    }
  return true;
}

const QRegularExpression kProtocolLine(QStringLiteral(R"(^\[\s*\d+\.\d+\] )"));

// What the program itself said, without the protocol trace WAYLAND_DEBUG adds.
std::string withoutProtocol(const std::string& err) {
  std::string said;
  for (const QString& line : QString::fromStdString(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    if (!kProtocolLine.match(line).hasMatch()) said += line.toStdString() + "\n";
  return said;
}

TEST(Launch, OnXItShowsTheInstalledIconAndPrintsNothing) {
  Servers servers;
  const auto env = servers.session(true, false);
  ASSERT_TRUE(env);
  std::vector<QImage> icon;
  const Ran r = runGame(*env, [&](QProcess& game, const std::string&) {
    const auto shown = shownWindowIcon(servers.x(), game.processId());
    if (shown) icon = *shown;
    return shown.has_value();
  });
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  const QImage installed(kIcon);
  ASSERT_FALSE(installed.isNull()) << kIcon.toStdString();
  ASSERT_EQ(icon.size(), 1u) << "the window should offer the desktop one picture";
  EXPECT_TRUE(samePicture(icon[0], installed)) << "the title bar's icon is not the installed one";
}

// The game connects to Wayland only where no X display is named; the
// protocol trace shows whether it did, and what its window told the
// compositor.
TEST(Launch, OnWaylandAloneItShowsItsWindowAndPrintsNothing) {
  Servers servers;
  auto env = servers.session(false, true);
  ASSERT_TRUE(env);
  env->insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
  const QRegularExpression title(QStringLiteral(R"(xdg_toplevel@\d+\.set_title\("Zundrel"\))"));
  const QRegularExpression frame(QStringLiteral(R"(wl_surface@\d+\.attach\(wl_buffer@)"));
  const Ran r = runGame(*env, [&](QProcess&, const std::string& err) {
    const QString e = QString::fromStdString(err);
    return title.match(e).hasMatch() && frame.match(e).hasMatch();
  });
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(withoutProtocol(r.err), "");
  // The desktop entry is found by this name, and with it the installed icon.
  EXPECT_TRUE(QString::fromStdString(r.err).contains(QRegularExpression(R"(set_app_id\("zundrel"\))")));
}

TEST(Launch, WithXBesideWaylandItStartsOnXAndPrintsNothing) {
  Servers servers;
  auto env = servers.session(true, true);
  ASSERT_TRUE(env);
  env->insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
  env->insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
  const Ran r = runGame(*env, [&](QProcess& game, const std::string&) {
    return shownWindowIcon(servers.x(), game.processId()).has_value();
  });
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "") << "it spoke Wayland, or said something";
}

class OnWayland : public ::testing::TestWithParam<std::string> {};

// Faces, fonts, pictures, clicks, keys, focus and timers, as offscreen.
TEST_P(OnWayland, TheWindowsTestsPass) {
  Servers servers;
  auto found = servers.session(false, true);
  ASSERT_TRUE(found);
  QProcessEnvironment env = *found;
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
  // Qt's Wayland plugin leaves protocol objects behind at exit, some in code
  // unloaded by then. The same tests look for our own leaks offscreen.
  if (env.contains(QStringLiteral("ASAN_OPTIONS")))
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + ":detect_leaks=0");
  QProcess suite;
  suite.setProcessChannelMode(QProcess::MergedChannels);
  start(suite, QString::fromStdString(GetParam()), {}, env);
  ASSERT_TRUE(suite.waitForStarted(10000));
  const bool finished = suite.waitForFinished(240000);
  const std::string log = suite.readAll().toStdString();
  ASSERT_TRUE(finished) << log;
  EXPECT_EQ(suite.exitStatus(), QProcess::NormalExit) << log;
  EXPECT_EQ(suite.exitCode(), 0) << log;
}

std::vector<std::string> uiSuites() {
  return {std::begin(kUiSuites), std::end(kUiSuites)};
}

INSTANTIATE_TEST_SUITE_P(Suites, OnWayland, ::testing::ValuesIn(uiSuites()),
                         [](const ::testing::TestParamInfo<std::string>& suite) {
                           return QFileInfo(QString::fromStdString(suite.param)).fileName().toStdString();
                         });

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
