// The browser's side of the platform layer, run before the game starts:
// lasting save data, the game's command line from the page's address, and the
// hidden text box that raises a phone's keyboard. WebHost.cpp calls into it.

// Saves: the data folder is an IndexedDB-backed file system. It is read back
// before the game starts and written after each store flush and when the page
// goes away. One copy runs at a time; a request during it runs once after it.
Module.tessmoorSaves = {
  busy: false,
  again: false,
  sync: function () {
    const saves = Module.tessmoorSaves;
    if (saves.busy) {
      saves.again = true;
      return;
    }
    saves.busy = true;
    FS.syncfs(false, function (error) {
      saves.busy = false;
      if (error) console.warn("tessmoor: the save data could not be stored: " + error);
      if (saves.again) {
        saves.again = false;
        saves.sync();
      }
    });
  },
};

// The page's address carries the command line: ?mission=M&level=L or ?event=E
// start a level, ?quality=Q sets the quality, ?script=FILE runs a scenario
// script (fetched next to the page) headless in the page and prints its
// result, on a fresh store or, with &prefs=saved, on the page's saved data.
// ?autoplay=all (the whole game as a new player), ?autoplay=M,L or
// ?autoplay=event,E has the bot play and print the desktop's report
// (&json: as JSON) on a fresh store.
(function () {
  const query = new URLSearchParams(window.location.search);
  const args = [];
  const script = query.get("script");
  const autoplay = query.get("autoplay");
  if (script) {
    args.push("run", "/scenario.scn");
    if (query.get("prefs") === "saved") args.push("--prefs", "/data/prefs.sqlite");
  } else if (autoplay !== null) {
    args.push("autoplay");
    const level = /^(\d+),(\d+)$/.exec(autoplay);
    const strike = /^event,(\d+)$/.exec(autoplay);
    // Anything else gets the command's own message about what it needs.
    if (autoplay === "all") args.push("--all");
    else if (level) args.push("--mission", level[1], "--level", level[2]);
    else if (strike) args.push("--event", strike[1]);
    if (query.has("json")) args.push("--json");
  } else {
    for (const name of ["mission", "level", "event", "quality"]) {
      const value = query.get(name);
      if (value !== null && /^[0-9]+$/.test(value)) args.push("--" + name, value);
    }
  }
  // The packed content (tessmoor.data) is mounted at /content.
  args.push("--content", "/content");
  Module.arguments = args;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    ENV.TESSMOOR_DATA_DIR = "/data";
    addRunDependency("tessmoor-saves");
    FS.syncfs(true, function (error) {
      if (error) console.warn("tessmoor: no saved data could be read: " + error);
      removeRunDependency("tessmoor-saves");
    });
    if (script) {
      addRunDependency("tessmoor-script");
      fetch(script)
        .then(function (reply) {
          if (!reply.ok) throw new Error(reply.status + " " + reply.statusText);
          return reply.text();
        })
        .then(function (text) {
          FS.writeFile("/scenario.scn", text);
        })
        .catch(function (error) {
          console.error("tessmoor: cannot read the script " + script + ": " + error);
          FS.writeFile("/scenario.scn", "expect scene ScriptNotFound\n");
        })
        .finally(function () {
          removeRunDependency("tessmoor-script");
        });
    }
  });
})();

// What the running game shows (WebProbe.cpp): tessmoorProbe("scene"),
// tessmoorProbe("widget Canvas/Screens/Start/PlayButton"), whose rectangle is
// in the canvas's CSS pixels, tessmoorProbe("text PATH") for a label's or a
// text field's text, tessmoorProbe("hit X Y") for the widget a press at a
// CSS pixel would reach, tessmoorProbe("camera") for the main camera's
// forward vector and field of view, or tessmoorProbe("point NAME") for where on screen the first
// active object of that name is. Null before the game's window is up.
Module.tessmoorProbe = function (question) {
  if (!Module.tessmoorGame) return null;
  const size = 4096;
  const canvas = Module.canvas;
  const hit = /^hit (\S+) (\S+)$/.exec(question);
  if (hit) {
    const scale = canvas.width / canvas.clientWidth;
    question = "hit " + Number(hit[1]) * scale + " " + Number(hit[2]) * scale;
  }
  const out = _malloc(size);
  try {
    const ok = Module.ccall("tessmoor_web_probe", "number", ["number", "string", "number", "number"],
                            [Module.tessmoorGame, question, out, size]);
    if (!ok) return null;
    const reply = JSON.parse(UTF8ToString(out));
    if (reply.x !== undefined) {
      const scale = canvas.clientWidth / canvas.width;
      for (const key of ["x", "y", "width", "height"]) if (reply[key] !== undefined) reply[key] *= scale;
    }
    return reply;
  } finally {
    _free(out);
  }
};

window.addEventListener("pagehide", function () {
  Module.tessmoorSaves.sync();
});

// The phone's keyboard opens only for a focused text box. Its typing is sent
// to the game as text and Backspace presses; a sentinel character lets a
// Backspace on an empty field still be seen. Keys typed on a real keyboard
// reach the game as usual, not through the box.
Module.tessmoorKeyboard = {
  box: null,
  wanted: false,
  sentinel: "\u00a0",
  element: function () {
    const keyboard = Module.tessmoorKeyboard;
    if (keyboard.box) return keyboard.box;
    const box = document.createElement("input");
    box.type = "text";
    box.autocomplete = "off";
    box.autocapitalize = "characters";
    box.spellcheck = false;
    box.setAttribute("aria-hidden", "true");
    box.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0;";
    box.value = keyboard.sentinel;
    box.addEventListener("input", function () {
      const value = box.value;
      let deletes = 0;
      let typed = value;
      if (value.startsWith(keyboard.sentinel)) typed = value.slice(keyboard.sentinel.length);
      else deletes = 1;
      box.value = keyboard.sentinel;
      if (typed.length > 0 || deletes > 0) Module.ccall("tessmoor_web_type", null, ["string", "number"], [typed, deletes]);
    });
    // Keys with a meaning of their own go to the game; printable ones only through "input".
    box.addEventListener("keydown", function (event) {
      if (event.key === "Backspace") event.preventDefault();
      else if (event.key.length === 1) event.stopPropagation();
    });
    box.addEventListener("keypress", function (event) {
      event.stopPropagation();
    });
    box.addEventListener("blur", function () {
      if (keyboard.wanted) setTimeout(function () { if (keyboard.wanted) box.focus(); }, 0);
    });
    document.body.appendChild(box);
    keyboard.box = box;
    return box;
  },
  show: function (on) {
    const keyboard = Module.tessmoorKeyboard;
    keyboard.wanted = on;
    const box = keyboard.element();
    if (on) {
      box.value = keyboard.sentinel;
      box.focus({ preventScroll: true });
    } else {
      box.blur();
    }
  },
};

// A phone shows its keyboard only when the box is focused during a touch;
// the game asks a frame later, so the next touch tries again.
window.addEventListener("touchend", function () {
  if (Module.tessmoorKeyboard.wanted) Module.tessmoorKeyboard.element().focus({ preventScroll: true });
});

// Sound may start only from a gesture. On a touch screen the gesture is the
// finger's release, which SDL's own resume (on touchstart) misses, and a
// context the browser suspended (a hidden tab) is resumed at the next touch.
["touchend", "pointerup", "keydown", "mousedown"].forEach(function (name) {
  window.addEventListener(name, function () {
    const sound = Module.SDL2 && Module.SDL2.audioContext;
    if (sound && sound.state === "suspended") sound.resume();
  }, true);
});
