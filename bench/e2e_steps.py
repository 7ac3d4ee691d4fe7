#!/usr/bin/env python3
# Usage: E2E_DISPLAY=:N python3 bench/e2e_steps.py build-rel/bin/Dinevo http://127.0.0.1:PORT /tmp/OUTPREFIX
# From the repository root, with the demo backend seeded as bench/README.md
# says ("The terminal end to end") and `Xvfb :N -screen 0 1366x768x24` running;
# the terminal runs with a fresh home of its own and signs in as the demo admin.
# Drives the terminal under Xvfb and reads its CPU time around each step.
import glob, os, subprocess, sys, time
DISPLAY = os.environ.get("E2E_DISPLAY", ":62")
env = dict(os.environ, DISPLAY=DISPLAY)

def sh(*args):
    return subprocess.run(args, env=env, check=True, capture_output=True, text=True).stdout

def click(x, y):
    sh("xdotool", "mousemove", str(x), str(y), "click", "1")

def key(k):
    sh("xdotool", "key", k)

def typ(t):
    sh("xdotool", "type", "--delay", "30", t)

def shot(path):
    subprocess.run(f"xwd -root -display {DISPLAY} -silent | python3 bench/xwd_to_png.py {path}", shell=True, check=True)

def cpu(pid):
    """ns of CPU: the main thread, and every thread."""
    main = int(open(f"/proc/{pid}/task/{pid}/schedstat").read().split()[0])
    total = 0
    for f in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            total += int(open(f).read().split()[0])
        except OSError:
            pass
    return main, total

def settle(pid, quiet_s=1.5, limit_s=20.0, step=0.1, idle_rate=0.0):
    """Waits until the main thread used < 1 ms of CPU (above its idle rate,
    in ns a second) over quiet_s; returns when it did."""
    t0 = time.time()
    hist = []
    while time.time() - t0 < limit_s:
        hist.append((time.time(), cpu(pid)[0]))
        old = [h for h in hist if h[0] <= hist[-1][0] - quiet_s]
        if old and hist[-1][1] - old[-1][1] < 1_000_000 + idle_rate * (hist[-1][0] - old[-1][0]):
            return old[-1][0]
        time.sleep(step)
    return None

def idle_rate(pid, seconds=3.0):
    """ns of the main thread's CPU a second with nothing happening (a
    focused field's blinking cursor, a live poll)."""
    m0, w0 = cpu(pid)[0], time.time()
    time.sleep(seconds)
    return (cpu(pid)[0] - m0) / (time.time() - w0)

def measure(pid, action, name, quiet_s=1.5, subtract_idle=False):
    """CPU of the step from the action until the thread is quiet; with
    subtract_idle, the idle rate seen just before (a focused search field's
    cursor blinks twice a second) is taken off over the step's time."""
    settle(pid, quiet_s)
    rate = idle_rate(pid) if subtract_idle else 0.0
    m0, t0 = cpu(pid)
    w0 = time.time()
    action()
    quiet_at = settle(pid, quiet_s, idle_rate=rate) or time.time()
    m1, t1 = cpu(pid)
    idle = rate * (time.time() - w0)
    main_ms, all_ms = (m1 - m0 - idle) / 1e6, (t1 - t0 - idle) / 1e6
    print(f"{name}\t{main_ms:.0f}\t{all_ms:.0f}", flush=True)
    return main_ms, all_ms

def main():
    binary, backend, out_png = sys.argv[1], sys.argv[2], sys.argv[3]
    home = os.environ.get("E2E_HOME", "/tmp/e2e-home" + DISPLAY.replace(":", "-"))
    subprocess.run(["rm", "-rf", home])
    os.makedirs(home)
    tenv = dict(env, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local",
                XDG_CACHE_HOME=home + "/.cache")
    proc = subprocess.Popen([binary, "--backend", backend], env=tenv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pid = proc.pid
    time.sleep(4)
    w = sh("xdotool", "search", "--sync", "--name", "^Dinevo$").split()[0]
    sh("xdotool", "windowmove", w, "0", "0", "windowsize", w, "1366", "768")
    settle(pid, 1.0)
    click(900, 365); typ("admin@spiceroute.demo")
    click(880, 457); key("ctrl+a"); typ("demo1234")
    measure(pid, lambda: click(894, 561), "sign in, the dashboard")
    measure(pid, lambda: click(606, 712), "POS, first opening (order type picker)")
    measure(pid, lambda: click(1082, 562), "Pickup chosen: the POS with 2,000 dishes")
    measure(pid, lambda: click(808, 712), "Kitchen, first opening (1,000 tickets)")
    shot(out_png + "-kot.png")
    click(1215, 270)
    settle(pid, 1.0)
    measure(pid, lambda: key("g"), "'g' in the KOT search, 1,000 tickets", subtract_idle=True)
    measure(pid, lambda: key("BackSpace"), "Backspace in the KOT search", subtract_idle=True)
    for i in range(4):
        measure(pid, lambda: (sh("xdotool", "mousemove", "800", "500", "click", "5")), f"KOT board, wheel step {i + 1}", 0.8, True)
    measure(pid, lambda: click(1010, 712), "Orders, first opening (1,000 orders)")
    shot(out_png + "-orders.png")
    measure(pid, lambda: click(56, 647), "Reservations, first opening (1,000 bookings)")
    shot(out_png + "-reservations.png")
    sh("xdotool", "mousemove", "56", "500")
    for _ in range(20):
        sh("xdotool", "click", "5")
    settle(pid, 1.0)
    measure(pid, lambda: click(56, 238), "Customers, first opening (1,000 customers)")
    shot(out_png + "-customers.png")
    settle(pid, 1.0)
    m0, t0 = cpu(pid); time.sleep(10); m1, t1 = cpu(pid)
    print(f"idle on the customers, ms of CPU a second\t{(m1 - m0) / 1e7:.2f}\t{(t1 - t0) / 1e7:.2f}", flush=True)
    measure(pid, lambda: click(808, 712), "Kitchen again (kept)")
    settle(pid, 1.0)
    m0, t0 = cpu(pid); time.sleep(10); m1, t1 = cpu(pid)
    print(f"idle on the KOT board, ms of CPU a second\t{(m1 - m0) / 1e7:.2f}\t{(t1 - t0) / 1e7:.2f}", flush=True)
    proc.terminate()
    proc.wait()

if __name__ == "__main__":
    main()
