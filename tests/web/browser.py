"""Headless Chromium driven over the DevTools protocol, for the browser build's
tests and benchmark. The protocol runs over a pipe (--remote-debugging-pipe),
so no port is opened; pages are served from 127.0.0.1 only."""

import base64
import functools
import http.server
import json
import os
import select
import shutil
import subprocess
import tempfile
import threading
import time


class Server:
    """Serves the build folder, and extra files under given URL prefixes, on 127.0.0.1."""

    def __init__(self, root, extra=None):
        extra = extra or {}

        class Handler(http.server.SimpleHTTPRequestHandler):
            def translate_path(self, path):
                clean = path.split("?", 1)[0].split("#", 1)[0]
                for prefix, folder in extra.items():
                    if clean.startswith(prefix):
                        return os.path.join(folder, os.path.basename(clean))
                return super().translate_path(path)

            def log_message(self, *args):
                pass

        handler = functools.partial(Handler, directory=root)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return "http://127.0.0.1:%d/%s" % (self.port, path.lstrip("/"))

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class ProtocolError(Exception):
    pass


class Browser:
    """One Chromium with a fresh profile; pages are tabs with their own sessions."""

    def __init__(self, profile=None):
        self.profile = profile or tempfile.mkdtemp(prefix="tessmoor-chromium-")
        self.own_profile = profile is None
        to_browser_r, to_browser_w = os.pipe()
        from_browser_r, from_browser_w = os.pipe()
        args = [
            shutil.which("chromium") or "chromium",
            "--headless=new",
            "--remote-debugging-pipe",
            "--user-data-dir=" + self.profile,
            "--use-gl=swiftshader",
            "--enable-unsafe-swiftshader",
            "--ignore-gpu-blocklist",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-quic",
            "--no-first-run",
            "--no-default-browser-check",
            "--autoplay-policy=document-user-activation-required",
            "--disable-background-timer-throttling",
            "--disable-renderer-backgrounding",
            "--enable-precise-memory-info",
            "about:blank",
        ]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root

        def child_pipes():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=child_pipes, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.out = to_browser_w
        self.inp = from_browser_r
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def _read_message(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.inp], [], [], left)
            if not ready:
                return None
            chunk = os.read(self.inp, 1 << 20)
            if not chunk:
                raise ProtocolError("Chromium closed the protocol pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None, timeout=60):
        self.next_id += 1
        call = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            call["sessionId"] = session
        os.write(self.out, json.dumps(call).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            message = self._read_message(max(0.0, deadline - time.monotonic()))
            if message is None:
                raise ProtocolError("no answer to %s within %ss" % (method, timeout))
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise ProtocolError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def pump(self, seconds):
        """Collects events for a while."""
        deadline = time.monotonic() + seconds
        while True:
            message = self._read_message(max(0.0, deadline - time.monotonic()))
            if message is None:
                return
            if "method" in message:
                self.events.append(message)

    def open(self, url, width, height, mobile=False, touch=False):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        page.setup(width, height, mobile, touch)
        page.navigate(url)
        return page

    def close(self):
        try:
            self.send("Browser.close", timeout=10)
        except (ProtocolError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.out)
        os.close(self.inp)
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session
        self.seen = 0  # console events already handed out

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session, timeout)

    def setup(self, width, height, mobile, touch):
        self.width, self.height = width, height
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
        if touch:
            self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def reload(self):
        self.send("Page.reload", {"ignoreCache": False})

    def console(self):
        """Console lines (and uncaught errors) of this page since the last call."""
        lines = []
        events = self.browser.events
        for event in events[self.seen:]:
            if event.get("sessionId") != self.session:
                continue
            if event["method"] == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in event["params"]["args"]))
            elif event["method"] == "Runtime.exceptionThrown":
                details = event["params"]["exceptionDetails"]
                lines.append("uncaught: " + details.get("exception", {}).get("description", details.get("text", "")))
        self.seen = len(events)
        return lines

    def wait_console(self, predicate, timeout):
        """Console lines until one satisfies predicate; (matching line or None, all lines)."""
        seen = []
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.browser.pump(0.2)
            for line in self.console():
                seen.append(line)
                if predicate(line):
                    return line, seen
        return None, seen

    def evaluate(self, expression, timeout=60):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                 "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            raise ProtocolError("evaluate %s: %s" % (expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    def wait_for(self, expression, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return True
            self.browser.pump(0.1)
        return False

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def tap(self, x, y):
        """A finger down and up at CSS pixel (x, y), as a phone's touch screen sends it."""
        point = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.browser.pump(0.15)  # a finger rests a few frames, even on a slow phone
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def finger(self, finger, x=None, y=None):
        """Puts a finger down or moves it to CSS pixel (x, y); without x and y lifts
        it. The other fingers on the screen stay where they are, as on a phone."""
        fingers = self.__dict__.setdefault("fingers", {})
        if x is None:
            fingers.pop(finger, None)
            kind = "touchEnd"
        else:
            kind = "touchMove" if finger in fingers else "touchStart"
            fingers[finger] = (x, y)
        points = [{"x": px, "y": py, "id": i, "radiusX": 4, "radiusY": 4, "force": 1} for i, (px, py) in fingers.items()]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def click(self, x, y):
        """The left button pressed and let go at CSS pixel (x, y), held as long as a player's click."""
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
            if kind == "mousePressed":
                self.browser.pump(0.15)

    def move_mouse(self, x, y):
        self.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})

    def memory(self):
        """Bytes the page holds: its JavaScript heap plus the game's WebAssembly memory."""
        self.send("HeapProfiler.collectGarbage")
        return self.evaluate("(performance.memory ? performance.memory.usedJSHeapSize : 0)")
