#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes content/templates/celebration.json: the cheer laid over a screen when a treatment
or a career level ends well (game/treatment/celebration.h runs it).

Confetti rains from the top in the accent colours, the animal's happy face hops (its sprite
and place are set when it is played), coins fly to a coin counter, and the celebration's own
counter at the top left stands in when the screen shows none. Nothing here catches the
pointer, so the panel or card under it can be pressed at once.

Run from the checkout: python3 -m game.treatment.make_celebration_content [ROOT]
"""
import sys

from game.content_kit.template_kit import REPO_ROOT, obj, img, text, write_json

CONFETTI_COLOURS = ['#FF8A65', '#FFB300', '#4DB6AC', '#42A5F5', '#66BB6A', '#F48FB1']
COUNTER_AT = (-760, 440)     # top left, clear of every screen's back and home buttons
COINS = 6


def confetti():
    """Six bursts along the top edge, falling and fluttering, one colour each, and two
    fountains from the lower corners."""
    bursts = []
    for i, colour in enumerate(CONFETTI_COLOURS):
        x = -800 + i * 320
        bursts.append(obj('Rain%d' % (i + 1), (x, 600), (10, 10), [{
            'type': 'ParticleSystem', 'sprite': 'confetti', 'count': 16, 'speed': 260, 'speedJitter': 0.7,
            'spread': 140, 'direction': 270, 'gravity': -380, 'particleLifetime': 2.3, 'size': 34, 'endSize': 26,
            'startColor': colour, 'endColor': colour + '00', 'sortingOrder': 60}]))
    for name, x, direction in (('FountainLeft', -880, 65), ('FountainRight', 880, 115)):
        bursts.append(obj(name, (x, -560), (10, 10), [{
            'type': 'ParticleSystem', 'sprite': 'confetti', 'count': 26, 'speed': 1250, 'speedJitter': 0.3,
            'spread': 30, 'direction': direction, 'gravity': -1100, 'particleLifetime': 2.0, 'size': 30, 'endSize': 22,
            'startColor': '#FFFFFF', 'endColor': '#FFFFFF00', 'sortingOrder': 60}]))
    return obj('Confetti', (0, 0), (10, 10), None, bursts)


def celebration():
    coins = [obj('FlyingCoin%d' % (i + 1), (0, 0), (90, 90), [img('coin')], active=False) for i in range(COINS)]
    counter = obj('Counter', COUNTER_AT, (300, 110), [img('coinBadge', preserveAspect=False)], [
        obj('CounterCoins', (-100, 0), (84, 84), [img('coins')]),
        obj('CounterText', (40, 0), (180, 80), [text('0', 56, '#E65100', True)])], active=False)
    return obj('Celebration', None, (1920, 1080), [
        {'type': 'Canvas', 'sortingOrder': 60},
        {'type': 'Celebration', 'face': 'HappyFace', 'coins': 'Coins', 'counter': 'Counter', 'counterText': 'Counter/CounterText',
         'confetti': 'Confetti'},
    ], [
        confetti(),
        counter,
        obj('HappyFace', (0, 0), (300, 300), [img('animals/cat/face_happy')]),
        obj('Coins', (0, 0), (10, 10), None, coins),
    ])


def main(root):
    write_json(root, 'content/templates/celebration.json', celebration())


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else REPO_ROOT)
