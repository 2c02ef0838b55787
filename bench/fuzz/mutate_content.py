#!/usr/bin/env python3
"""Breaks a copy of the content one way at a time and runs the game on it.

Every mutation leaves the content broken (a scene whose root is an array, a
file cut short, a folder in place of a file, a sound of garbage, a pool count
of 100000000, a texture path outside the content folder, ...). For each set
the script runs `tessmoor validate`, the mission headless and the bot on one
level, each under a time limit, and counts per kind of mutation how often
validate passed the broken set, and how often anything crashed (a signal) or
hung (the time limit). No shell is involved: every command is an argument list.

  bench/fuzz/mutate_content.py --tessmoor build/tessmoor --content content --sets 360
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
from collections import defaultdict

CONTENT_EXT = (".json", ".ogg", ".wav", ".png")


def files_of(root):
    out = []
    for base, dirs, names in os.walk(root):
        dirs[:] = [d for d in dirs if d != "tools"]
        for n in names:
            if n.endswith(CONTENT_EXT):
                out.append(os.path.relpath(os.path.join(base, n), root))
    return sorted(out)


def replace_file(path, data):
    # The copy is hard-linked to the content: never write through a link.
    os.remove(path)
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def sub_first(pattern, repl, text):
    new = re.sub(pattern, repl, text, count=1)
    return new if new != text else None


def mutations(rng, root, files):
    """(kind, file, apply) choices that each break the content."""
    jsons = [f for f in files if f.endswith(".json")]
    binaries = [f for f in files if not f.endswith(".json")]
    scenes = [f for f in jsons if f.startswith("scenes/")]
    clips = [f for f in jsons if "/animations/" in "/" + f]
    materials = [f for f in jsons if "/materials/" in "/" + f]

    def text_edit(f, pattern, repl):
        def apply(p):
            new = sub_first(pattern, repl, read(p).decode())
            if new is None:
                return False
            replace_file(p, new.encode())
            return True
        return apply

    def whole(data):
        def apply(p):
            replace_file(p, data)
            return True
        return apply

    def cut(p):
        b = read(p)
        replace_file(p, b[: max(1, len(b) // 2)] if p.endswith(".json") else b[:40])
        return True

    def folder(p):
        os.remove(p)
        os.mkdir(p)
        return True

    def gone(p):
        os.remove(p)
        return True

    def string_for_number(p):
        # A number where the schema wants one becomes a string: a type error in any content file.
        text = read(p).decode()
        spots = [m for m in re.finditer(r'(":\s*)(-?\d+(\.\d+)?)', text)]
        if not spots:
            return False
        m = rng.choice(spots)
        replace_file(p, (text[: m.start(2)] + '"x"' + text[m.end(2):]).encode())
        return True

    kinds = [
        ("root-array", lambda: rng.choice(jsons), whole(b"[]")),
        ("cut-short", lambda: rng.choice(files), cut),
        ("folder-in-place", lambda: rng.choice(files), folder),
        ("garbage-bytes", lambda: rng.choice(binaries), lambda p: whole(bytes(rng.randrange(256) for _ in range(300)))(p)),
        ("number-as-string", lambda: rng.choice(jsons), string_for_number),
        ("huge-count", lambda: "scenes/Gameplay.json", text_edit(None, r'"count":\s*\d+', '"count": 100000000')),
        ("negative-length", lambda: rng.choice(clips), text_edit(None, r'"length":\s*[\d.]+', '"length": -5')),
        ("no-axes", lambda: "input/InputMap.json", whole(b'{"axes": []}')),
        ("texture-outside", lambda: rng.choice(materials),
         text_edit(None, r'"mainTexture":\s*"[^"]*"', '"mainTexture": "%s"' % rng.choice(["/etc/hostname", "../../x"]))),
        ("scene-missing", lambda: rng.choice(scenes), gone),
    ]
    return kinds


def run(cmd, timeout, env):
    try:
        p = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout, env=env)
        return "signal" if p.returncode < 0 else p.returncode
    except subprocess.TimeoutExpired:
        return "hang"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tessmoor", required=True)
    ap.add_argument("--content", required=True)
    ap.add_argument("--sets", type=int, default=360)
    ap.add_argument("--seed", type=int, default=16)
    ap.add_argument("--timeout", type=float, default=60)
    args = ap.parse_args()

    rng = random.Random(args.seed)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    files = files_of(args.content)
    stats = defaultdict(lambda: defaultdict(int))
    work = tempfile.mkdtemp(prefix="mutate-content-")
    env["TESSMOOR_DATA_DIR"] = os.path.join(work, "data")
    try:
        for n in range(args.sets):
            kind, pick, apply = rng.choice(mutations(rng, args.content, files))
            copy = os.path.join(work, "content")
            shutil.rmtree(copy, ignore_errors=True)
            shutil.copytree(args.content, copy, copy_function=os.link, ignore=shutil.ignore_patterns("tools"))
            target = pick()
            if not apply(os.path.join(copy, target)):
                continue
            s = stats[kind]
            s["sets"] += 1
            checks = {
                "validate": [args.tessmoor, "validate", "--content", copy],
                "play": [args.tessmoor, "play", "--headless", "--frames", "300", "--mission", "1", "--level", "1",
                         "--prefs", ":memory:", "--content", copy],
                "autoplay": [args.tessmoor, "autoplay", "--mission", "1", "--level", "1", "--content", copy],
            }
            for name, cmd in checks.items():
                r = run(cmd, args.timeout, env)
                if name == "validate" and r == 0:
                    s["validate passed"] += 1
                if r == "signal":
                    s[name + " crashed"] += 1
                if r == "hang":
                    s[name + " hung"] += 1
            print(f"{n + 1}/{args.sets} {kind} {target}", file=sys.stderr)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    total = defaultdict(int)
    for kind, s in sorted(stats.items()):
        print(f"{kind:18s} " + ", ".join(f"{k} {v}" for k, v in sorted(s.items())))
        for k, v in s.items():
            total[k] += v
    print("total              " + ", ".join(f"{k} {v}" for k, v in sorted(total.items())))
    print(json.dumps(total))


if __name__ == "__main__":
    main()
