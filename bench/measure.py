#!/usr/bin/env python3
"""Start-up, idle cost and memory of the program, beside a bare Qt window.

    bench/measure.py BUILD_DIR [--display xvfb|offscreen] [--runs N] [--seconds S]

BUILD_DIR is a build made with -DZUNDREL_BENCH=ON: it holds app/zundrel,
bench/zundrel-bare and bench/zundrel-probe. With --display xvfb (the default
when Xvfb is installed) every window goes to a private Xvfb server through
Qt's xcb platform, as on a desktop; with offscreen, to Qt's offscreen platform.

Figures:
  start-up   from spawning the process to its first frame painted and flushed
             (printed by the probe), median of N runs, game beside bare window
  idle       over S seconds: CPU from utime+stime of /proc/PID/stat (10 ms
             steps) and, finer, the run time in /proc/PID/task/*/schedstat;
             wake-ups as voluntary context switches of all the process's
             threads (/proc/PID/task/*/status)
  memory     VmRSS and VmHWM of /proc/PID/status, 2 s after the first frame;
             also of the bare window with one label, for what text alone costs
"""
import argparse
import glob
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TARGETS = {"startup": 1.25, "cpu_percent": 0.1, "wakeups": 20.0, "memory": 1.3}
SETTLE = 2.0  # seconds between the first frame and a measurement


def read_first_line(proc, prefix, timeout=20.0):
    """Waits for a line starting with prefix on the child's stdout."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        line = proc.stdout.readline()
        if not line:
            raise RuntimeError(f"{proc.args[0]} ended before printing '{prefix}'")
        if line.startswith(prefix):
            return line.split()
    raise RuntimeError(f"no '{prefix}' from {proc.args[0]}")


def tasks(pid):
    return glob.glob(f"/proc/{pid}/task/*")


def sample(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime
    run_ns = 0
    voluntary = involuntary = 0
    for t in tasks(pid):
        try:
            with open(f"{t}/schedstat") as f:
                run_ns += int(f.read().split()[0])
            with open(f"{t}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches"):
                        voluntary += int(line.split()[1])
                    elif line.startswith("nonvoluntary_ctxt_switches"):
                        involuntary += int(line.split()[1])
        except FileNotFoundError:  # a thread ended meanwhile
            pass
    return ticks, run_ns, voluntary, involuntary, len(tasks(pid))


def memory(pid):
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key = line.split(":")[0]
            if key in ("VmRSS", "VmHWM"):
                out[key] = int(line.split()[1])  # kB
    return out


def idle(pid, seconds):
    a = sample(pid)
    t0 = time.monotonic()
    time.sleep(seconds)
    b = sample(pid)
    span = time.monotonic() - t0
    hz = os.sysconf("SC_CLK_TCK")
    return {
        "cpu_percent_ticks": 100.0 * (b[0] - a[0]) / hz / span,
        "cpu_percent": 100.0 * (b[1] - a[1]) / 1e9 / span,
        "wakeups": (b[2] - a[2]) / span,
        "involuntary": (b[3] - a[3]) / span,
        "threads": b[4],
    }


def spawn(cmd, env):
    return subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)


def stop(proc):
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def startup_ms(cmd, env):
    time.sleep(0.3)  # lets the display server finish with the last client first
    t0 = time.monotonic_ns()
    proc = spawn(cmd[:1] + ["--quit-on-frame"] + cmd[1:], env)
    frame = int(read_first_line(proc, "frame")[1])
    proc.wait(10)
    return (frame - t0) / 1e6


def start_xvfb():
    for display in range(90, 120):
        if os.path.exists(f"/tmp/.X11-unix/X{display}") or os.path.exists(f"/tmp/.X{display}-lock"):
            continue
        xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                return xvfb, f":{display}"
            if xvfb.poll() is not None:
                break
            time.sleep(0.05)
        stop(xvfb)
    raise RuntimeError("could not start Xvfb")


def verdict(ok):
    return "meets" if ok else "MISSES"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("build")
    ap.add_argument("--display", choices=["xvfb", "offscreen"],
                    default="xvfb" if shutil.which("Xvfb") else "offscreen")
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--seconds", type=float, default=10.0)
    args = ap.parse_args()

    game = os.path.join(args.build, "app", "zundrel")
    probe = os.path.join(args.build, "bench", "zundrel-probe")
    bare = os.path.join(args.build, "bench", "zundrel-bare")
    for exe in (game, probe, bare):
        if not os.access(exe, os.X_OK):
            sys.exit(f"measure: {exe} is missing; build with -DZUNDREL_BENCH=ON")

    env = dict(os.environ)
    for name in ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    runtime = tempfile.mkdtemp(prefix="zundrel-measure-")
    os.chmod(runtime, 0o700)
    env["XDG_RUNTIME_DIR"] = runtime
    xvfb = None
    if args.display == "xvfb":
        # The display alone, as a desktop names it: each program then picks
        # its platform the way it does for a player.
        xvfb, env["DISPLAY"] = start_xvfb()
    else:
        env["QT_QPA_PLATFORM"] = "offscreen"

    rows = []
    try:
        # Start-up: one warm-up each, then the three in a fresh order every
        # round, so all see the same machine and none always follows another.
        startup_ms([bare], env), startup_ms([probe], env)
        runs = {"bare": [], "text": [], "game": []}
        commands = {"bare": [bare], "text": [bare, "--text"], "game": [probe]}
        order = random.Random(1)
        for _ in range(args.runs):
            for name in order.sample(list(commands), len(commands)):
                runs[name].append(startup_ms(commands[name], env))
        bare_runs, text_runs, game_runs = runs["bare"], runs["text"], runs["game"]
        b, t, g = (statistics.median(r) for r in (bare_runs, text_runs, game_runs))
        rows.append(("start-up to first frame", f"{g:.1f} ms", f"{b:.1f} ms", f"{g / b:.2f}x",
                     f"<= {TARGETS['startup']}x", verdict(g / b <= TARGETS["startup"])))
        rows.append(("start-up, bare window + one label", f"{t:.1f} ms", f"{b:.1f} ms", f"{t / b:.2f}x",
                     "(reference)", "-"))

        # Idle and memory on the title board: the real program, and the bare window.
        results = {}
        for name, cmd in (("bare", [bare]), ("bare+text", [bare, "--text"]), ("title", [game])):
            proc = spawn(cmd, env)
            if name.startswith("bare"):
                read_first_line(proc, "frame")
            time.sleep(SETTLE if name.startswith("bare") else SETTLE + 1.0)  # the program prints nothing
            results[name] = {"mem": memory(proc.pid), "idle": idle(proc.pid, args.seconds)}
            stop(proc)
        # In play: the probe presses Start and Next level itself.
        proc = spawn([probe, "--play"], env)
        read_first_line(proc, "frame")
        words = read_first_line(proc, "play")
        time.sleep(0.5)
        results["play"] = {"mem": memory(proc.pid), "idle": idle(proc.pid, min(args.seconds, 14.0))}
        stop(proc)

        for name, label in (("title", "title board"), ("play", "in play")):
            i = results[name]["idle"]
            rows.append((f"idle CPU, {label}", f"{i['cpu_percent']:.3f}% ({i['cpu_percent_ticks']:.2f}% by ticks)",
                         f"{results['bare']['idle']['cpu_percent']:.3f}%", "",
                         f"<= {TARGETS['cpu_percent']}%", verdict(i["cpu_percent"] <= TARGETS["cpu_percent"])))
            rows.append((f"wake-ups, {label}", f"{i['wakeups']:.1f}/s ({i['threads']} threads)",
                         f"{results['bare']['idle']['wakeups']:.1f}/s", "",
                         f"<= {TARGETS['wakeups']:.0f}/s", verdict(i["wakeups"] <= TARGETS["wakeups"])))
        for key in ("VmRSS", "VmHWM"):
            g, b = results["title"]["mem"][key], results["bare"]["mem"][key]
            rows.append((f"memory {key}, title board", f"{g / 1024:.1f} MiB", f"{b / 1024:.1f} MiB",
                         f"{g / b:.2f}x", f"<= {TARGETS['memory']}x", verdict(g / b <= TARGETS["memory"])))
        t, b = results["bare+text"]["mem"]["VmRSS"], results["bare"]["mem"]["VmRSS"]
        rows.append(("memory VmRSS, bare window + one label", f"{t / 1024:.1f} MiB", f"{b / 1024:.1f} MiB",
                     f"{t / b:.2f}x", "(reference)", "-"))
        g = results["play"]["mem"]["VmRSS"]
        b = results["bare"]["mem"]["VmRSS"]
        rows.append(("memory VmRSS, in play", f"{g / 1024:.1f} MiB", f"{b / 1024:.1f} MiB", f"{g / b:.2f}x",
                     f"<= {TARGETS['memory']}x", verdict(g / b <= TARGETS["memory"])))
        if words[0] != "play":
            rows.append(("(the probe's game did not reach play)", "", "", "", "", "MISSES"))
    finally:
        if xvfb:
            stop(xvfb)
        shutil.rmtree(runtime, ignore_errors=True)

    print(f"display: {args.display}; start-up runs: {args.runs}; idle span: {args.seconds:g} s")
    head = ("figure", "program", "bare window", "ratio", "target", "")
    widths = [max(len(str(r[k])) for r in rows + [head]) for k in range(len(head))]
    for r in [head] + rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
    return 0 if all(r[5] in ("meets", "-") for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
