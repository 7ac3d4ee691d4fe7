#!/usr/bin/env python3
# Usage: E2E_DISPLAY=:N python3 bench/e2e_steps.py build-rel/bin/Dinevo http://127.0.0.1:PORT /tmp/OUTPREFIX
# From the repository root, with the demo backend seeded as bench/README.md
# says ("The terminal end to end") and `Xvfb :N -screen 0 1366x768x24` running;
# the terminal runs with a fresh home of its own and signs in as the demo admin.
# Drives the terminal under Xvfb and reads its CPU time around each step.
import glob, os, resource, subprocess, sys, time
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

def measure(pid, action, name, quiet_s=1.5, subtract_idle=False, busy_first_ms=0):
    """CPU of the step from the action until the thread is quiet; with
    subtract_idle, the idle rate seen just before (a focused search field's
    cursor blinks twice a second) is taken off over the step's time. Prints
    the step, the main thread's ms, all threads' ms and the seconds from the
    action until the thread went quiet. With busy_first_ms, the quiet is
    looked for only once the thread has worked that long (a sign-in first
    waits, idle, for the system's password store to answer)."""
    settle(pid, quiet_s)
    rate = idle_rate(pid) if subtract_idle else 0.0
    profiler = None
    if PERF_STEP and name.startswith(PERF_STEP):
        # The terminal's main thread sampled from just before the action
        # until it is quiet (call graphs by DWARF unwinding).
        profiler = subprocess.Popen(["perf", "record", "-q", "-F", "4000", "--call-graph", "dwarf,32768", "-t",
                                     str(pid), "-o", PERF_OUT], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
    m0, t0 = cpu(pid)
    w0 = time.time()
    action()
    while busy_first_ms and cpu(pid)[0] - m0 < busy_first_ms * 1e6 and time.time() - w0 < 60:
        time.sleep(0.05)
    quiet_at = settle(pid, quiet_s, idle_rate=rate) or time.time()
    m1, t1 = cpu(pid)
    if profiler:
        profiler.send_signal(2)
        profiler.wait()
    idle = rate * (time.time() - w0)
    main_ms, all_ms = (m1 - m0 - idle) / 1e6, (t1 - t0 - idle) / 1e6
    print(f"{name}\t{main_ms:.1f}\t{all_ms:.1f}\t{max(0.0, quiet_at - w0):.2f}", flush=True)
    if UNTIL and name.startswith(UNTIL):
        raise Done()
    return main_ms, all_ms


# E2E_UNTIL names the step (its name's start) after which a run ends, for a
# quick run of the steps up to it.
UNTIL = os.environ.get("E2E_UNTIL", "")
# E2E_PERF names a step (its name's start) to sample with `perf record`
# into E2E_PERF_OUT (perf.data by default).
PERF_STEP = os.environ.get("E2E_PERF", "")
PERF_OUT = os.environ.get("E2E_PERF_OUT", "perf.data")


class Done(Exception):
    pass


def idle(pid, name, seconds=5.0):
    """ms of CPU a second with nothing done, after the screen went quiet."""
    settle(pid, 1.0)
    m0, t0 = cpu(pid)
    time.sleep(seconds)
    m1, t1 = cpu(pid)
    print(f"{name}\t{(m1 - m0) / 1e6 / seconds:.2f}\t{(t1 - t0) / 1e6 / seconds:.2f}\t", flush=True)


def rss_mb(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    return 0.0


# Where the steps click at 1366 x 768 (the sign-in page saying the machine
# has no secure password store): the bottom bar, which moves once the POS
# has folded the sidebar, and the folded sidebar, at its start and scrolled
# to its end.
BOTTOM = {"pos": (606, 712), "kitchen": (760, 712), "orders": (980, 712)}
SIDEBAR_END = {"payments": (56, 50), "expenses": (56, 142), "customers": (56, 238), "staff": (56, 286)}
RESERVATIONS = (56, 647)
DASHBOARD = (56, 118)  # the sidebar at its start
ADD_FIRST, ADD_SECOND = (294, 511), (492, 511)  # the first two dishes' "+ Add"
ONGOING = (1226, 647)
CUSTOMER_SEARCH = (700, 256)
EXPENSE_SEARCH = (700, 297)
EXPENSE_CHIP, EXPENSE_CHIP_ALL = (339, 351), (173, 351)


def sidebar_to_end():
    sh("xdotool", "mousemove", "56", "500")
    for _ in range(20):
        sh("xdotool", "click", "5")


def main():
    binary, backend, out_png = sys.argv[1], sys.argv[2], sys.argv[3]
    home = os.environ.get("E2E_HOME", "/tmp/e2e-home" + DISPLAY.replace(":", "-"))
    subprocess.run(["rm", "-rf", home])
    os.makedirs(home)
    tenv = dict(env, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local",
                XDG_CACHE_HOME=home + "/.cache")
    # The terminal's own output, and a core file should it end on its own,
    # are kept in its home for the run.
    log = open(os.path.join(home, "terminal.log"), "w")
    unlimited = lambda: resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
    proc = subprocess.Popen([os.path.abspath(binary), "--backend", backend], env=tenv, cwd=home, stdout=log, stderr=subprocess.STDOUT,
                            preexec_fn=unlimited)
    pid = proc.pid
    time.sleep(4)
    w = sh("xdotool", "search", "--sync", "--name", "^Dinevo$").split()[0]
    sh("xdotool", "windowmove", w, "0", "0", "windowsize", w, "1366", "768")
    settle(pid, 1.0)
    click(900, 393); time.sleep(0.5); click(900, 393)  # the first click may only focus the window
    key("ctrl+a"); typ("admin@spiceroute.demo")
    click(880, 483); key("ctrl+a"); typ("demo1234")
    try:
        steps(pid, out_png)
    except Done:
        pass
    if proc.poll() is not None:
        sys.exit(f"the terminal ended on its own ({proc.returncode}); its output is in {home}/terminal.log")
    print(f"RSS at the end (MB)\t{rss_mb(pid):.1f}\t{rss_mb(pid):.1f}\t", flush=True)
    proc.terminate()
    proc.wait()


def steps(pid, out_png):
    go = lambda place: (lambda: click(*place))
    measure(pid, lambda: click(894, 583), "Sign in, to the dashboard (1,000 orders)", busy_first_ms=50)
    time.sleep(4)  # the welcome toast stands over the bottom bar
    measure(pid, go(BOTTOM["pos"]), "POS, first opening (order type picker)")
    measure(pid, lambda: click(1002, 562), "Pickup chosen: the POS with 2,000 dishes")
    shot(out_png + "-pos.png")
    measure(pid, go(ADD_FIRST), "'+ Add', the cart empty")
    measure(pid, go(ADD_SECOND), "'+ Add', a second dish")
    measure(pid, go(ONGOING), "'Ongoing Order' sheet, 1,000 running orders")
    shot(out_png + "-ongoing.png")
    measure(pid, lambda: key("Escape"), "the sheet closed (Escape)")
    measure(pid, go(ONGOING), "'Ongoing Order' sheet again")
    measure(pid, lambda: key("Escape"), "the sheet closed again")
    measure(pid, go(BOTTOM["kitchen"]), "Kitchen, first opening (1,000 tickets)")
    shot(out_png + "-kot.png")
    click(1215, 270)
    settle(pid, 1.0)
    measure(pid, lambda: key("g"), "'g' in the KOT search", subtract_idle=True)
    measure(pid, lambda: key("BackSpace"), "Backspace in the KOT search", subtract_idle=True)
    for i in range(2):
        measure(pid, lambda: (sh("xdotool", "mousemove", "800", "500", "click", "5")), f"KOT board, wheel step {i + 1}",
                0.8, True)
    measure(pid, go(BOTTOM["orders"]), "Orders, first opening (1,000 orders)")
    shot(out_png + "-orders.png")
    measure(pid, go(DASHBOARD), "Dashboard from the sidebar (kept, 1,000 orders)")
    shot(out_png + "-dashboard.png")
    measure(pid, go(RESERVATIONS), "Reservations, first opening (1,000 bookings)")
    sidebar_to_end()
    settle(pid, 1.0)
    measure(pid, go(SIDEBAR_END["customers"]), "Customers, first opening (1,000)")
    shot(out_png + "-customers.png")
    click(*CUSTOMER_SEARCH)
    settle(pid, 1.0)
    measure(pid, lambda: key("a"), "'a' in the customer search", subtract_idle=True)
    key("BackSpace")
    settle(pid, 1.0)
    # A key that changes the rows shown, and Backspace back to the whole book.
    measure(pid, lambda: key("k"), "'k' in the customer search (other rows)", subtract_idle=True)
    measure(pid, lambda: key("BackSpace"), "Backspace in the customer search (the book again)", subtract_idle=True)
    idle(pid, "Idle on the customers, search focused (ms of CPU a second)", 3.0)
    measure(pid, go(SIDEBAR_END["expenses"]), "Expenses, first opening (1,000)")
    shot(out_png + "-expenses.png")
    click(*EXPENSE_SEARCH)
    settle(pid, 1.0)
    measure(pid, lambda: key("a"), "'a' in the expense search", subtract_idle=True)
    key("BackSpace")
    settle(pid, 1.0)
    measure(pid, lambda: key("k"), "'k' in the expense search (other rows)", subtract_idle=True)
    measure(pid, lambda: key("BackSpace"), "Backspace in the expense search (the book again)", subtract_idle=True)
    measure(pid, go(EXPENSE_CHIP), "a category chip on the expenses")
    measure(pid, go(EXPENSE_CHIP_ALL), "'All' chip on the expenses")
    measure(pid, go(SIDEBAR_END["staff"]), "Staff, first opening (205)")
    measure(pid, go(SIDEBAR_END["payments"]), "Payments, first opening")
    measure(pid, go(SIDEBAR_END["customers"]), "Customers again (kept)")
    measure(pid, go(SIDEBAR_END["expenses"]), "Expenses again (kept)")
    shot(out_png + "-expenses-again.png")
    measure(pid, go(SIDEBAR_END["staff"]), "Staff again (kept)")
    measure(pid, go(SIDEBAR_END["payments"]), "Payments again (kept)")
    measure(pid, go(BOTTOM["kitchen"]), "Kitchen again (kept)")
    idle(pid, "Idle on the KOT board (ms of CPU a second)", 3.0)
    measure(pid, go(BOTTOM["orders"]), "Orders again (kept)")


if __name__ == "__main__":
    main()
