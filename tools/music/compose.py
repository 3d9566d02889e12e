#!/usr/bin/env python3
"""Writes the game's two music tracks as General MIDI files from the note patterns below.

    python3 tools/music/compose.py [OUTPUT_FOLDER]     (default: data/music)

"MenuBGM" (title and hub): a calm A minor theme at 84 beats a minute, 2 min 40 s.
"Zone01BGM" (every run): a driving E minor theme at 140, 2 min 30 s.
Each ends on its dominant chord, so that the loop back to its first bar sounds as one piece.
The output depends on nothing but this file: the same bytes every time.
"""
import os
import struct
import sys

TICKS = 480                # per quarter note
EIGHTH = TICKS // 2
BAR = 4 * TICKS            # every bar is 4/4
DRUMS = 9                  # General MIDI percussion channel (channel 10)

NOTE_NAMES = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
CHORDS = {'': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'm7': (0, 3, 7, 10), 'sus4': (0, 5, 7)}
KIT = {'K': 36, 'S': 38, 'R': 37, 'H': 42, 'O': 46, 'C': 49, 'D': 51, 'T': 45, 'M': 47, 'U': 50, 'P': 39}


def pitch(name):
    """'C#5' -> 73 (middle C is C4 = 60)."""
    letter, rest = name[0], name[1:]
    semis = NOTE_NAMES[letter]
    while rest and rest[0] in '#b':
        semis += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + semis


def chord(symbol):
    """'F#m' -> (root pitch class, intervals)."""
    root = symbol[0]
    rest = symbol[1:]
    if rest[:1] in ('#', 'b'):
        root += rest[0]
        rest = rest[1:]
    return pitch(root + '0') % 12, CHORDS[rest]


class Track:
    def __init__(self, name, channel, program, volume, pan=64, reverb=40):
        self.name, self.channel, self.program = name, channel, program
        self.volume, self.pan, self.reverb = volume, pan, reverb
        self.notes = []    # (start tick, length, pitch, velocity)

    def note(self, start, length, key, velocity):
        self.notes.append((start, length, key, velocity))


def melody(track, start, text, velocity=96):
    """Bars split by '|', notes 'E5:3' (in eighths) or rests 'r:2'; returns the end tick."""
    at = start
    for bar in text.split('|'):
        bar_start = at
        for token in bar.split():
            name, eighths = token.split(':')
            length = int(float(eighths) * EIGHTH)
            if name != 'r':
                accent = 8 if (at - bar_start) % TICKS == 0 else 0
                track.note(at, length - 10, pitch(name), min(127, velocity + accent))
            at += length
        if at - bar_start != BAR:
            raise ValueError('a bar of %d ticks: %s' % (at - bar_start, bar))
    return at


def in_range(pc, low):
    """The pitch of class pc at or above `low`, within an octave."""
    return low + (pc - low) % 12


def pad(track, start, chords, velocity=58, low=55):
    for i, symbol in enumerate(chords):
        root, intervals = chord(symbol)
        base = in_range(root, low)
        for interval in intervals[:3]:
            track.note(start + i * BAR, BAR - 20, base + interval, velocity)


def stabs(track, start, chords, rhythm, velocity=70, low=48):
    """Power chords (root and fifth) on the steps of a 16-step rhythm ('x' hit, '-' held on)."""
    for i, symbol in enumerate(chords):
        root, _ = chord(symbol)
        base = in_range(root, low)
        for step, length in hits(rhythm):
            for interval in (0, 7):
                track.note(start + i * BAR + step * TICKS // 4, length * TICKS // 4 - 10, base + interval, velocity)


def hits(rhythm):
    """'x-..x...' -> [(step, steps held)]."""
    out = []
    for step, c in enumerate(rhythm):
        if c == 'x':
            length = 1
            while step + length < len(rhythm) and rhythm[step + length] == '-':
                length += 1
            out.append((step, length))
    return out


def bass(track, start, chords, pattern, velocity=92, low=33):
    """A pattern of (eighths, degree) per bar: degree 1 the root, 5 the fifth, 8 the octave, 3 the third."""
    for i, symbol in enumerate(chords):
        root, intervals = chord(symbol)
        base = in_range(root, low)
        at = start + i * BAR
        for eighths, degree in pattern:
            offset = {1: 0, 3: intervals[1], 5: 7, 8: 12, 7: intervals[3] if len(intervals) > 3 else 10}[degree]
            track.note(at, eighths * EIGHTH - 20, base + offset, velocity + (6 if at % BAR == 0 else 0))
            at += eighths * EIGHTH


def arpeggio(track, start, chords, order, step_ticks, velocity=52, low=64):
    """Broken chords: `order` indexes the chord's tones (3 the octave above the root)."""
    for i, symbol in enumerate(chords):
        root, intervals = chord(symbol)
        base = in_range(root, low)
        tones = [base + intervals[0], base + intervals[1], base + intervals[2], base + 12]
        for n in range(BAR // step_ticks):
            key = tones[order[n % len(order)]]
            track.note(start + i * BAR + n * step_ticks, step_ticks - 10, key, velocity + (8 if n % 4 == 0 else 0))


def drums(track, start, bars, pattern):
    """`pattern`: {kit letter: 16 steps ('x' loud, 'o' soft, '.' none)}, played for `bars` bars."""
    for b in range(bars):
        for letter, steps in pattern.items():
            for step, c in enumerate(steps):
                if c in 'xo':
                    velocity = {'x': 104, 'o': 64}[c]
                    if letter in 'HO':
                        velocity -= 24
                    track.note(start + b * BAR + step * TICKS // 4, TICKS // 4, KIT[letter], velocity)


def crash(track, at):
    track.note(at, TICKS, KIT['C'], 100)


# ---------------------------------------------------------------------------------------
# The hub's theme: A minor, 84 beats a minute.

def menu_theme():
    tempo = 84
    lead = Track('Lead', 0, 80, 82, pan=60)        # square lead
    pads = Track('Pad', 1, 89, 84, pan=54, reverb=80)  # warm pad
    low = Track('Bass', 2, 38, 96)                  # synth bass 1
    bells = Track('Bells', 3, 11, 70, pan=84, reverb=70)  # vibraphone
    kit = Track('Drums', DRUMS, 0, 88)

    intro = ['Am', 'F', 'C', 'G']
    verse = ['Am', 'F', 'C', 'G', 'Am', 'F', 'E', 'E']
    chorus = ['F', 'G', 'Em', 'Am', 'Dm', 'G', 'C', 'E']
    bridge = ['Dm', 'Am', 'Dm', 'E', 'F', 'G', 'Am', 'E']
    outro = ['Am', 'F', 'Dm', 'E']

    verse_a = ('A4:2 C5:2 E5:3 D5:1 | C5:3 A4:1 F5:4 | E5:2 G5:2 E5:2 C5:2 | D5:6 r:2 |'
               'A4:2 C5:2 E5:3 G5:1 | F5:3 E5:1 C5:2 A4:2 | G#4:2 B4:2 E5:2 D5:2 | B4:6 r:2')
    verse_b = ('E5:2 A5:2 G5:2 E5:2 | F5:3 E5:1 C5:4 | G5:2 E5:2 C5:2 E5:2 | D5:4 B4:2 G4:2 |'
               'A4:1 B4:1 C5:2 E5:2 A5:2 | A5:3 G5:1 F5:2 E5:2 | D5:2 B4:2 G#4:2 B4:2 | E5:6 r:2')
    chorus_m = ('A5:4 G5:2 F5:2 | G5:4 F5:2 D5:2 | E5:4 D5:2 B4:2 | C5:6 r:2 |'
                'D5:2 F5:2 A5:3 G5:1 | G5:2 F5:2 D5:2 B4:2 | C5:2 E5:2 G5:2 C6:2 | B5:4 G#5:4')
    bridge_m = ('F4:4 A4:4 | E4:4 C5:4 | D5:3 C5:1 A4:4 | B4:8 |'
                'C5:4 F5:4 | D5:4 G5:4 | E5:4 C5:2 A4:2 | G#4:4 B4:4')

    soft = {'K': 'x.......x.......', 'R': '....o.......o...', 'H': 'o.o.o.o.o.o.o.o.'}
    full = {'K': 'x.......x..x....', 'S': '....x.......x...', 'H': 'o.o.o.o.o.o.o.oo', 'D': 'o...o...o...o...'}
    fill = {'K': 'x.......x.......', 'S': '....x.....x.xoxx', 'H': 'o.o.o.o.o.......'}
    bass_calm = [(4, 1), (2, 5), (2, 8)]
    bass_move = [(3, 1), (1, 1), (2, 5), (1, 8), (1, 5)]

    at = 0

    def section(chords, tune=None, beat=None, bass_pattern=bass_calm, arp=True, with_fill=False, hit=False):
        nonlocal at
        pad(pads, at, chords)
        bass(low, at, chords, bass_pattern)
        if arp:
            arpeggio(bells, at, chords, [0, 1, 2, 3, 2, 1, 0, 2], EIGHTH)
        if tune:
            melody(lead, at, tune)
        if beat:
            drums(kit, at, len(chords) - (1 if with_fill else 0), beat)
            if with_fill:
                drums(kit, at + (len(chords) - 1) * BAR, 1, fill)
        if hit:
            crash(kit, at)
        at += len(chords) * BAR

    section(intro, arp=True)
    section(verse, verse_a, soft)
    section(verse, verse_b, soft, with_fill=True)
    section(chorus, chorus_m, full, bass_move, hit=True, with_fill=True)
    section(verse, verse_a, full, bass_move, hit=True)
    section(bridge, bridge_m, None, bass_calm)
    section(verse, verse_b, soft, with_fill=True)
    section(outro, None, soft)
    return tempo, at, [lead, pads, low, bells, kit]


# ---------------------------------------------------------------------------------------
# The run's theme: E minor, 140 beats a minute.

def zone_theme():
    tempo = 140
    lead = Track('Lead', 0, 81, 78, pan=64, reverb=30)   # sawtooth lead
    pads = Track('Guitar', 1, 30, 66, pan=48, reverb=40)  # distortion guitar
    low = Track('Bass', 2, 39, 92, reverb=10)           # synth bass 2
    arp = Track('Arpeggio', 3, 80, 60, pan=88, reverb=50)  # square lead, quiet
    kit = Track('Drums', DRUMS, 0, 82, reverb=20)

    drive = ['Em', 'C', 'G', 'D', 'Em', 'C', 'D', 'B']
    lift = ['C', 'D', 'Em', 'Em', 'C', 'D', 'B', 'B']
    calm = ['Am', 'Em', 'C', 'B', 'Am', 'Em', 'C', 'B']
    high = ['Em', 'D', 'C', 'B', 'Em', 'D', 'C', 'B']

    theme_a = ('E5:1 E5:1 G5:1 E5:1 B5:2 A5:1 G5:1 | E5:2 G5:2 C6:2 B5:1 A5:1 |'
               'B5:2 G5:1 D5:1 G5:2 A5:1 B5:1 | A5:4 F#5:2 D5:2 |'
               'E5:1 E5:1 G5:1 E5:1 B5:2 C6:1 B5:1 | A5:2 G5:2 E5:2 G5:2 |'
               'F#5:2 A5:2 D6:2 C6:1 A5:1 | B5:4 D#5:2 F#5:2')
    theme_a_end = theme_a.rsplit('|', 1)[0] + '| B5:6 r:2'
    theme_b = ('G5:3 E5:1 G5:2 A5:2 | F#5:3 D5:1 F#5:2 A5:2 | B5:4 A5:2 G5:2 | E5:6 r:2 |'
               'C6:3 B5:1 A5:2 G5:2 | A5:3 G5:1 F#5:2 D5:2 | D#5:2 F#5:2 B5:2 A5:2 | F#5:6 r:2')
    theme_calm = 'A4:8 | B4:8 | C5:8 | D#5:8 | E5:8 | G5:8 | E5:4 G5:4 | F#5:8'
    theme_high = ('B5:2 E6:2 D6:2 B5:2 | A5:2 D6:2 C6:2 A5:2 | G5:2 C6:2 B5:2 G5:2 | F#5:4 D#5:4 |'
                  'E5:1 F#5:1 G5:1 A5:1 B5:2 E6:2 | D6:2 C6:1 B5:1 A5:2 F#5:2 | E5:2 G5:2 C6:3 B5:1 | B5:8')

    rock = {'K': 'x.....x.x.......', 'S': '....x.......x...', 'H': 'x.x.x.x.x.x.x.x.'}
    push = {'K': 'x.....x.x.x.....', 'S': '....x.......x..o', 'H': 'xoxoxoxoxoxoxoxo'}
    four = {'K': 'x...x...x...x...', 'S': '....x.......x...', 'O': '..x...x...x...x.'}
    hats = {'H': 'x.x.x.x.x.x.x.x.', 'K': 'x...............'}
    fill = {'K': 'x.......x.......', 'S': 'x.x.x.x.........', 'T': '........x.x.....', 'M': '............x.x.',
            'U': '..............xx'}
    eights = [(1, 1)] * 6 + [(1, 8), (1, 1)]
    gallop = [(1, 1), (1, 1), (1, 8), (1, 1), (1, 1), (1, 5), (1, 8), (1, 5)]
    halves = [(4, 1), (4, 5)]
    rhythm = 'x-.x-.x-..x-.x..'

    at = 0

    def section(chords, tune=None, beat=None, bass_pattern=eights, with_fill=True, hit=True, stab=True, arps=True):
        nonlocal at
        if stab:
            stabs(pads, at, chords, rhythm)
        else:
            pad(pads, at, chords, velocity=64)
        bass(low, at, chords, bass_pattern, low=28)
        if arps:
            arpeggio(arp, at, chords, [0, 1, 2, 3, 2, 1, 0, 2], EIGHTH, velocity=50, low=64)
        if tune:
            melody(lead, at, tune, velocity=98)
        if beat:
            drums(kit, at, len(chords) - (1 if with_fill else 0), beat)
            if with_fill:
                drums(kit, at + (len(chords) - 1) * BAR, 1, fill)
        if hit:
            crash(kit, at)
        at += len(chords) * BAR

    # Intro: bass and arpeggio alone, then the drums come in.
    section(drive[:4], None, None, with_fill=False, hit=False, stab=False)
    section(drive[4:], None, hats, with_fill=True, hit=False, stab=False)
    section(drive, theme_a, rock, with_fill=False)
    section(drive, theme_a_end, rock)
    section(lift, theme_b, push, gallop, with_fill=False)
    section(lift, theme_b, push, gallop)
    section(calm, theme_calm, hats, halves, stab=False, hit=True)
    section(drive, theme_a, four, with_fill=False)
    section(drive, theme_a_end, rock)
    section(high, theme_high, push, gallop, with_fill=False)
    section(high, theme_high, push, gallop)
    section(drive, None, rock, with_fill=True)
    return tempo, at, [lead, pads, low, arp, kit]


# ---------------------------------------------------------------------------------------
# Standard MIDI file, format 1.

def var_len(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def chunk(kind, data):
    return kind + struct.pack('>I', len(data)) + data


def track_bytes(events, end):
    """events: (tick, order, bytes); written in time order, ending at `end`."""
    out = bytearray()
    now = 0
    for tick, _, data in sorted(events):
        out += var_len(tick - now) + data
        now = tick
    out += var_len(end - now) + b'\xff\x2f\x00'
    return chunk(b'MTrk', bytes(out))


def meta_text(kind, text):
    raw = text.encode('ascii')
    return bytes([0xFF, kind]) + var_len(len(raw)) + raw


def song_bytes(title, tempo, length, tracks):
    head = [(0, 0, meta_text(0x03, title)),
            (0, 1, b'\xff\x58\x04\x04\x02\x18\x08'),
            (0, 2, b'\xff\x51\x03' + struct.pack('>I', 60000000 // tempo)[1:])]
    out = [chunk(b'MThd', struct.pack('>HHH', 1, len(tracks) + 1, TICKS)), track_bytes(head, length)]
    for t in tracks:
        ch = t.channel
        events = [(0, 0, meta_text(0x03, t.name)),
                  (0, 1, bytes([0xB0 | ch, 7, t.volume])),
                  (0, 2, bytes([0xB0 | ch, 10, t.pan])),
                  (0, 3, bytes([0xB0 | ch, 91, t.reverb]))]
        if ch != DRUMS:
            events.append((0, 4, bytes([0xC0 | ch, t.program])))
        for start, dur, key, velocity in t.notes:
            if start + dur > length:
                raise ValueError('%s: a note runs past the end' % t.name)
            # Offs sort before ons at the same tick, so a repeated note is struck again.
            events.append((start, 6, bytes([0x90 | ch, key, velocity])))
            events.append((start + max(1, dur), 5, bytes([0x80 | ch, key, 0])))
        out.append(track_bytes(events, length))
    return b''.join(out)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'music')
    os.makedirs(folder, exist_ok=True)
    for name, theme in (('MenuBGM', menu_theme), ('Zone01BGM', zone_theme)):
        tempo, length, tracks = theme()
        with open(os.path.join(folder, name + '.mid'), 'wb') as f:
            f.write(song_bytes(name, tempo, length, tracks))
        seconds = length / TICKS * 60 / tempo
        print('%s: %d bars, %d:%02d' % (name, length // BAR, seconds // 60, seconds % 60))


if __name__ == '__main__':
    main()
