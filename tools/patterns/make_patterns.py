#!/usr/bin/env python3
"""Writes the level patterns of a run: data/Patterns/Map.tmx and its tileset Pieces.tsx.

Every pattern is one object group named "<level>_<name>". Pieces are tile objects whose tile
carries the "type" property the game reads (island_big, platform_start, cake, clocks, box...).
Positions are authored here in world terms: x from the pattern's origin and the height of a
piece's bottom edge; the editor's y of a tile object is its bottom edge, and the game puts the
map's top edge at world height 1136, so editor y = 1136 - bottom.

Coins follow the path of a jump taken with the game's tuning (data/gameplay_config.json), so
that they lie where the frog can really be. The build does not run this script; its output is
committed. Run it from anywhere:  python3 tools/patterns/make_patterns.py
"""

import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "data" / "Patterns"

DESIGN_WIDTH = 1136.0
MAP_TOP = 1136.0
TILE = 32
MAP_COLUMNS = 160
MAP_ROWS = 48
STEP = 1.0 / 120.0

# Piece sizes: the pictures of the world sheet. A standing surface lies below a picture's top:
# 28 points for islands, 46 for platforms (their colliders are inset by that much).
PIECES = [
    ("island_big", 560, 420),
    ("island_medium", 380, 400),
    ("island_small", 220, 380),
    ("platform_start", 80, 100),
    ("platform_middle", 128, 100),
    ("platform_end", 80, 100),
    ("platform_frog", 140, 150),
    ("cake", 56, 56),
    ("clocks", 64, 64),
    ("box", 90, 80),
    ("island_long", 1120, 420),
]
SIZE = {name: (w, h) for name, w, h in PIECES}
GID = {name: index + 1 for index, (name, _, _) in enumerate(PIECES)}
ISLAND_INSET_TOP = 28
ISLAND_INSET_RIGHT = 28
PLATFORM_SURFACE = 54          # above a platform's bottom edge
FROG_FEET_TO_MIDDLE = 60       # from the frog's feet to the middle of its box
CRATE_STEP = 70                # a crate's lid above its bottom (its collider is inset by 10)
# A clock's middle above the ground a jump leaves: clear of a single hop (its apex lifts the
# frog's box to 261 above it), inside the box of a double jump (whose apex lifts the feet 250-300).
RISK_CLOCK_HEIGHT = 320
RISK_CLOCK_LEVEL = 4


class Tuning:
    """The frog's jump, from the game's configuration (screen widths turned into points)."""

    def __init__(self, path):
        config = json.loads(path.read_text())
        self.gravity = config["gravity"] * DESIGN_WIDTH
        self.first = config["firstJumpSpeed"] * DESIGN_WIDTH
        self.second = config["secondJumpSpeed"] * DESIGN_WIDTH
        self.base = config["baseSpeed"] * DESIGN_WIDTH
        self.top = config["maxSpeed"] * DESIGN_WIDTH

    def arc(self, speed, second_after=None, drop=400.0):
        """Points (dx, dy) of the frog's feet after a jump from the ground, every frame, until
        it has fallen `drop` below the take-off; a second tap `second_after` seconds in."""
        x = y = t = 0.0
        vy = self.first
        second_done = second_after is None
        points = []
        while y > -drop and t < 4.0:
            if not second_done and t >= second_after:
                vy = self.second
                second_done = True
            vy += self.gravity * STEP
            y += vy * STEP
            x += speed * STEP
            t += STEP
            points.append((x, y))
        return points


class Pattern:
    def __init__(self, name, tuning, speed):
        self.name = name
        self.tuning = tuning
        self.speed = speed       # the speed its coin arcs are drawn for
        self.objects = []
        self.grounds = []        # (x0, x1, surface) of every island and platform laid

    def _add(self, kind, x, bottom, width=None, height=None):
        w, h = SIZE[kind]
        self.objects.append((kind, float(x), float(bottom), float(width or w), float(height or h)))

    # Ground pieces; each returns the x range the frog can stand on and its surface height.
    def island(self, kind, x, surface):
        """An island at its picture's size: stretched, its stones would turn into ovals."""
        w, h = SIZE["island_" + kind]
        self._add("island_" + kind, x, surface + ISLAND_INSET_TOP - h, w, h)
        self.grounds.append((x, x + w - ISLAND_INSET_RIGHT, surface))
        return self.grounds[-1]

    def platform(self, x, surface, middles, houses=()):
        """A platform of a start piece, `middles` middle pieces and an end piece; a frog house
        stands over each middle piece listed in `houses`."""
        bottom = surface - PLATFORM_SURFACE
        start_w = SIZE["platform_start"][0]
        middle_w = SIZE["platform_middle"][0]
        self._add("platform_start", x, bottom)
        for i in range(middles):
            self._add("platform_middle", x + start_w + i * middle_w, bottom)
        for i in houses:
            house_w = SIZE["platform_frog"][0]
            self._add("platform_frog", x + start_w + i * middle_w + (middle_w - house_w) / 2, bottom)
        end_x = x + start_w + middles * middle_w
        self._add("platform_end", end_x, bottom)
        self.grounds.append((x, end_x + SIZE["platform_end"][0] - ISLAND_INSET_RIGHT, surface))
        return self.grounds[-1]

    # Pick-ups and obstacles.
    def coin(self, cx, cy):
        w, h = SIZE["cake"]
        self._add("cake", round(cx - w / 2), round(cy - h / 2))

    def coins_row(self, x0, x1, surface, spacing=80):
        count = max(1, int((x1 - x0) // spacing) + 1)
        for i in range(count):
            self.coin(x0 + i * spacing, surface + FROG_FEET_TO_MIDDLE)

    def coin_arc(self, take_off, surface, count=5, spacing=70, second_after=None, skip=1):
        """Coins on the path of a jump taken with the frog's middle at `take_off`."""
        points = self.tuning.arc(self.speed, second_after)
        placed = 0
        next_x = spacing * skip
        for dx, dy in points:
            if placed == count:
                break
            if dx >= next_x:
                self.coin(take_off + dx, surface + dy + FROG_FEET_TO_MIDDLE)
                placed += 1
                next_x += spacing

    def clock(self, cx, cy):
        w, h = SIZE["clocks"]
        self._add("clocks", round(cx - w / 2), round(cy - h / 2))

    def crate(self, x, surface):
        self._add("box", x, surface)

    def crate_stack(self, x, surface, count):
        """`count` crates on top of each other; the top one's lid is a surface CRATE_STEP * count
        above `surface`."""
        for i in range(count):
            self.crate(x, surface + i * CRATE_STEP)
        return surface + count * CRATE_STEP

    def stones(self, ground, steps):
        """A chain of stepping stones after `ground` (a range from island() or platform()), each
        step (gap, kind, surface): kind "small" or "medium" is an island, "crate" a medium island
        with a crate to jump in its middle, "ledge" a platform of one middle piece. Coins lie on
        every stone without a crate, where a hop should come down. Returns the stones' ranges."""
        laid = []
        for gap, kind, surface in steps:
            x = (laid[-1] if laid else ground)[1] + gap
            if kind == "ledge":
                stone = self.platform(x, surface, 1)
            else:
                stone = self.island("medium" if kind == "crate" else kind, x, surface)
            if kind == "crate":
                self.crate(x + 150, surface)
            else:
                self.coins_row(stone[0] + 50, stone[1] - 50, surface)
            laid.append(stone)
        return laid

    def landing_clock(self, ground):
        """A clock on `ground` just past its near edge: a hop that comes down early takes it, a
        long one flies over it. In the two hardest levels the clock costs a risk instead: it
        hangs over the gap before `ground`, above what a single hop reaches, where only a double
        jump timed for it takes it."""
        x0, x1, surface = ground
        before = [g for g in self.grounds if g[1] < x0]
        if self.level() < RISK_CLOCK_LEVEL or not before:
            self.clock(x0 + min(150, (x1 - x0) / 2), surface + FROG_FEET_TO_MIDDLE)
            return
        take_off = max(before, key=lambda g: g[1])
        self.clock((take_off[1] + x0) / 2, take_off[2] + RISK_CLOCK_HEIGHT)

    def level(self):
        return int(self.name.split("_")[0])

    def extent(self):
        ground = [o for o in self.objects if o[0].startswith(("island", "platform"))]
        return max(x + w for _, x, _, w, _ in ground)


def patterns(tuning):
    """All patterns, easiest first within each level."""
    level_speed = {1: tuning.base * 1.12, 2: tuning.base * 1.28, 3: tuning.base * 1.45,
                   4: tuning.base * 1.55, 5: tuning.base * 1.65}
    made = []

    def new(level, name):
        p = Pattern(f"{level}_{name}", tuning, level_speed[level])
        made.append(p)
        return p

    # ---- level 1: short hops between big islands, a first crate, a first frog house ----
    p = new(1, "meadow")
    a = p.island("big", 0, 192)
    p.coins_row(120, 400, 192)
    b = p.island("medium", 720, 192)
    p.coin_arc(480, 192, count=5)
    c = p.island("big", 1250, 192)
    p.coins_row(1330, 1650, 192)
    p.landing_clock(c)

    p = new(1, "steps")
    p.island("medium", 0, 172)
    p.coin_arc(300, 172, count=4)
    p.island("medium", 500, 212)
    p.landing_clock(p.island("medium", 1000, 252))
    p.coins_row(1060, 1260, 252)
    p.island("big", 1500, 192)

    p = new(1, "first_crate")
    p.island("long", 0, 192)
    p.crate(560, 192)
    p.coin_arc(470, 192, count=5)
    p.landing_clock(p.island("big", 1280, 192))
    p.coins_row(1360, 1660, 192)

    p = new(2, "stepping_stones")
    p.island("medium", 0, 172)
    p.island("small", 560, 172)
    p.coin_arc(340, 172, count=4)
    p.landing_clock(p.island("small", 1060, 172))
    p.coin_arc(840, 172, count=4)
    p.island("medium", 1560, 172)

    p = new(2, "frog_house")
    p.island("long", 0, 192)
    p.platform(400, 320, 3, houses=(1,))
    p.coins_row(430, 660, 320)
    p.landing_clock(p.island("medium", 1280, 192))
    p.coin_arc(1040, 192, count=4)

    p = new(1, "clock_gap")
    p.island("big", 0, 192)
    p.coin_arc(470, 192, count=6)
    p.landing_clock(p.island("big", 800, 192))
    p.coins_row(880, 1200, 192)

    p = new(1, "little_hill")
    p.island("medium", 0, 172)
    p.landing_clock(p.island("big", 500, 262))
    p.coins_row(560, 900, 262)
    p.island("medium", 1190, 182)
    p.coin_arc(950, 262, count=5)

    p = new(1, "low_bridge")
    p.island("big", 0, 192)
    p.platform(700, 192, 2)
    p.coins_row(720, 960, 192)
    p.landing_clock(p.island("big", 1160, 192))


    # Reading the course pays: an edge to wait for, a crate just before a gap, a shelf with a
    # clock, stones a double jump overshoots.
    p = new(2, "edge_hop")
    p.island("big", 0, 192)
    p.coins_row(300, 500, 192)
    p.landing_clock(p.island("medium", 890, 192))
    p.coin_arc(500, 192, count=4)
    p.island("big", 1420, 192)

    p = new(2, "crate_brink")
    p.island("big", 0, 192)
    p.crate(380, 192)
    p.coin_arc(300, 192, count=5)
    p.landing_clock(p.island("medium", 760, 192))
    p.island("big", 1300, 192)

    p = new(1, "clock_shelf")
    p.island("medium", 0, 172)
    p.landing_clock(p.platform(420, 290, 2))
    p.coins_row(460, 760, 290)
    p.island("big", 1000, 192)

    p = new(2, "small_steps")
    p.island("medium", 0, 172)
    p.island("small", 520, 172)
    p.island("small", 900, 182)
    p.landing_clock(p.island("medium", 1280, 182))
    p.coin_arc(680, 172, count=3)

    p = new(2, "long_meadow")
    p.island("long", 0, 192)
    p.crate(350, 192)
    p.crate(820, 192)
    p.coins_row(500, 740, 192)
    p.landing_clock(p.island("medium", 1300, 192))

    # Single hops all the way: gentle steps up and down, short gaps, a low crate.
    for name, steps in EASY_HOPS:
        p = new(1, name)
        ground = p.island("big", 0, 192)
        p.coins_row(120, 420, 192)
        for gap, kind, surface in steps:
            x = ground[1] + gap
            ground = p.island(kind, x, surface)
            p.coin_arc(x - gap - 60, ground[2], count=3, skip=2)
        p.landing_clock(ground)
        p.island("big", ground[1] + 220, 192)

    # ---- level 2: wider gaps, platforms over water, crates on the way, bigger steps ----
    p = new(2, "bridge")
    p.island("big", 0, 192)
    p.platform(760, 232, 4)
    p.coins_row(790, 1250, 232)
    p.island("big", 1520, 192)

    p = new(2, "staircase")
    p.island("medium", 0, 172)
    p.island("medium", 560, 242)
    p.island("medium", 1120, 312)
    p.coin_arc(1350, 312, count=5)
    p.island("big", 1760, 182)

    p = new(2, "crate_row")
    p.island("long", 0, 192)
    p.crate(300, 192)
    p.crate(760, 192)
    p.coin_arc(210, 192, count=3)
    p.coin_arc(670, 192, count=3)
    p.island("medium", 1340, 192)

    p = new(2, "house_in_the_sky")
    p.island("big", 0, 192)
    p.platform(720, 300, 3, houses=(1,))
    p.landing_clock(p.island("big", 1400, 192))

    p = new(2, "drop_down")
    p.island("medium", 0, 182)
    p.island("big", 520, 302)
    p.coins_row(600, 940, 302)
    p.island("medium", 1300, 172)
    p.coin_arc(1040, 302, count=5)
    p.island("big", 1900, 192)

    p = new(2, "twin_ledges")
    p.island("medium", 0, 172)
    p.platform(560, 262, 2)
    p.platform(1100, 322, 2, houses=(0,))
    p.island("big", 1660, 192)
    p.coin_arc(1460, 322, count=4)

    p = new(2, "long_jump")
    p.island("big", 0, 192)
    p.coin_arc(520, 192, count=7, spacing=80)
    p.island("big", 1000, 192)
    p.crate(1240, 192)

    p = new(2, "pebbles")
    p.island("medium", 0, 172)
    p.island("small", 600, 182)
    p.island("small", 1140, 192)
    p.coin_arc(920, 182, count=4)
    p.landing_clock(p.island("small", 1680, 182))
    p.island("medium", 2220, 172)


    p = new(2, "double_leap")
    p.island("big", 0, 192)
    p.coin_arc(500, 192, count=8, spacing=80, second_after=0.35)
    p.island("big", 1180, 192)

    p = new(2, "low_roof")
    p.island("long", 0, 192)
    p.platform(300, 350, 3)
    p.coins_row(340, 800, 192)
    p.landing_clock(p.island("medium", 1380, 192))

    p = new(2, "crate_ledge")
    p.island("medium", 0, 172)
    p.island("big", 520, 252)
    p.crate(780, 252)
    p.coin_arc(700, 252, count=4)
    p.island("medium", 1320, 182)

    p = new(2, "pebble_dash")
    p.island("medium", 0, 172)
    p.island("small", 500, 182)
    p.island("small", 860, 202)
    p.island("small", 1220, 182)
    p.coin_arc(1030, 202, count=3)
    p.island("medium", 1600, 172)

    p = new(2, "clock_loft")
    p.island("big", 0, 192)
    p.landing_clock(p.platform(600, 370, 2))
    p.island("big", 1300, 192)

    # ---- level 3: double jumps, high ledges, crates on small ground, frogs up high ----
    p = new(3, "double_gap")
    p.island("big", 0, 192)
    p.coin_arc(520, 192, count=8, spacing=80, second_after=0.35)
    p.island("big", 1220, 192)

    p = new(3, "sky_path")
    p.island("medium", 0, 172)
    p.platform(600, 280, 2)
    p.platform(1150, 340, 2, houses=(1,))
    p.platform(1700, 280, 2)
    p.coin_arc(1950, 280, count=4)
    p.island("big", 2250, 192)

    p = new(3, "crate_gauntlet")
    p.island("long", 0, 192)
    p.crate(300, 192)
    p.crate(950, 192)
    p.island("medium", 1370, 192)
    p.crate(1520, 192)

    p = new(3, "tower")
    p.island("medium", 0, 172)
    p.platform(520, 290, 1)
    p.platform(880, 410, 3, houses=(1,))
    p.coins_row(910, 1200, 410)
    p.island("big", 1500, 182)

    p = new(3, "island_chain")
    p.island("medium", 0, 172)
    p.island("small", 660, 202)
    p.island("small", 1260, 232)
    p.island("small", 1860, 202)
    p.coin_arc(1580, 232, count=5)
    p.island("medium", 2460, 172)

    p = new(3, "high_ledge")
    p.island("big", 0, 192)
    p.landing_clock(p.island("big", 820, 342))
    p.coins_row(900, 1250, 342)
    p.island("medium", 1700, 182)

    p = new(3, "mixed_bag")
    p.island("medium", 0, 172)
    p.platform(600, 262, 3, houses=(2,))
    p.island("small", 1350, 192)
    p.crate(1420, 192)
    p.island("big", 1900, 192)

    p = new(3, "leap_of_faith")
    p.island("big", 0, 192)
    p.coin_arc(520, 192, count=9, spacing=80, second_after=0.3)
    p.island("medium", 1280, 232)
    p.island("big", 1900, 192)

    p = new(3, "twin_leaps")
    p.island("big", 0, 192)
    p.coin_arc(520, 192, count=8, spacing=90, second_after=0.35)
    p.island("medium", 1260, 192)
    p.island("big", 2340, 192)

    p = new(3, "roof_and_gap")
    p.island("long", 0, 192)
    p.platform(380, 350, 4)
    p.island("medium", 1540, 192)
    p.coin_arc(1080, 192, count=5)

    p = new(3, "crate_pair")
    p.island("long", 0, 192)
    p.crate(300, 192)
    p.crate(820, 192)
    p.landing_clock(p.island("big", 1420, 192))

    p = new(3, "clock_leap")
    p.island("big", 0, 192)
    p.landing_clock(p.island("small", 1080, 222))
    p.island("big", 1820, 192)

    p = new(3, "stones_and_crate")
    p.island("medium", 0, 172)
    p.island("small", 620, 192)
    p.island("big", 1160, 192)
    p.crate(1420, 192)
    p.island("medium", 2000, 182)
    # ---- openings: the run's first pattern, and the pattern that teaches the double jump ----
    p = new(1, "first_steps")
    p.island("long", 0, 192)
    p.coins_row(200, 900, 192)
    p.island("big", 1300, 212)
    p.coin_arc(1050, 192, count=4)
    p.landing_clock(p.island("big", 2100, 192))

    p = new(2, "first_double_jump")
    p.island("big", 0, 192)
    p.coins_row(120, 420, 192)
    # Too wide for one hop: the coins show where the second tap carries the frog.
    p.coin_arc(500, 192, count=9, spacing=75, second_after=0.3)
    p.island("long", 1180, 192)
    p.coins_row(1300, 1700, 192)

    # ---- level 4: longer gaps, crate ladders, clocks that cost a risk, frog houses over gaps ----
    p = new(4, "long_leaps")
    p.island("big", 0, 192)
    p.coin_arc(520, 192, count=8, spacing=90, second_after=0.35)
    p.island("medium", 1230, 212)
    p.island("big", 2300, 192)

    p = new(4, "crate_ladder")
    p.island("long", 0, 192)
    p.crate_stack(380, 192, 1)
    p.crate_stack(470, 192, 2)
    p.coins_row(480, 540, 192 + 2 * CRATE_STEP)
    p.island("big", 1400, 192)

    p = new(4, "clock_over_water")
    p.island("big", 0, 192)
    p.clock(870, 192 + 250)
    p.island("big", 1230, 192)

    p = new(4, "house_over_water")
    p.island("big", 0, 192)
    p.platform(760, 330, 3, houses=(1,))
    p.island("big", 1560, 192)

    p = new(4, "crate_on_a_stone")
    p.island("medium", 0, 172)
    p.island("big", 640, 212)
    p.crate(900, 212)
    p.island("big", 1560, 192)

    p = new(4, "high_and_low")
    p.island("medium", 0, 172)
    p.platform(560, 332, 2)
    p.island("small", 1160, 192)
    p.platform(1620, 332, 2, houses=(0,))
    p.island("big", 2240, 182)

    # ---- level 5: the same pieces, harder still ----
    p = new(5, "longest_leaps")
    p.island("big", 0, 192)
    p.coin_arc(520, 192, count=9, spacing=90, second_after=0.4)
    p.island("medium", 1300, 192)
    p.island("big", 2400, 192)

    p = new(5, "tall_ladder")
    p.island("long", 0, 192)
    p.crate_stack(300, 192, 1)
    p.crate_stack(390, 192, 2)
    p.crate_stack(480, 192, 3)
    p.island("big", 1260, 192)

    p = new(5, "two_risky_clocks")
    p.island("big", 0, 192)
    p.clock(880, 192 + 260)
    p.island("medium", 1240, 212)
    p.clock(1880, 212 + 250)
    p.island("big", 2240, 192)

    p = new(5, "houses_over_water")
    p.island("big", 0, 192)
    p.platform(760, 342, 2, houses=(0,))
    p.platform(1380, 342, 2, houses=(1,))
    p.island("big", 2000, 192)

    p = new(5, "brink_leap")
    p.island("big", 0, 192)
    p.coin_arc(520, 192, count=6, spacing=90, second_after=0.3)
    p.island("medium", 1000, 232)
    p.island("big", 1800, 192)

    p = new(5, "ledge_ladder")
    p.island("medium", 0, 172)
    p.platform(520, 282, 1)
    p.platform(900, 392, 1)
    p.coins_row(930, 1090, 392)
    p.island("big", 1600, 192)

    # Stepping stones at every level. Double jumps overshoot the small stones and a single hop
    # cannot climb to the high ledge, so a blind tap comes down in the water where a read one
    # lands; the clock waits just past the edge of the island after them.
    for level, chains in STONE_CHAINS.items():
        for name, steps in chains:
            p = new(level, name)
            stones = p.stones(p.island("big", 0, 192), steps)
            p.landing_clock(p.island("big", stones[-1][1] + 300, 192))
    return made


# (gap, kind, surface) steps of the first level's hopping patterns (Pattern.island kinds).
EASY_HOPS = [
    ("hop_along", [(200, "big", 192), (220, "medium", 212)]),
    ("up_a_step", [(180, "medium", 232), (240, "big", 202)]),
    ("down_a_step", [(220, "big", 172), (200, "medium", 182)]),
    ("three_hops", [(200, "medium", 192), (220, "medium", 212), (200, "big", 192)]),
    ("hop_and_rise", [(240, "big", 222), (180, "medium", 252)]),
]


# (gap, kind, surface) steps of the stepping-stone patterns, by level (Pattern.stones). Each
# climbs a ledge about 150 above the stone before it: out of a single hop's reach.
STONE_CHAINS = {
    2: [
        ("three_stones", [(220, "small", 222), (220, "ledge", 372), (370, "small", 222)]),
        ("stone_and_steps", [(290, "small", 222), (370, "ledge", 372), (290, "medium", 232)]),
        ("rising_islets", [(380, "medium", 172), (260, "ledge", 322), (370, "small", 232)]),
        ("falling_stones",
         [(380, "small", 222), (290, "small", 192), (420, "ledge", 342), (380, "medium", 172)]),
        ("wide_first_gap", [(490, "small", 222), (210, "ledge", 372), (380, "small", 172)]),
        ("stone_ladder_down",
         [(250, "small", 252), (350, "small", 192), (440, "ledge", 342), (430, "small", 172)]),
        ("close_stones", [(200, "medium", 222), (250, "ledge", 372), (200, "small", 192)]),
        ("stone_hills",
         [(320, "small", 222), (350, "small", 252), (260, "ledge", 372), (340, "small", 172)]),
        ("stone_bump", [(230, "small", 222), (350, "ledge", 372), (220, "small", 222)]),
        ("long_hops",
         [(430, "small", 192), (460, "medium", 172), (200, "ledge", 322), (310, "medium", 172)]),
        ("low_stones", [(200, "small", 192), (280, "ledge", 342), (390, "small", 172)]),
        ("high_stone", [(250, "small", 172), (240, "ledge", 322), (450, "medium", 202)]),

        ("ledge_and_crate", [(280, "small", 222), (330, "medium", 172), (330, "ledge", 322),
                             (350, "medium", 232), (360, "crate", 282)]),
        ("two_ledges", [(480, "ledge", 172), (200, "ledge", 322), (290, "ledge", 202)]),
        ("crate_islet",
         [(280, "small", 222), (450, "medium", 252), (240, "ledge", 372), (240, "crate", 192)]),
        ("crate_stones", [(290, "small", 192), (360, "ledge", 342), (340, "crate", 172)]),
        ("crate_at_the_end", [(360, "small", 192), (310, "ledge", 342), (470, "crate", 192)]),
        ("ledge_then_crate", [(390, "ledge", 192), (330, "crate", 192), (310, "medium", 192)]),
        ("climb_to_crate", [(360, "small", 172), (210, "ledge", 322), (320, "crate", 262)]),
        ("high_stones", [(440, "medium", 252), (350, "ledge", 372), (490, "small", 222)]),
        ("crate_first", [(200, "crate", 192), (250, "ledge", 342), (320, "ledge", 192)]),
        ("stone_ledge_stone", [(250, "small", 192), (290, "ledge", 342), (220, "small", 252)]),
        ("stone_peak", [(470, "small", 252), (210, "ledge", 372), (250, "small", 222)]),
        ("ledge_over_water", [(290, "medium", 192), (390, "ledge", 342), (280, "crate", 192)]),
    ],
    3: [
        ("long_chain", [(290, "medium", 222), (440, "small", 222), (410, "ledge", 372),
                        (410, "small", 202), (320, "medium", 172)]),
        ("lone_ledge", [(380, "small", 172), (370, "ledge", 322), (400, "medium", 172)]),
        ("ledges_and_crate",
         [(210, "ledge", 222), (330, "small", 172), (460, "ledge", 322), (280, "crate", 202)]),
        ("high_steps", [(410, "small", 252), (400, "ledge", 372), (360, "small", 282)]),
        ("high_ledge_chain",
         [(370, "medium", 252), (280, "ledge", 282), (330, "ledge", 372), (350, "crate", 252)]),
        ("far_chain", [(480, "medium", 222), (210, "small", 192), (470, "ledge", 342),
                       (510, "small", 172), (450, "crate", 232)]),
        ("crate_peak", [(220, "small", 192), (360, "crate", 252), (270, "small", 192)]),
        ("plateau_stones",
         [(350, "ledge", 222), (350, "small", 282), (210, "ledge", 372), (230, "small", 222)]),
        ("stone_arch", [(450, "small", 172), (380, "small", 232), (330, "ledge", 372),
                        (390, "small", 232), (490, "medium", 202)]),
        ("drop_and_crate", [(210, "small", 252), (460, "ledge", 372), (310, "crate", 222)]),
        ("crate_in_the_chain", [(480, "medium", 172), (430, "small", 202), (460, "ledge", 352),
                                (220, "small", 202), (490, "small", 172)]),
        ("two_crates_chain", [(400, "crate", 172), (260, "medium", 172), (250, "ledge", 322),
                              (400, "crate", 202), (310, "small", 172)]),
    ],
    4: [
        ("wide_stones", [(520, "small", 212), (480, "medium", 192), (520, "small", 222)]),
        ("ledge_then_leap", [(400, "ledge", 342), (560, "medium", 192), (300, "crate", 192)]),
        ("ledge_steps", [(420, "ledge", 322), (400, "small", 232), (460, "medium", 192)]),
        ("high_ledges", [(360, "ledge", 342), (420, "ledge", 372), (560, "medium", 192)]),
        ("far_islets", [(560, "small", 202), (540, "small", 222), (540, "medium", 192)]),
        ("ledge_and_crates", [(300, "ledge", 322), (380, "crate", 202), (400, "medium", 182)]),
    ],
    5: [
        ("widest_stones", [(580, "small", 212), (560, "medium", 192), (580, "small", 222)]),
        ("ledges_far_apart", [(480, "ledge", 342), (560, "ledge", 342), (580, "medium", 192)]),
        ("far_stones", [(420, "small", 192), (420, "medium", 222), (440, "medium", 192)]),
        ("peak_and_drop", [(420, "ledge", 372), (600, "small", 202), (560, "crate", 192)]),
        ("islet_run", [(600, "small", 192), (580, "small", 212), (600, "small", 192),
                       (560, "medium", 182)]),
        ("ledge_crate_ledge", [(440, "ledge", 342), (400, "medium", 212), (420, "ledge", 342),
                               (520, "medium", 182)]),
    ],
}


def check(pattern):
    """Every pattern starts and ends on a long, big or medium island near the usual height, so that
    any two can follow each other across the gap between patterns."""
    ground = [o for o in pattern.objects if o[0].startswith(("island", "platform"))]
    first = min(ground, key=lambda o: o[1])
    last = max(ground, key=lambda o: o[1] + o[3])
    for piece in (first, last):
        kind, _, bottom, _, h = piece
        if kind not in ("island_long", "island_big", "island_medium"):
            sys.exit(f"{pattern.name}: starts or ends on {kind}")
        surface = bottom + h - ISLAND_INSET_TOP
        if not 170 <= surface <= 200:
            sys.exit(f"{pattern.name}: starts or ends at height {surface}")
    if first[1] != 0:
        sys.exit(f"{pattern.name}: its first piece is not at the origin")


def tileset_xml():
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<tileset version="1.8" tiledversion="1.8.2" name="pieces" '
        f'tilewidth="{max(w for _, w, _ in PIECES)}" tileheight="{max(h for _, _, h in PIECES)}" '
        f'tilecount="{len(PIECES)}" columns="0">',
        ' <grid orientation="orthogonal" width="1" height="1"/>',
    ]
    for index, (name, w, h) in enumerate(PIECES):
        lines += [
            f' <tile id="{index}">',
            "  <properties>",
            f'   <property name="type" value="{name}"/>',
            "  </properties>",
            f'  <image width="{w}" height="{h}" source="pieces/{name}.png"/>',
            " </tile>",
        ]
    lines.append("</tileset>")
    return "\n".join(lines) + "\n"


def number(value):
    return str(int(value)) if float(value).is_integer() else f"{value:.1f}"


def map_xml(all_patterns):
    groups = []
    object_id = 1
    for group_id, pattern in enumerate(all_patterns, start=1):
        hidden = "" if group_id == 1 else ' visible="0"'
        groups.append(f' <objectgroup id="{group_id}" name="{pattern.name}"{hidden}>')
        for kind, x, bottom, w, h in pattern.objects:
            groups.append(
                f'  <object id="{object_id}" gid="{GID[kind]}" x="{number(x)}" y="{number(MAP_TOP - bottom)}" '
                f'width="{number(w)}" height="{number(h)}"/>'
            )
            object_id += 1
        groups.append(" </objectgroup>")
    header = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
        f'width="{MAP_COLUMNS}" height="{MAP_ROWS}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
        f'nextlayerid="{len(all_patterns) + 1}" nextobjectid="{object_id}">',
        ' <tileset firstgid="1" source="Pieces.tsx"/>',
    ]
    return "\n".join(header + groups + ["</map>"]) + "\n"


def main():
    tuning = Tuning(ROOT / "data" / "gameplay_config.json")
    made = patterns(tuning)
    for pattern in made:
        check(pattern)
        if pattern.extent() > MAP_COLUMNS * TILE:
            sys.exit(f"{pattern.name}: wider than the map")
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / "Pieces.tsx").write_text(tileset_xml())
    (OUT / "Map.tmx").write_text(map_xml(made))
    print(f"{len(made)} patterns written to {OUT / 'Map.tmx'}")


if __name__ == "__main__":
    main()
