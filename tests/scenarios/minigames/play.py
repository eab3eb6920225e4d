#!/usr/bin/env python3
"""play.py memory LEVEL | sorting -- APP ASSETS OUT DEVICE

Plays the memory game at a level, or two sets of the sorting game, headless on the real program,
takes the screenshots, and checks the act log. The memory boxes are found in the display tree of
a first short run with the same seed (and again after each match at the level where boxes
change places); the sorting cards are dropped on the left panel, then on the right one: the
wrong panel sends the card back, the right one keeps it, and a drop during the wait after a
right one falls on the blocker."""
import json
import os
import subprocess
import sys

MEMORY = "Scenes.Games.scene-memory"
SORTING = "Scenes.Games.scene-sorting"
SIZES = {"ipad": (1024, 768), "iphone": (1366, 768), "android-phone": (1366, 768), "android-wide": (1536, 768)}


def fail(why):
    print("FAIL:", why)
    sys.exit(1)


class Runner:
    def __init__(self, app, assets, out, device, name):
        self.app, self.assets, self.out, self.device, self.name = app, assets, out, device, name
        self.runs = 0

    def run(self, lines, tag):
        self.runs += 1
        script = os.path.join(self.out, f"{tag}.txt")
        with open(script, "w") as f:
            f.write("\n".join(lines + ["quit"]) + "\n")
        data = os.path.join(self.out, f"{tag}-data")
        subprocess.run(["rm", "-rf", data])
        log = os.path.join(self.out, f"{tag}.log")
        with open(os.path.join(self.out, f"{tag}.out"), "w") as o:
            rc = subprocess.run([self.app, "--headless", "--seed", "5", "--device", self.device, "--assets", self.assets,
                                 "--data", data, "--log", log, "--script", script],
                                cwd=self.out, stdout=o, stderr=subprocess.STDOUT).returncode
        text = open(os.path.join(self.out, f"{tag}.out")).read()
        if rc != 0:
            print(text)
            fail(f"{tag} exited with {rc}")
        missing = [l for l in text.splitlines() if "Missing" in l or "cannot load" in l or "cannot read" in l]
        if missing:
            fail(f"{tag}: missing files:\n" + "\n".join(missing))
        return [l.split(" ", 2) for l in open(log).read().splitlines()]

    def boxes(self, lines, tag):
        """Centres of the visible boxes by animal, as the tree shows them after `lines`."""
        tree = os.path.join(self.out, f"{tag}.json")
        self.run(lines + [f"tree {tree}"], tag)
        found = {}

        def walk(n):
            if n.get("name", "").startswith("box ") and n.get("visible"):
                b = n["bounds"]
                found.setdefault(n["name"][4:], []).append(((b[0] + b[2]) / 2, (b[1] + b[3]) / 2))
            for c in n.get("children", []):
                walk(c)

        walk(json.load(open(tree)))
        return found


def times(log, text):
    return [int(l[0]) for l in log if len(l) == 3 and text in l[2]]


def near(got, want, what, slack=40):
    if abs(got - want) > slack:
        fail(f"{what} at {got}, expected about {want}")


def memory(r, level, W, H):
    tag = f"memory_{level}_{r.device}"
    script = [f"goto {MEMORY} level={level}", "wait 500", f"screenshot {tag}.png"]
    boxes = r.boxes(script, f"{tag}_probe")
    names = sorted(boxes)
    pairs = len(names)
    expect_pairs = {1: 3, 2: 3, 3: 4, 4: 5, 5: 6}[level]
    if pairs != expect_pairs:
        fail(f"level {level}: {pairs} visible pairs, expected {expect_pairs}")
    # Two boxes of different animals: both open, then both close.
    a, b = boxes[names[0]][0], boxes[names[1]][0]
    script += [f"tap {a[0]:.0f} {a[1]:.0f}", f"tap {b[0]:.0f} {b[1]:.0f}", "wait 800", f"screenshot {tag}_open.png",
               "wait 1100", f"screenshot {tag}_closed.png"]
    found = set()
    for i in range(pairs):
        if level == 5 and i > 0:
            # The boxes left have changed places: where are they now?
            boxes = {n: c for n, c in r.boxes(script, f"{tag}_probe{i}").items() if n not in found}
        name = sorted(boxes)[0]
        p, q = boxes.pop(name)
        found.add(name)
        script += [f"tap {p[0]:.0f} {p[1]:.0f}", f"tap {q[0]:.0f} {q[1]:.0f}"]
        if i == 0:
            script += ["wait 900", f"screenshot {tag}_pair.png", "wait 1800"]
        elif i < pairs - 1:
            script += ["wait 2700"]
    # The finish: a back press in it does nothing; balloons; the next level's button.
    script += ["wait 500", "key back", "wait 600", f"expect-scene {MEMORY}", "wait 2400", f"screenshot {tag}_balloons.png",
               "wait 6600", f"screenshot {tag}_next.png",
               f"tap {W - 100} {(H - 30) / 2:.0f}", "wait 1000", f"expect-scene {MEMORY}",
               "wait 500", f"screenshot {tag}_after.png", "key back", "wait 600", "expect-scene scene-main-menu"]
    log = r.run(script, tag)

    opens = times(log, "coverbox-open.mp3")
    if len(opens) != 2 + 2 * pairs:
        fail(f"{len(opens)} boxes opened, expected {2 + 2 * pairs}")
    names_said = times(log, "Speech/Animals/")
    if len(names_said) != pairs:
        fail(f"{len(names_said)} names spoken, expected {pairs} (none for the non-pair)")
    if names_said[0] < opens[1] + 1000:
        fail("the first pair was opened before the non-pair had closed")
    last = names_said[-1]
    cheer = times(log, "Sound/cheer.mp3")
    if len(cheer) != 1:
        fail(f"{len(cheer)} cheers")
    near(cheer[0], last + 2000, "the cheer")
    pops = times(log, "bubble-pop.mp3")
    if len(pops) != 1:
        fail(f"{len(pops)} next-level buttons")
    near(pops[0], last + 9000, "the next-level button")
    scenes = [l[2] for l in log if len(l) == 3 and l[1] == "scene"]
    want = [f"{MEMORY} none 0", "transition-helper crossFade 400", f"{MEMORY} crossFade 400", "scene-main-menu slideUp 400"]
    if scenes[-4:] != want:
        fail(f"scene changes {scenes}, expected to end with {want}")
    print(f"level {level}: {pairs} pairs, cheer at +{cheer[0] - last}, button at +{pops[0] - last}, {r.runs} runs")


def sorting(r, W, H):
    tag = f"sorting_{r.device}"
    k = 1.1 if W / H > 1.9 else 0.8 if W / H < 1.5 else 1
    panel_w, panel_h = 0.8 * (662 * k + 1.5), 0.8 * 412 * k
    left = (W / 2 - 10 - panel_w / 2, 20 + panel_h / 2)
    right = (W / 2 + 10 + panel_w / 2, 20 + panel_h / 2)
    card = (W / 2, H - 191.7 / 2 - 5)
    script = [f"goto {SORTING}", "wait 2400", f"screenshot {tag}.png"]
    for i in range(12):
        script += [f"drag {card[0]:.0f} {card[1]:.0f} {left[0]:.0f} {left[1]:.0f} 600", "wait 500",
                   f"drag {card[0]:.0f} {card[1]:.0f} {right[0]:.0f} {right[1]:.0f} 600"]
        script += ["wait 3000", f"screenshot {tag}_smiley.png"] if i == 11 else ["wait 2700"]
        if i == 5:
            script += [f"screenshot {tag}_half.png"]
    script += ["wait 3600", f"screenshot {tag}_next.png", "key back", "wait 600", "expect-scene scene-main-menu"]
    log = r.run(script, tag)
    count = lambda t: len(times(log, t))
    checks = {"Sound/no.mp3": 6, "Sounds/star.mp3": 12, "fireworks-pop.mp3": 12, "Sound/smile.mp3": 1,
              "Sound/cheer.mp3": 1, "Speech/Animals/": 13}
    for text, n in checks.items():
        if count(text) != n:
            fail(f"{count(text)} log lines with {text}, expected {n}")
    print(f"sorting on {r.device}: 12 cards sorted, 6 sent back by the wrong panel, the smiley once, the next set dealt")


def main():
    args = sys.argv[1:]
    sep = args.index("--")
    what, (app, assets, out, device) = args[:sep], args[sep + 1:]
    app, assets, out = (os.path.abspath(x) for x in (app, assets, out))
    os.makedirs(out, exist_ok=True)
    W, H = SIZES[device]
    r = Runner(app, assets, out, device, what[0])
    if what[0] == "memory":
        memory(r, int(what[1]), W, H)
    else:
        sorting(r, W, H)
    print("PASS")


main()
