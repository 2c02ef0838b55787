#!/usr/bin/env python3
"""The browser build on the heaviest level (event 4, the hotel siege) in
headless Chromium, WebGL 2 through SwiftShader on the CPU: the download, the
time from opening the page to the first drawn frame, frames per second in the
briefing (intro camera moving) and in play, and the memory the page holds.
Run it next to bench/WindowedBench, which measures the same level on the
desktop under Mesa's llvmpipe.

    bench/web_bench.py [BUILD_DIR] [--seconds S] [--json]

BUILD_DIR is what scripts/build-web.sh wrote (build-web/)."""

import argparse
import gzip
import json
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Server  # noqa: E402

SIZES = [("desktop", 1280, 720, False), ("phone", 915, 412, True)]
FILES = ["tessmoor.html", "tessmoor.js", "tessmoor.wasm", "tessmoor.data"]


def download(build):
    rows = []
    for name in FILES:
        with open(os.path.join(build, name), "rb") as f:
            data = f.read()
        rows.append((name, len(data), len(gzip.compress(data, 9))))
    return rows


def frames_per_second(page, seconds):
    return page.evaluate("""new Promise(done => {
        const start = performance.now(); let frames = 0;
        function count(now) {
            frames++;
            if (now - start < %d) requestAnimationFrame(count); else done(frames * 1000 / (now - start));
        }
        requestAnimationFrame(count);
    })""" % int(seconds * 1000), timeout=seconds + 60)


def process_memory(browser):
    """Resident memory of Chromium's renderer and GPU processes, in bytes."""
    found = {}
    try:
        infos = browser.send("SystemInfo.getProcessInfo")["processInfo"]
    except Exception:
        return found
    for info in infos:
        kind = info.get("type")
        if kind not in ("renderer", "GPU"):
            continue
        try:
            with open("/proc/%d/status" % info["id"]) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        found[kind] = found.get(kind, 0) + int(line.split()[1]) * 1024
        except OSError:
            pass
    return found


def probe(page, question):
    return page.evaluate("Module.tessmoorProbe ? Module.tessmoorProbe(%r) : null" % question)


def wait_widget(page, path, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        reply = probe(page, "widget " + path)
        if reply and reply.get("found") and reply.get("active"):
            return reply
        page.browser.pump(0.2)
    return None


def measure(server, width, height, phone, seconds):
    browser = Browser()
    try:
        page = browser.open(server.url("tessmoor.html?event=4"), width, height, mobile=phone, touch=phone)
        if not page.wait_for("Module.tessmoorFirstFrame !== undefined", 120):
            raise RuntimeError("the level never drew a frame")
        first = page.evaluate("Module.tessmoorFirstFrame")
        wait_widget(page, "HUD/ObjectiveDialog", 60)
        briefing = frames_per_second(page, seconds)
        # Confirm the briefing (a new player's ends with the controls' tutorial).
        confirmed = False
        deadline = time.monotonic() + 60
        while not confirmed and time.monotonic() < deadline:
            for path in ("HUD/Tutorial/Page3/GotItButton", "HUD/ObjectiveDialog/OkButton"):
                rect = None if confirmed else wait_widget(page, path, 0.5)
                if rect:
                    x, y = rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2
                    if phone:
                        page.tap(x, y)
                    else:
                        page.click(x, y)
                    confirmed = True
        if not wait_widget(page, "HUD/TouchControls/Fire", 15) and not wait_widget(page, "HUD/StatusBar", 5):
            raise RuntimeError("the briefing could not be confirmed")
        page.browser.pump(2.0)
        play = frames_per_second(page, seconds)
        wasm = page.evaluate("Module.HEAP8 ? Module.HEAP8.length : 0")
        page.send("HeapProfiler.enable")
        page.send("HeapProfiler.collectGarbage")
        js = page.evaluate("performance.memory ? performance.memory.usedJSHeapSize : 0")
        processes = process_memory(browser)
        return {"first_frame_ms": first, "briefing_fps": briefing, "play_fps": play, "wasm_bytes": wasm,
                "js_heap_bytes": js, "renderer_rss_bytes": processes.get("renderer", 0),
                "gpu_rss_bytes": processes.get("GPU", 0)}
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", nargs="?", default="build-web")
    parser.add_argument("--seconds", type=float, default=10.0, help="length of each frame count")
    parser.add_argument("--json", action="store_true")
    options = parser.parse_args()

    files = download(options.build)
    server = Server(options.build)
    try:
        results = {name: measure(server, w, h, phone, options.seconds) for name, w, h, phone in SIZES}
    finally:
        server.close()

    if options.json:
        print(json.dumps({"download": {n: {"bytes": b, "gzip_bytes": g} for n, b, g in files},
                          "event4": results}, indent=2))
        return 0
    mb = 1024 * 1024
    print("download            bytes       gzip -9")
    for name, size, packed in files:
        print("  %-16s %7.2f MB  %7.2f MB" % (name, size / mb, packed / mb))
    print("  %-16s %7.2f MB  %7.2f MB" % ("total", sum(f[1] for f in files) / mb, sum(f[2] for f in files) / mb))
    print()
    print("event 4 in headless Chromium (SwiftShader)")
    print("  %-9s %10s %10s %10s %10s %9s %11s %9s" % ("", "first ms", "brief fps", "play fps", "wasm MB",
                                                       "JS MB", "renderer MB", "GPU MB"))
    for name, r in results.items():
        print("  %-9s %10.0f %10.1f %10.1f %10.1f %9.1f %11.1f %9.1f" % (
            "%s" % name, r["first_frame_ms"], r["briefing_fps"], r["play_fps"], r["wasm_bytes"] / mb,
            r["js_heap_bytes"] / mb, r["renderer_rss_bytes"] / mb, r["gpu_rss_bytes"] / mb))
    return 0


if __name__ == "__main__":
    sys.exit(main())
