#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the bathroom, once for each animal that bathes in it (the tiger and the
unicorn), and its player scripts:

    content/templates/tiger_view.json, unicorn_view.json
    content/templates/soap_bubble.json, washroom_bubble.json
    tests/e2e/scripts/tiger_*.jsonl, unicorn_*.jsonl

One room with the animal as a parameter: the tiger and the unicorn differ in their
pictures, their shell names and how many sponge strokes their bath takes. The
scripts press and drag where the layout puts things, so both come from the
constants here and in the kits (game/content_kit/template_kit.py,
game/treatment/clinic_kit.py, game/treatment/bathroom_kit.py). Run from the
repository root:

    python3 -m game.animals.tiger.make_tiger_content [ROOT]
"""
import sys

from game.content_kit.template_kit import *  # noqa: F401,F403  (node builders, script helpers, writing)
from game.treatment.clinic_kit import *  # noqa: F401,F403  (hint hands, the endings)
from game.treatment.bathroom_kit import *  # noqa: F401,F403  (the bathroom, the tub, the bubbles)

# ----------------------------------------------------------------------------------------------
# Layout (world positions at rest)

ANIMAL_AT, FIGURE_SIZE = (-20, 60), (484, 660)  # the figure sitting in the tub (its art is 440 x 600)
BODY, BODY_SIZE = (-20, -40), (400, 170)       # the body spot ("TigerBody"): the chest above the tub's rim
HEAD, HEAD_SIZE = (-20, 200), (380, 300)
MOUTH = (-20, 120)                     # the mouth spot ("MirrorCheckPoint")
LOTION_ABOVE = (-20, 455)              # the spot above the head the bottle is tipped over
BOTTLE_OVER = (70, 470)                # where the bottle pours from

POPUP_AT, POPUP_SIZE = (-545, 80), (620, 560)   # below the room's home button
UPPER_LAYER, LOWER_LAYER = (0, 70), (0, -110)            # in the popup
LAYER_SIZE = (440, 110)
TEETH_DIRT = [(-150, 70), (-50, 95), (60, 70), (150, 95)]   # four pieces on the upper teeth, in the popup

BATH_AREA, BATH_AREA_SIZE = (-20, -10), (860, 520)   # bubbles stay here: in reach, clear of the banner and cart
STEAM_AT, STEAM_SIZE = (-20, 20), (760, 560)
METER_AT = (-20, 480)

SHOWER_STREAM_DROP = 210               # the water below the shower head (and its collider)


def popup_point(p):
    return add(POPUP_AT, p)


# ----------------------------------------------------------------------------------------------
# The animals

ANIMALS = {
    'tiger': {'screen': 'TigerView', 'face_field': 'tigerFace', 'new': 'Tiger', 'figure': 'animals/tiger/figure_resting',
              'face': 'animals/tiger/face_resting', 'happy': 'animals/tiger/figure_happy',
              'fur': '#FFB547', 'title': 'Tiger', 'sponge_goal': 500, 'bubble_offset': (-100, 0), 'teeth': True},
    'unicorn': {'screen': 'UniCornView', 'face_field': 'unicornFace', 'new': 'Unicorn', 'figure': 'animals/unicorn/figure_resting',
                'face': 'animals/unicorn/face_resting', 'happy': 'animals/unicorn/figure_happy', 'fur': '#F8F0FF', 'title': 'Unicorn', 'sponge_goal': 250, 'bubble_offset': (100, 10),
                'teeth': False},
}


def animal(a):
    """The animal sitting in the tub (its figure), the dirt and the shampoo on its body,
    and the spots the tools touch: body, mouth, and the spot above the head."""
    L = lambda p: sub(p, ANIMAL_AT)
    body = obj('Body', L(BODY), BODY_SIZE, [box(BODY_SIZE)], [
        obj('Dirt', (0, 0), (380, 160), [img(color='#8D6E63A0', shape='roundRect', radius=80)]),
        obj('Lotion', (0, 20), (400, 180), [img(color='#FFFFFFD8', shape='roundRect', radius=100, outline=('#B3E5FC', 6))], scale=0.2),
    ], tag='TigerBody')
    head = obj('Head', L(HEAD), HEAD_SIZE, None, [spot('Mouth', 'MirrorCheckPoint', sub(MOUTH, HEAD), (170, 130), (150, 110))])
    above = spot('LotionAbove', 'LotionAbovePoint', L(LOTION_ABOVE), (200, 140), (180, 120))
    figure = obj('Figure', (0, 0), FIGURE_SIZE, [img(a['figure'])])
    return obj('Animal', ANIMAL_AT, FIGURE_SIZE, None, [figure, body, head, above])


# ----------------------------------------------------------------------------------------------
# The teeth popup

def teeth_popup(screen):
    teeth = []
    for row, y in (('Upper', 70), ('Lower', -110)):
        for i in range(5):
            teeth.append(obj('%sTooth%d' % (row, i), (-176 + i * 88, y), (80, 96),
                             [img(color='#FFFFFF', shape='roundRect', radius=26, outline=('#4A2C1D', 4))]))
    layers = [
        obj('UpperDirt', UPPER_LAYER, LAYER_SIZE, [img(color='#C8A15AD0', shape='roundRect', radius=40), box(LAYER_SIZE)],
            tag='TeethUpperDirt'),
        obj('LowerDirt', LOWER_LAYER, LAYER_SIZE, [img(color='#C8A15AD0', shape='roundRect', radius=40), box(LAYER_SIZE)],
            tag='TeethLowerDirt'),
    ]
    pieces = [obj('TeethDirt%d' % (i + 1), p, (64, 64),
                  [img(color='#6D4C41', shape='circle', outline=('#4A2C1D', 4)), box((60, 60)),
                   {'type': 'Rigidbody2D', 'bodyType': 'dynamic', 'gravityScale': 0, 'constraints': 7}], tag='TeethDirt')
              for i, p in enumerate(TEETH_DIRT)]
    return obj('TeethPopup', POPUP_AT, POPUP_SIZE, [img('stomachCard')], [
        obj('TeethTitle', (0, POPUP_SIZE[1] / 2 - 100), (560, 80), [text('Clean the teeth!', 44, '#FFFFFF', True)]),
        obj('Gums', (0, -20), (500, 380), [img(color='#FF9AAE', shape='roundRect', radius=120, outline=('#4A2C1D', 6))]),
    ] + teeth + layers + pieces, active=False)


# ----------------------------------------------------------------------------------------------
# Tools (all start inactive, off screen to the right, applicators off)

def tools(a):
    S = a['screen']
    out = [
        tool('Mirror', 'Mirror', TOOL_FROM, (200, 200), 'mirror', (130, 130), S, enter=[hook(S, 'OnCollisionOfMirror')], active=False),
        tool('DirtPicker', 'DirtPicker', TOOL_FROM, (200, 200), 'pickerOpen', (90, 90), S,
             enter=[hook(S, 'OnCollisuonDirtPicker')], active=False),
        # The rubbing tools touch with a small box at their middle, so the contact point
        # (where the bubbles go) is under the tool; their touch target is the whole picture.
        tool('ToothBrush', 'ToothBrush', TOOL_FROM, (220, 220), 'toothBrush', (60, 60), S,
             enter=[hook(S, 'onCollisionWithToothBrush')], active=False),
        tool('LotionBottle', 'Lotion', TOOL_FROM, (200, 220), 'lotionBottle', (130, 150), S,
             enter=[hook(S, 'OnCollisionWithLotionBottle')], active=False),
        tool('Sponge', 'Sponge', TOOL_FROM, (200, 200), 'sponge', (50, 50), S, enter=[hook(S, 'onCollisionWithSponge')], active=False),
    ]
    shower = tool('Shower', 'Shower', TOOL_FROM, (220, 220), 'shower', (300, 300), S, enter=[hook(S, 'OnCollisionWithShower')],
                  active=False, children=[
                      obj('WaterStream', (-30, -SHOWER_STREAM_DROP + 20), (200, 330),
                          [img(color='#6EC6FF88', shape='roundRect', radius=60, outline=('#2B7BB9', 4))], active=False)])
    # The shower washes with its stream: the collider is the water below the head.
    for c in shower['components']:
        if c['type'] == 'BoxCollider2D':
            c['offset'] = [-30, -SHOWER_STREAM_DROP]
            c['layer'] = SHOWER_LAYER
    out.append(shower)
    out.append(tool('Towel', 'Towel', TOOL_FROM, (220, 200), 'bathTowel', (160, 140), S, enter=[hook(S, 'OnCollisionWithTowel')],
                    staying=[hook(S, 'towelBeginDrag')], exit_=[hook(S, 'towelEndDrag')], active=False,
                    children=[obj('TowelHeld', (0, 0), (240, 160), [img('bathTowelHeld')], active=False)]))
    return out


def hints():
    """One hand per move; the rubbing tools' hands go back and forth where to rub."""
    return [
        hint_hand('MirrorHand', (TOOL_REST[0] - 170, TOOL_REST[1] - 40), 'Down', 120, rotation=-30),
        hint_hand('DirtPickerHand', (TOOL_REST[0] - 170, TOOL_REST[1] - 40), 'Down', 120, rotation=-30),
        hint_hand('ToothBrushHand', popup_point((-150, UPPER_LAYER[1] + 90)), 'Down', 120),
        hint_hand('LotionHand', (TOOL_REST[0] - 170, TOOL_REST[1] - 40), 'Down', 120, rotation=-30),
        hint_hand('SpongeHand', (BODY[0] - 200, BODY[1] + 110), 'Down', 120),
        hint_hand('ShowerHand', (BATH_AREA[0] - 300, BATH_AREA[1] + 160), 'Down', 120),
        hint_hand('TowelHand', (TOOL_REST[0] - 170, TOOL_REST[1] - 40), 'Down', 120, rotation=-30),
    ]


def meter():
    """How much of the rubbing is done: a bar that fills while the tool works."""
    return obj('RubMeter', METER_AT, (560, 64), [img(color='#FFFFFF', shape='roundRect', radius=30, outline=('#4A2C1D', 5))], [
        obj('RubMeterFill', (0, 0), (520, 36), [img(color='#66BB6A', shape='roundRect', radius=18, fill=('horizontal', 0, 0))]),
    ], active=False)


def anchors(a):
    out = [
        anchor('SideTableEnd', BATH_SIDE_AT),
        anchor('ToolStart', TOOL_FROM), anchor('ToolEnd', TOOL_REST),
        anchor('MirrorMouth', (MOUTH[0] + 170, MOUTH[1] + 10)),
        anchor('MirrorHandEnd', (MOUTH[0] + 40, MOUTH[1] + 100)),
        anchor('DirtPickerHandEnd', popup_point((TEETH_DIRT[0][0] + 30, TEETH_DIRT[0][1] + 90))),
        anchor('ToothBrushHandEnd', popup_point((150, UPPER_LAYER[1] + 90))),
        anchor('LotionAbove', BOTTLE_OVER), anchor('LotionHandEnd', (LOTION_ABOVE[0] + 40, LOTION_ABOVE[1] - 20)),
        anchor('SpongeHandEnd', (BODY[0] + 200, BODY[1] + 110)),
        anchor('ShowerHandEnd', (BATH_AREA[0] + 300, BATH_AREA[1] + 160)),
        anchor('TowelHandEnd', (STEAM_AT[0] + 120, STEAM_AT[1] + 100)),
        anchor('TubEnd', TUB_OUT),
    ] + bubble_lanes() + shell_anchors('New%sEnd' % a['new'])
    return obj('Anchors', (0, 0), (10, 10), None, out)


def screen_component(a):
    c = {'type': a['screen'],
         'sideTable': 'SideTable', 'sideTableEndPoint': 'Anchors/SideTableEnd',
         'mirror': 'Mirror', 'mirrorStartPoint': 'Anchors/ToolStart', 'mirrorEndPoint': 'Anchors/ToolEnd',
         'mirrorMouthPoint': 'Anchors/MirrorMouth', 'mirrorHand': 'MirrorHand', 'mirrorHandEndPoint': 'Anchors/MirrorHandEnd',
         'teethPopup': 'TeethPopup', 'teethUpperDirt': 'TeethPopup/UpperDirt', 'teethLowerDirt': 'TeethPopup/LowerDirt',
         'bubbleParent': 'BrushBubbles',
         'dirtPicker': 'DirtPicker', 'DirtPickerStartPoint': 'Anchors/ToolStart', 'DirtPicketEndPoint': 'Anchors/ToolEnd',
         'toothBrush': 'ToothBrush', 'toothBrushStartPoint': 'Anchors/ToolStart', 'toothBrushEndPoint': 'Anchors/ToolEnd',
         'lotionBottle': 'LotionBottle', 'lotion': 'Animal/Body/Lotion', 'lotionBottleStartPoint': 'Anchors/ToolStart',
         'lotionBottleEndPoint': 'Anchors/ToolEnd', 'lotionBottleAbovePoint': 'Anchors/LotionAbove',
         'lotionHand': 'LotionHand', 'lotionHandEndPoint': 'Anchors/LotionHandEnd',
         'sponge': 'Sponge', 'spongeStartPoint': 'Anchors/ToolStart', 'spongeEndPoint': 'Anchors/ToolEnd',
         'dirt': 'Animal/Body/Dirt', 'soapBubbleParent': 'SoapBubbles',
         'soapBubble': 'soap_bubble', 'bubblesSize': [0.8, 1.1],
         'shower': 'Shower', 'showerStartPoint': 'Anchors/ToolStart', 'showerEndPoint': 'Anchors/ToolEnd',
         'waterVapors': 'WaterVapors',
         'tub': 'Tub', 'tubBubbles': 'TubBubbles', 'tubEndPoint': 'Anchors/TubEnd',
         'towel': 'Towel', 'towelStartPoint': 'Anchors/ToolStart', 'towelEndPoint': 'Anchors/ToolEnd',
         'washroomBubble': 'washroom_bubble', 'washroomBubbleParent': 'Room/WashroomBubbles',
         'washroomBubbleEndPoint1': 'Anchors/WashroomBubbleEnd1', 'washroomBubbleEndPoint2': 'Anchors/WashroomBubbleEnd2',
         'washroomBubbleEndPoint3': 'Anchors/WashroomBubbleEnd3', 'washroomBubbleSize': [0.7, 1.0], 'timer': [6.0, 8.0],
         'dirtPickerHand': 'DirtPickerHand', 'dirtPickerHandEndPoint': 'Anchors/DirtPickerHandEnd',
         'toothBrushHand': 'ToothBrushHand', 'toothBrushHandEndPoint': 'Anchors/ToothBrushHandEnd',
         'spongeHand': 'SpongeHand', 'spongeHandEndPoint': 'Anchors/SpongeHandEnd',
         'showerHand': 'ShowerHand', 'showerHandEndPoint': 'Anchors/ShowerHandEnd',
         'towelHand': 'TowelHand', 'towelHandEndPoint': 'Anchors/TowelHandEnd',
         'rubMeter': 'RubMeter', 'rubMeterFill': 'RubMeter/RubMeterFill', 'bathArea': 'BathArea',
         a['face_field']: 'Animal/Head',
         'animalFigure': 'Animal/Figure', 'figureExpressions': [a['figure'], a['figure'].replace('resting', 'alert')],
         'levelComplete': 'LevelComplete'}
    if a['screen'] == 'TigerView':
        c['XPText'] = 'LevelComplete/Panel/XPBadge/XPText'
    n = a['new']
    c.update(shell_fields('new' + n, 'New' + n, 'new%sEndPoint' % n, 'New%sEnd' % n))
    return c


CARD_ROWS = {
    'tiger': [('mirror', 'Teeth checked'), ('toothBrush', 'Teeth brushed'), ('sponge', 'Soaped all over'),
              ('shower', 'Rinsed clean'), ('bathTowel', 'Dried off')],
    'unicorn': [('lotionBottle', 'Shampooed'), ('sponge', 'Soaped all over'), ('shower', 'Rinsed clean'), ('bathTowel', 'Dried off')],
}


def screen(key):
    a = ANIMALS[key]
    S = a['screen']
    room = bathroom()
    room['children'].append(obj('WashroomBubbles', (0, 0), (10, 10)))   # behind everything in the bath
    kids = [room, obj('BathArea', BATH_AREA, BATH_AREA_SIZE), animal(a), tub(), tub_foam(), bath_side_table()]
    kids.append(obj('SoapBubbles', (0, 0), (10, 10)))
    kids.append(obj('WaterVapors', STEAM_AT, STEAM_SIZE,
                    [img(color='#FFFFFFC0', shape='roundRect', radius=200), box(STEAM_SIZE)], tag='WaterVapors', active=False))
    kids.append(teeth_popup(S))
    kids.append(obj('BrushBubbles', (0, 0), (10, 10)))
    kids += hints()
    kids += tools(a)
    kids.append(meter())
    kids.append(anchors(a))
    kids.append(level_complete(S))
    kids.append(treatment_card(S, a['title'], a['face'], CARD_ROWS[key]))
    kids += photo(S, 'New' + a['new'], a['happy'])
    return obj(S, (0, 0), (1920, 1080), [{'type': 'Canvas'}, screen_component(a)], kids)


# ----------------------------------------------------------------------------------------------
# Player scripts: one per stretch, times from the moment its tool is ready. Rubbing
# counts once per frame, so rubs are generated: one pointer move every RUB_EVERY s.

RUB_EVERY = 1 / 30


def rub(t, points, moves, per_leg=12):
    """`moves` pointer moves going round `points` again and again, `per_leg` moves from one
    point to the next, one move every RUB_EVERY s."""
    out = []
    for k in range(moves):
        leg, step = divmod(k, per_leg)
        a, b = points[leg % len(points)], points[(leg + 1) % len(points)]
        f = (step + 1) / per_leg
        out.append(pointer(t + RUB_EVERY * (k + 1), 'move', (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)))
    return out


def drag_to(t, frm, to, steps=4, seconds=0.4):
    return [pointer(t, 'down', frm)] + glide(t, frm, to, steps, seconds)


def mirror_script():
    out = ['# The mirror to the mouth.'] + drag_to(0, TOOL_REST, MOUTH, 6, 0.6)
    return out + [pointer(0.8, 'up', MOUTH)]


def picker_script():
    out = ['# The dirt picker onto each of the four pieces of dirt, one drag each, let go away from the teeth.']
    for k, p in enumerate(TEETH_DIRT):
        t = 1.0 * k
        piece = popup_point(p)
        above = (piece[0], POPUP_AT[1] + POPUP_SIZE[1] / 2 + 40)
        out += drag_to(t, TOOL_REST, above, 3, 0.3)
        out += glide(t + 0.3, above, piece, 2, 0.2)
        out += glide(t + 0.5, piece, above, 2, 0.2)
        out.append(pointer(t + 0.8, 'up', above))
    return out


BRUSH_MOVES = 80   # a layer is clean after 67


def brush_script():
    out = ['# The tooth brush back and forth over the upper dirt, then over the lower.']
    t = 0
    for layer in (UPPER_LAYER, LOWER_LAYER):
        c = popup_point(layer)
        path = [(c[0] - 150, c[1]), (c[0] + 150, c[1])]
        out += drag_to(t, TOOL_REST, path[0], 4, 0.4)
        out += rub(t + 0.4, path, BRUSH_MOVES)
        t += 0.4 + RUB_EVERY * BRUSH_MOVES + 0.1
        out.append(pointer(t, 'up', path[0]))
        t += 0.3
    return out


def lotion_script():
    out = ['# The lotion bottle over the head.'] + drag_to(0, TOOL_REST, LOTION_ABOVE, 6, 0.6)
    return out + [pointer(0.8, 'up', LOTION_ABOVE)]


def sponge_script(goal):
    # Round the body, well inside it; the bubbles go 100 units aside and stay in the bath.
    path = [(BODY[0] - 160, BODY[1] + 55), (BODY[0] + 160, BODY[1] + 55), (BODY[0] + 160, BODY[1] - 55), (BODY[0] - 160, BODY[1] - 55)]
    moves = goal + 20
    out = ['# The sponge rubbed round the body, one stroke a frame, until it leaves (%d strokes).' % goal]
    out += drag_to(0, TOOL_REST, path[0], 4, 0.4)
    out += rub(0.4, path, moves)
    out.append(pointer(0.4 + RUB_EVERY * moves + 0.1, 'up', path[0]))
    return out


def shower_script():
    """Rows across the bath area with the water stream (below the finger), twice over."""
    x0, x1 = BATH_AREA[0] - BATH_AREA_SIZE[0] / 2, BATH_AREA[0] + BATH_AREA_SIZE[0] / 2
    top, bottom = BATH_AREA[1] + BATH_AREA_SIZE[1] / 2, BATH_AREA[1] - BATH_AREA_SIZE[1] / 2
    rows = []
    y = top
    while y > bottom - 1:
        rows.append(y)
        y -= 120
    out = ['# The shower\'s water swept along rows over the whole bath, twice.']
    finger = lambda x, y: (x + 30, y + SHOWER_STREAM_DROP)
    out += drag_to(0, TOOL_REST, finger(x1, rows[0]), 4, 0.4)
    t, here = 0.4, finger(x1, rows[0])
    for sweep in range(2):
        for i, y in enumerate(rows):
            a, b = (x1, x0) if (i + sweep) % 2 == 0 else (x0, x1)
            out += glide(t, here, finger(a, y), 3, 0.1)
            out += glide(t + 0.1, finger(a, y), finger(b, y), 24, 0.8)
            t += 0.9
            here = finger(b, y)
    out.append(pointer(t + 0.1, 'up', here))
    return out


def towel_script():
    out = ['# The towel into the steam and out again, ten times in one drag.']
    outside, inside = TOOL_REST, (STEAM_AT[0] + 150, STEAM_AT[1] + 40)
    out.append(pointer(0, 'down', outside))
    t = 0
    for _ in range(10):
        out += glide(t, outside, inside, 3, 0.15)
        out += glide(t + 0.2, inside, outside, 3, 0.15)
        t += 0.45
    out.append(pointer(t + 0.1, 'up', outside))
    return out


def card_script():
    return ['# The treatment card, from the moment the treatment completes.',
            line(5.0, click='NextButton'), line(10.0, click='CameraButton'), line(11.6, click='LastNextButton')]


def panel_home():
    return ['# Leave by the level-complete panel\'s home button.', line(0, click='HomeButton')]


def scripts():
    out = {'tiger_mirror': mirror_script(), 'tiger_picker': picker_script(), 'tiger_brush': brush_script(),
           'bath_lotion': lotion_script(), 'bath_shower': shower_script(), 'bath_towel': towel_script(),
           'bath_card': card_script(), 'bath_panel_home': panel_home()}
    for key, a in ANIMALS.items():
        out['%s_sponge' % key] = sponge_script(a['sponge_goal'])
    return out


def main(root):
    generate(root, {'tiger_view.json': screen('tiger'), 'unicorn_view.json': screen('unicorn'),
                    'soap_bubble.json': soap_bubble_template(), 'washroom_bubble.json': washroom_bubble_template()},
             scripts())


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else REPO_ROOT)
