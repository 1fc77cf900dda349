# SPDX-License-Identifier: MIT
"""The bathroom's furniture and bubbles, beside the clinic kit (clinic_kit.py): the tiled
room, the tub with its foam, the towel rail side table, and the two bubble templates
the bath screens spawn (a soap bubble the shower washes off, a bubble that rises in
the background). A bath generator imports this module, the template kit and the
clinic kit (for the endings).

Positions are design units (1920x1080, centre origin, y up).
"""
from game.content_kit.template_kit import obj, img, anchor

# Layers of the colliders: a soap bubble reports with the shower only, so the sponge
# and the brush that make it never touch it (their rubbing goes on undisturbed).
BUBBLE_LAYER, SHOWER_LAYER = 1, 2

TUB_AT, TUB_SIZE = (-20, -290), (1060, 300)
TUB_OUT = (-1700, -290)                 # where the tub slides to when the bath is over
BATH_SIDE_AT, BATH_SIDE_FROM = (760, -100), (1320, -100)


def bathroom():
    """Tiled wall, a window, a mirror cabinet and a floor; no outline on the background."""
    tiles = []
    for row in range(6):
        for col in range(12):
            x, y = -880 + col * 160, 470 - row * 160
            if (row + col) % 2 == 0:
                tiles.append(obj('Tile%d_%d' % (row, col), (x, y), (150, 150),
                                 [img(color='#DDF3FB', shape='roundRect', radius=14)]))
    kids = [obj('Wall', (0, 0), (1920, 1080), [img(color='#C7EAF6')])]
    kids += tiles
    kids += [
        obj('Floor', (0, -450), (1920, 180), [img(color='#F6DDB8')]),
        obj('Skirting', (0, -362), (1920, 16), [img(color='#8E5A2E')]),
        obj('BathWindow', (-640, 250), (300, 280), [img('window')]),
        obj('Shelf', (560, 380), (260, 24), [img(color='#A86B3C', shape='roundRect', radius=8)]),
        obj('RubberDuck', (520, 450), (110, 110), [img('duck')]),
        obj('SoapBar', (620, 420), (90, 60), [img('soap')]),
    ]
    return obj('Room', (0, 0), (1920, 1080), None, kids)


def bath_side_table():
    """The cart the tools wait on; it slides in from the right (anchor SideTableEnd)."""
    return obj('SideTable', BATH_SIDE_FROM, (360, 420), [img('instrumentCart')])


def tub(children=()):
    """The tub in front of the animal; its foam is a separate object that slides with it."""
    return obj('Tub', TUB_AT, TUB_SIZE, [img(color='#FFFFFF', shape='roundRect', radius=120, outline=('#4A2C1D', 6))], [
        obj('TubRim', (0, TUB_SIZE[1] / 2 - 20), (TUB_SIZE[0] + 40, 46),
            [img(color='#90CAF9', shape='roundRect', radius=22, outline=('#4A2C1D', 5))]),
        obj('TubFootLeft', (-380, -TUB_SIZE[1] / 2 - 20), (80, 60), [img(color='#FFB300', shape='circle', outline=('#4A2C1D', 5))]),
        obj('TubFootRight', (380, -TUB_SIZE[1] / 2 - 20), (80, 60), [img(color='#FFB300', shape='circle', outline=('#4A2C1D', 5))]),
    ] + list(children))


def tub_foam():
    """Foam on the rim of the tub (it may blink), moved out with the tub."""
    puffs = [obj('Puff%d' % i, (-420 + i * 120, 0), (150, 120),
                 [img(color='#FFFFFF', shape='circle', outline=('#90CAF9', 4))]) for i in range(8)]
    return obj('TubBubbles', (TUB_AT[0], TUB_AT[1] + TUB_SIZE[1] / 2 + 10), (1000, 120), [img(color='#FFFFFF00')], puffs)


def soap_bubble_template():
    """One soap bubble (tag "Paste"): it reports with the shower only."""
    return obj('SoapBubble', (0, 0), (84, 84),
               [img('soapBubble'),
                {'type': 'BoxCollider2D', 'size': [70, 70], 'layer': BUBBLE_LAYER, 'reportsWith': 1 << SHOWER_LAYER}],
               tag='Paste', scale=0.2)


def washroom_bubble_template():
    """A bubble rising in the background; it touches nothing."""
    return obj('WashroomBubble', (0, 0), (140, 140), [img('washroomBubble')], scale=0.2)


def bubble_lanes():
    """Where the three background bubbles end their rise (their starts are the screen's)."""
    return [anchor('WashroomBubbleEnd1', (-434, 620)), anchor('WashroomBubbleEnd2', (15, 620)),
            anchor('WashroomBubbleEnd3', (430, 620))]
