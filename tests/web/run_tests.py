#!/usr/bin/env python3
"""The browser build in headless Chromium, as a player meets it: the menu on
a phone held sideways, real taps on its screen reaching the armory and PLAY,
a finger turning the view onto a lookout and the scope and fire controls
shooting, every level won by the autoplay bot running in the page, a desktop
browser's pointer lock and mouse, and the rifle chosen by those taps still
chosen after a reload and after the browser is closed and opened again.

    tests/web/run_tests.py [BUILD_DIR] [--shots DIR]

BUILD_DIR is what scripts/build-web.sh wrote (build-web/). --shots writes the
menu, a level and the portrait message as PNG files. Prints one line per check
and "N passed, N failed"; exits non-zero when anything failed."""

import argparse
import math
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
WON = re.compile(r"^(\d+) of (\d+) levels won;")
LEVEL_ROW = re.compile(r"^\S+ \d+ +(yes|NO) ")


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


CONFIRMS = ("HUD/Tutorial/Page3/GotItButton", "HUD/ObjectiveDialog/OkButton")


def confirm_briefing(page, press, timeout=90):
    """Ends a level's briefing as the player does: a new player's first level
    ends it with the controls' tutorial, whose last page confirms it;
    otherwise OK does. press(x, y) is a tap or a click."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for confirm in CONFIRMS:
            rect = wait_widget(page, confirm, 0.5)
            if rect:
                # A press a slow machine did not take is pressed again, as a player would.
                press(rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2)
                if wait_gone(page, confirm, 3):
                    return True
    return False


def heading(page):
    """The main camera's heading in degrees, or None."""
    reply = probe(page, "camera") or {}
    if not reply.get("found"):
        return None
    x, _, z = reply["forward"]
    return math.degrees(math.atan2(x, z))


def wait_ready(page, timeout=40, press=None):
    """True once the rifle is raised with rounds in it, a level's start done
    however slowly the machine draws. With press, a briefing button or
    tutorial page that still stands (a slow machine brought it up after the
    first confirmation) is pressed as a player would."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if loaded((probe(page, "text HUD/StatusBar/Ammo/AmmoText") or {}).get("text")) > 0:
            page.browser.pump(3.0)  # the raise and the look's first settling
            return True
        for confirm in CONFIRMS if press else ():
            rect = wait_widget(page, confirm, 0.1)
            if rect:
                press(rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2)
        page.browser.pump(0.25)
    return False


def loaded(ammo):
    """The rounds in the magazine of an ammo label ("5 / 60"), or -1."""
    match = re.match(r"^(\d+) / \d+$", ammo or "")
    return int(match.group(1)) if match else -1


def desktop_mouse(browser, server, checks):
    """A desktop browser: the pointer lock, the view turned by the mouse, a
    shot, and the Escape that the browser keeps for itself pausing the level."""
    page = browser.open(server.url("tessmoor.html?mission=1&level=1"), 1280, 720)
    ammo = lambda: (probe(page, "text HUD/StatusBar/Ammo/AmmoText") or {}).get("text")  # noqa: E731
    locked = lambda: page.evaluate("document.pointerLockElement === Module.canvas")  # noqa: E731
    started = confirm_briefing(page, page.click) and wait_ready(page)
    before = ammo()
    page.click(640, 360)
    page.browser.pump(0.5)
    checks.check("a desktop's first click in a level holds the pointer and fires nothing",
                 started and locked() is True and loaded(before) > 0 and ammo() == before,
                 "briefing ended %s, held %s, rounds %s then %s" % (started, locked(), before, ammo()))

    start = heading(page)
    for x in range(660, 900, 20):
        page.move_mouse(x, 360)
        page.browser.pump(0.05)
    page.browser.pump(0.5)
    end = heading(page)
    turned = start is not None and end is not None and abs((end - start + 180) % 360 - 180) > 2
    page.click(640, 360)
    page.browser.pump(0.5)
    checks.check("the held mouse turns the view and its click fires",
                 turned and loaded(ammo()) == loaded(before) - 1, "heading %s -> %s, rounds %s" % (start, end, ammo()))

    # Escape while the pointer is held reaches only the browser, which lets go of it.
    page.evaluate("document.exitPointerLock()")
    paused = wait_widget(page, "HUD/PauseDialog", 5) is not None
    checks.check("the browser letting go of the pointer pauses the level", paused and locked() is False)
    browser.send("Target.closeTarget", {"targetId": page.target})


def touch_play(browser, server, checks):
    """A phone player's first shot: the view turned onto a lookout by a finger
    dragged on the open view, the scope held with a second finger and the fire
    control tapped with a third."""
    page = browser.open(server.url("tessmoor.html?mission=1&level=1"), *PHONE, mobile=True, touch=True)
    started = confirm_briefing(page, page.tap)
    centre = (PHONE[0] / 2, PHONE[1] / 2)
    ammo = lambda: (probe(page, "text HUD/StatusBar/Ammo/AmmoText") or {}).get("text")  # noqa: E731
    started = started and wait_ready(page, press=page.tap)
    if not started:
        print("note: canvas %s" % page.evaluate("[Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth, Module.canvas.clientHeight, innerWidth, innerHeight].join(' ')"))
    rounds = loaded(ammo())

    def off():
        """Where the lookout is from the crosshair once the view stops turning
        (the lookout itself may be walking)."""
        last = None
        deadline = time.monotonic() + 4
        while time.monotonic() < deadline:
            look = (probe(page, "camera") or {}).get("forward")
            if look and last and max(abs(a - b) for a, b in zip(look, last)) < 1e-4:
                break
            last = look
            page.browser.pump(0.15)
        target = probe(page, "point Enemy") or {}
        if not target.get("found") or not target.get("ahead"):
            return None
        return target["x"] - centre[0], target["y"] - centre[1]

    def drag(dx, dy, start=(420, 200), steps=8):
        page.finger(1, *start)
        page.browser.pump(0.05)
        for i in range(1, steps + 1):
            page.finger(1, start[0] + dx * i / steps, start[1] + dy * i / steps)
            page.browser.pump(0.05)
        page.finger(1)

    # Drags until the lookout is under the crosshair, learning how far the
    # view moves per pixel dragged, as a player does.
    first = error = off()
    gain = [-1.5, -1.5]
    # A loaded machine draws few frames a drag, so a player's few corrections may take more.
    for _ in range(20):
        if error is None or max(abs(error[0]), abs(error[1])) <= 20:
            break
        move = [max(-200.0, min(200.0, -e / g)) for e, g in zip(error, gain)]
        drag(*move)
        after = off()
        for axis in (0, 1):
            if after and abs(move[axis]) > 3 and (after[axis] - error[axis]) / move[axis] < -0.05:
                gain[axis] = (after[axis] - error[axis]) / move[axis]
        error = after
    checks.check("a finger dragged on the open view turns it onto a lookout",
                 started and first is not None and error is not None and max(map(abs, error)) <= 20,
                 "started %s; the lookout %s px off the crosshair, then %s" % (started, first, error))

    middle = lambda rect: (rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2)  # noqa: E731
    zoom = wait_widget(page, "HUD/TouchControls/Zoom", 2)
    fire = wait_widget(page, "HUD/TouchControls/Fire", 2)
    scoped = False
    view = lambda: (probe(page, "camera") or {}).get("fieldOfView", 0)  # noqa: E731
    if zoom and fire:
        wide = view()
        page.finger(2, *middle(zoom))
        deadline = time.monotonic() + 6  # the scope comes up over a number of frames
        while not (0 < view() < wide / 2) and time.monotonic() < deadline:
            page.browser.pump(0.1)
        page.browser.pump(0.3)
        scoped = 0 < view() < wide / 2
        page.finger(3, *middle(fire))
        page.browser.pump(0.2)
        page.finger(3)
        deadline = time.monotonic() + 4
        while loaded(ammo()) != rounds - 1 and time.monotonic() < deadline:
            page.browser.pump(0.1)
        page.finger(2)
        page.browser.pump(0.5)
    checks.check("a second finger holds the scope and a third fires through it",
                 scoped and loaded(ammo()) == rounds - 1, "zoomed %s, rounds %d -> %s" % (scoped, rounds, ammo()))
    browser.send("Target.closeTarget", {"targetId": page.target})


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


def run_autoplay(browser, server, level, checks, name, timeout=240):
    """The bot plays in a fresh tab (?autoplay=...); its report, as the desktop prints it, decides."""
    page = browser.open(server.url("tessmoor.html?autoplay=" + level), 1280, 720)
    line, lines = page.wait_console(lambda l: WON.match(l.strip()) is not None, timeout)
    browser.send("Target.closeTarget", {"targetId": page.target})
    if not line:
        return checks.check(name, False, "no report within %d s; the page said: %s" % (timeout, " | ".join(lines[-8:])))
    won, played = map(int, WON.match(line.strip()).groups())
    rows = [l for l in lines if LEVEL_ROW.match(l)]
    return checks.check(name, played > 0 and won == played, " | ".join(rows + [line]))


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
        # Before any touch a phone is already taken for one: the first callout speaks of a tap.
        callout = (probe(page, "text TutorialCanvas/TuTorial/Page0/Bubble/Text") or {}).get("text", "")
        checks.check("a phone's first callout says tap before the first touch",
                     callout.startswith("Welcome, sniper. Tap PLAY"), repr(callout))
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

        # A new player's whole game in the page, every campaign level and event
        # chosen in the menu and won by the bot through the player's controls.
        run_autoplay(browser, server, "all", checks, "the bot wins every level and event in the page", timeout=600)

        touch_play(browser, server, checks)
        desktop_mouse(browser, server, checks)

        if options.shots:
            page = browser.open(server.url("tessmoor.html?event=4"), *PHONE, mobile=True, touch=True)
            ok = confirm_briefing(page, page.tap)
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
