#!/usr/bin/env python3
"""The end-to-end gate: bench/e2e_steps.py run several times, each in a new
terminal process, with the replies straight on loopback and held 300 ms by a
delaying proxy on loopback, over the busy day; prints a table of medians
with min–max and the load average beside each run.

    python3 bench/e2e_gate.py BUILD_DIR OUT_DIR [RUNS [MODE]]

BUILD_DIR is an optimised build (bin/Dinevo, bin/dinevo-demo-backend), e.g.
    cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build-run --target Dinevo dinevo-demo-backend
OUT_DIR gets the seed, the backend's and the proxy's logs, each run's lines
(<mode>-<n>.tsv) and the table (table.md). Run from the repository root.
Needs Xvfb, xdotool and xwd. RUNS defaults to 3; MODE "straight" or
"held" runs one of the two (each gate starts its own backend, proxy and
Xvfb, on the display E2E_DISPLAY names, :63 by default, so gates on other
displays can run side by side).
"""
import json
import os
import socket
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PROXY = os.environ.get("E2E_PROXY", os.path.join(HERE, "delay_proxy.py"))
DELAY_MS = 300


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_port(port, limit=30):
    t0 = time.time()
    while time.time() - t0 < limit:
        try:
            socket.create_connection(("127.0.0.1", port), 0.5).close()
            return
        except OSError:
            time.sleep(0.2)
    sys.exit(f"nothing listens on {port}")


def loadavg():
    return open("/proc/loadavg").read().split()[0]


def main():
    build, out = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    only = sys.argv[4] if len(sys.argv) > 4 else None
    os.makedirs(out, exist_ok=True)
    seed = os.path.join(out, "day.json")
    subprocess.run([sys.executable, os.path.join(HERE, "seed_demo_day.py"), "seed", seed], check=True)
    started = []
    try:
        port = free_port()
        backend = subprocess.Popen([os.path.join(build, "bin", "dinevo-demo-backend"), "--port", str(port), "--quiet",
                                    "--seed", seed], stdout=open(os.path.join(out, "backend.log"), "w"),
                                   stderr=subprocess.STDOUT)
        started.append(backend)
        wait_port(port)
        straight = f"http://127.0.0.1:{port}"
        subprocess.run([sys.executable, os.path.join(HERE, "seed_demo_day.py"), "orders", straight], check=True)
        rules = os.path.join(out, "delay.json")
        json.dump([{"action": "delay", "ms": DELAY_MS}], open(rules, "w"))
        proxy_port = free_port()
        proxy = subprocess.Popen([sys.executable, PROXY, str(proxy_port), straight, rules,
                                  os.path.join(out, "proxy.log")], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(proxy)
        wait_port(proxy_port)
        display = os.environ.get("E2E_DISPLAY", ":63")
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(xvfb)
        time.sleep(2)
        modes = {"straight": straight, f"held {DELAY_MS} ms": f"http://127.0.0.1:{proxy_port}"}
        modes = {m: url for m, url in modes.items() if not only or m.startswith(only)}
        results = {}  # mode -> step -> [(main, all)]
        loads = {}
        order = []
        for n in range(runs):
            for mode, url in modes.items():
                tag = mode.split()[0]
                path = os.path.join(out, f"{tag}-{n + 1}.tsv")
                before = loadavg()
                with open(path, "w") as f:
                    subprocess.run([sys.executable, os.path.join(HERE, "e2e_steps.py"),
                                    os.path.join(build, "bin", "Dinevo"), url, os.path.join(out, f"{tag}-{n + 1}")],
                                   env=dict(os.environ, E2E_DISPLAY=display), stdout=f, check=True)
                loads.setdefault(mode, []).append(f"{before}–{loadavg()}")
                for line in open(path):
                    name, main_ms, all_ms, wall = (line.rstrip("\n").split("\t") + [""])[:4]
                    if name not in order:
                        order.append(name)
                    results.setdefault(mode, {}).setdefault(name, []).append(
                        (float(main_ms), float(all_ms), float(wall) if wall else None))
        table = [f"{runs} runs a mode, each in a new process; load average (1 min) at each run's start–end:"]
        for mode in modes:
            table.append(f"- {mode}: {', '.join(loads[mode])}")
        table += ["", "ms of CPU from the click until quiet: the terminal's main thread, median (min–max) / all its "
                  "threads, median; then the median seconds from the click until quiet", "", "| step | " + " | ".join(modes) + " |", "|---|" + "---:|" * len(modes)]

        def cell(values):
            if not values:
                return "—"
            mains = [v[0] for v in values]
            alls = [v[1] for v in values]
            fmt = (lambda x: f"{x:.1f}") if max(mains) < 10 else (lambda x: f"{x:.0f}")
            walls = [v[2] for v in values if v[2] is not None]
            settled = f"; {statistics.median(walls):.1f} s" if walls else ""
            return (f"{fmt(statistics.median(mains))} ({fmt(min(mains))}–{fmt(max(mains))}) / "
                    f"{fmt(statistics.median(alls))}{settled}")
        for name in order:
            table.append(f"| {name} | " + " | ".join(cell(results.get(m, {}).get(name, [])) for m in modes) + " |")
        text = "\n".join(table) + "\n"
        open(os.path.join(out, "table.md"), "w").write(text)
        print(text)
    finally:
        for p in reversed(started):
            p.terminate()
            p.wait()


if __name__ == "__main__":
    main()
