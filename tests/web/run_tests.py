#!/usr/bin/env python3
"""The browser build in headless Chromium, as a player meets it: the menu on
a phone held sideways, real taps on its screen reaching the armory and PLAY,
a level loaded and its first shot landing (a scenario run in the page), and
the rifle chosen by those taps still chosen after a reload and after the
browser is closed and opened again.

    tests/web/run_tests.py [BUILD_DIR] [--shots DIR]

BUILD_DIR is what scripts/build-web.sh wrote (build-web/). --shots writes the
menu, a level and the portrait message as PNG files. Prints one line per check
and "N passed, N failed"; exits non-zero when anything failed."""

import argparse
import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, ProtocolError, Server  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PHONE = (915, 412)  # a phone held sideways, in CSS pixels
RESULT = re.compile(r"^(\d+) passed, (\d+) failed$")


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print("ok      " + name)
        else:
            self.failed += 1
            print("FAILED  " + name + (": " + detail if detail else ""))
        return ok


def probe(page, question):
    return page.evaluate("Module.tessmoorProbe ? Module.tessmoorProbe(%r) : null" % question)


def wait_widget(page, path, timeout):
    """The widget's rectangle once it is active on screen, or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            reply = probe(page, "widget " + path)
        except ProtocolError:
            reply = None
        if reply and reply.get("found") and reply.get("active"):
            return reply
        page.browser.pump(0.2)
    return None


def wait_gone(page, path, timeout):
    """True once the widget is not on screen (or does not exist)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        reply = probe(page, "widget " + path)
        if reply is not None and not (reply.get("found") and reply.get("active")):
            return True
        page.browser.pump(0.2)
    return False


def tap_widget(page, path, timeout=10):
    rect = wait_widget(page, path, timeout)
    if not rect:
        return False
    page.tap(rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2)
    page.browser.pump(0.3)
    return True


def run_script(browser, server, script, checks, name, saved=False, timeout=240):
    """Runs a scenario in a fresh tab; its own "N passed, N failed" decides."""
    url = server.url("tessmoor.html?script=scenarios/" + script + ("&prefs=saved" if saved else ""))
    page = browser.open(url, 1280, 720)
    line, lines = page.wait_console(lambda l: RESULT.match(l.strip()) is not None, timeout)
    browser.send("Target.closeTarget", {"targetId": page.target})
    if not line:
        return checks.check(name, False, "no result within %d s; the page said: %s" % (timeout, " | ".join(lines[-8:])))
    passed, failed = map(int, RESULT.match(line.strip()).groups())
    problems = [l for l in lines if "expected" in l or "failed" in l.lower() and not RESULT.match(l.strip())]
    return checks.check(name, failed == 0 and passed > 0, line + (" " + " | ".join(problems[:5]) if failed else ""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", nargs="?", default="build-web")
    parser.add_argument("--shots", help="folder for the PNG screenshots")
    options = parser.parse_args()
    if not os.path.exists(os.path.join(options.build, "tessmoor.html")):
        print("no %s/tessmoor.html: run scripts/build-web.sh first" % options.build)
        print("0 passed, 1 failed")
        return 1

    checks = Checks()
    server = Server(options.build, {"/scenarios/": HERE})
    profile = tempfile.mkdtemp(prefix="tessmoor-web-test-")
    browser = Browser(profile)
    try:
        # A phone held sideways: the boot splash, then the menu.
        page = browser.open(server.url("tessmoor.html"), *PHONE, mobile=True, touch=True)
        play = wait_widget(page, "Canvas/Screens/Start/PlayButton", 90)
        play = play and wait_gone(page, "OverlayCanvas/Loading", 30)
        page.browser.pump(2.0)  # the start screen's entrance
        checks.check("the menu appears on a phone's screen", play is not None,
                     "page said: " + " | ".join(page.console()[-5:]))
        scene = probe(page, "scene") or {}
        checks.check("the menu is the MainMenu scene", scene.get("scene") == "MainMenu", str(scene))
        if options.shots:
            page.browser.pump(1.5)
            page.screenshot(os.path.join(options.shots, "web-menu-915x412.png"))

        # Browsers start sound only after a gesture: the first tap starts it.
        audio = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
        before = page.evaluate(audio)

        # Taps on the screen: the armory, the L96 chosen, back, then PLAY.
        ok = tap_widget(page, "Canvas/Screens/Start/ArmoryButton")
        page.browser.pump(0.3)
        after = page.evaluate(audio)
        checks.check("the sound starts with the first tap", before == "suspended" and after == "running",
                     "before %s, after %s" % (before, after))
        ok = ok and wait_widget(page, "Canvas/Screens/Armory/SelectButton", 10) is not None
        page.browser.pump(1.0)
        ok = ok and tap_widget(page, "Canvas/Screens/Armory/PrevButton")
        page.browser.pump(0.6)
        ok = ok and tap_widget(page, "Canvas/Screens/Armory/SelectButton")
        ok = ok and tap_widget(page, "Canvas/Screens/Armory/BackButton")
        checks.check("taps reach the armory and choose a rifle", ok)
        ok = wait_widget(page, "Canvas/Screens/Start/PlayButton", 10) is not None
        page.browser.pump(1.0)
        ok = ok and tap_widget(page, "Canvas/Screens/Start/PlayButton")
        tiles = wait_widget(page, "Canvas/Screens/Main/Tiles/CampaignButton", 10)
        checks.check("a tap reaches PLAY: the mission tiles open", ok and tiles is not None)

        # The call-sign field raises the phone's keyboard; what is typed there reaches the field.
        page.browser.pump(1.0)  # the screen's entrance
        ok = tap_widget(page, "Canvas/Screens/Main/Lower/ProfileButton")
        field = "Canvas/Screens/Profile/Identity/NameField"
        ok = ok and wait_widget(page, field, 10) is not None
        page.browser.pump(1.0)
        ok = ok and tap_widget(page, field)
        page.browser.pump(0.5)
        raised = page.evaluate("document.activeElement === (Module.tessmoorKeyboard && Module.tessmoorKeyboard.box)")
        checks.check("tapping the call-sign field raises the phone's keyboard", ok and raised is True)
        before = (probe(page, "text " + field) or {}).get("text", "")
        page.send("Input.insertText", {"text": "Kestrel"})
        page.browser.pump(0.5)
        typed = (probe(page, "text " + field) or {}).get("text", "")
        for kind in ("rawKeyDown", "keyUp"):
            page.send("Input.dispatchKeyEvent", {"type": kind, "key": "Backspace", "code": "Backspace",
                                                 "windowsVirtualKeyCode": 8, "nativeVirtualKeyCode": 8})
        page.browser.pump(0.5)
        erased = (probe(page, "text " + field) or {}).get("text", "")
        checks.check("what the keyboard types reaches the field, Backspace erases",
                     typed == before + "Kestrel" and erased == before + "Kestre",
                     "before %r, typed %r, after Backspace %r" % (before, typed, erased))
        page.browser.pump(2.5)  # the store writes within a second; IndexedDB follows

        # The portrait message.
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": PHONE[1], "height": PHONE[0], "deviceScaleFactor": 1, "mobile": True})
        page.browser.pump(0.5)
        shown = page.evaluate("getComputedStyle(document.getElementById('turn')).display")
        checks.check("held upright, the page asks to turn the phone", shown == "flex", "display " + str(shown))
        if options.shots:
            page.screenshot(os.path.join(options.shots, "web-portrait-412x915.png"))
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": PHONE[0], "height": PHONE[1], "deviceScaleFactor": 1, "mobile": True})

        # A reload: the saved rifle is read back from IndexedDB.
        page.navigate(server.url("tessmoor.html?script=scenarios/saved_rifle.scn&prefs=saved"))
        line, lines = page.wait_console(lambda l: RESULT.match(l.strip()) is not None, 60)
        checks.check("the chosen rifle survives a reload", line == "1 passed, 0 failed",
                     str(line) + " " + " | ".join(lines[-5:]))
        browser.send("Target.closeTarget", {"targetId": page.target})

        # A level, and its first shot, through the scenario runner in the page.
        run_script(browser, server, "first_shot.scn", checks, "a level loads and its first shot lands")

        if options.shots:
            page = browser.open(server.url("tessmoor.html?event=4"), *PHONE, mobile=True, touch=True)
            # A new player's first level ends its briefing with the controls'
            # tutorial, whose last page confirms it; otherwise OK does.
            ok = False
            deadline = time.monotonic() + 90
            while not ok and time.monotonic() < deadline:
                for confirm in ("HUD/Tutorial/Page3/GotItButton", "HUD/ObjectiveDialog/OkButton"):
                    if not ok and wait_widget(page, confirm, 0.5):
                        ok = tap_widget(page, confirm)
            ok = ok and wait_widget(page, "HUD/TouchControls/Fire", 10) is not None
            page.browser.pump(3.0)
            page.screenshot(os.path.join(options.shots, "web-level-915x412.png"))
            checks.check("the heaviest level plays on a phone's screen", ok)
            browser.send("Target.closeTarget", {"targetId": page.target})
    finally:
        browser.close()

    # The browser closed and opened again on the same profile.
    browser = Browser(profile)
    try:
        run_script(browser, server, "saved_rifle.scn", checks, "the chosen rifle survives a browser restart",
                   saved=True, timeout=60)
    finally:
        browser.close()
        server.close()
        import shutil
        shutil.rmtree(profile, ignore_errors=True)

    print("%d passed, %d failed" % (checks.passed, checks.failed))
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
