#!/usr/bin/env python3
"""Speaks the briefing voice-overs with espeak-ng and writes them as radio-style
Ogg Vorbis files under content/audio/vo/ (m<M>_l<L>.ogg and event_<E>.ogg).

The lines come from the level table the mission scene is generated from
(content/tools/levelgen/LevelTable.cpp): each level entry is a title, the
objective, then the spoken line.

    content/tools/voiceover/make_voiceovers.py [OUT_DIR]
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
TABLE = os.path.join(ROOT, "content", "tools", "levelgen", "LevelTable.cpp")
MISSIONS = ["awp", "rescue", "covert", "tactical"]

# A level entry opens with three string literals: title, objective, voice-over.
ENTRY = re.compile(r'push_back\(\{\s*"((?:[^"\\]|\\.)*)",\s*"((?:[^"\\]|\\.)*)",\s*"((?:[^"\\]|\\.)*)"', re.S)


def function_body(source, header):
    start = source.find(header)
    if start < 0:
        sys.exit(f"make_voiceovers: {TABLE}: cannot find '{header}'")
    end = source.find("\n}\n", start)
    return source[start:end]


def lines():
    source = open(TABLE, encoding="utf-8").read()
    out = []
    for m, name in enumerate(MISSIONS, start=1):
        for level, entry in enumerate(ENTRY.finditer(function_body(source, f"MissionInfo {name}()"))):
            out.append((f"m{m}_l{level}.ogg", entry.group(3)))
    for e, entry in enumerate(ENTRY.finditer(function_body(source, "std::vector<LevelInfo> eventLevels()"))):
        out.append((f"event_{e}.ogg", entry.group(3)))
    return out


def speak(text, path):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        # A calm, low commander's voice.
        subprocess.run(["espeak-ng", "-v", "en-us+m3", "-s", "150", "-p", "35", "-w", raw, text], check=True)
        # Radio: band-limited, a little compression, a soft click of the key at each end;
        # Vorbis quality 3 like every other sound, repeatable (-R) so a run gives the same bytes.
        subprocess.run(["sox", "-R", raw, "-r", "16000", "-c", "1", "-C", "3", path,
                        "highpass", "300", "lowpass", "3400", "compand", "0.02,0.2", "-60,-60,-30,-12,0,-6",
                        "-8", "-90", "0.1", "gain", "-n", "-2", "pad", "0.15", "0.25", "fade", "0.01", "-0", "0.05"],
                       check=True)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "audio", "vo")
    os.makedirs(out_dir, exist_ok=True)
    entries = lines()
    if len(entries) != 25:
        sys.exit(f"make_voiceovers: expected 20 campaign and 5 event lines in {TABLE}, found {len(entries)}")
    for name, text in entries:
        speak(text, os.path.join(out_dir, name))
        print(f"{name}: {text}")


if __name__ == "__main__":
    main()
