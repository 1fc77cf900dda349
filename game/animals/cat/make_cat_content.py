#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the two cat screens and their player scripts:

    content/templates/cat_view.json, content/templates/career_cat_view.json
    tests/e2e/scripts/cat_*.jsonl

Both screens share one room and one cat, and the scripts press and rub at the
positions the layout puts things, so all of it comes from the constants here and
in the template kit and the clinic kit (game/content_kit/template_kit.py,
game/treatment/clinic_kit.py). Run from the repository root:

    python3 -m game.animals.cat.make_cat_content [ROOT]
"""
import math, sys

from game.content_kit.template_kit import *  # noqa: F401,F403  (node builders, script helpers, writing)
from game.treatment.clinic_kit import *  # noqa: F401,F403  (the room, its furniture, the endings)

CAT_SHADE = '#F0922E'   # the fur's shade in content/art/STYLE.md




# ----------------------------------------------------------------------------------------------
# Layout (world positions at rest)

CAT_AT = (-80, -120)          # body centre once the cat has come in
CAT_FROM = (-1650, -120)
REMOVER_FROM = (2200, 150)   # far enough right that the arrows riding with it leave too
FACE = (-590, 45)             # head centre
MOUTH = add(FACE, (0, -105))
RAT = (440, -212)
TRAY_END = (440, -218)
TRASH_AT, TRASH_FROM = (-830, -400), (-1230, -400)
TAIL_BASE = (300, -55)
TAIL_ANGLE = 62
MOUSE_HOLE = (700, -450)      # in the floor before the cart, clear of the banner

RASHES = [(-300, -15), (-150, -15), (0, -15), (150, -15)]
PATCHES = [(-255, -185), (-35, -185), (185, -185)]     # sore patch centres
PATCH_W = 190
THORNS = [(-665 + 90 * i, -262) for i in range(5)]
LEAVES = [(-345, 40), (-225, -95), (-75, 45), (75, -90), (225, 35), (-145, -235), (115, -240), (330, -140)]
LEAF_TURN = [-20, 15, -5, 25, 10, -25, 20, -10]
LEAF_ART = ['leafBrown', 'mapleLeaf', 'leafGreen', 'leafBrown', 'mapleLeaf', 'leafGreen', 'leafBrown', 'mapleLeaf']


def local(p):
    return sub(p, CAT_AT)


def tail_point(d, side=0.0):
    a = math.radians(TAIL_ANGLE)
    return (TAIL_BASE[0] + d * math.cos(a) - side * math.sin(a), TAIL_BASE[1] + d * math.sin(a) + side * math.cos(a))


def cat(screen, career):
    L = local
    body = [
        # The tail rocks about its base.
        obj('Tail', L(TAIL_BASE), (60, 60), None, [
            obj('TailShape', sub(tail_point(150), TAIL_BASE), (320, 84), [img('catTail')], rotation=TAIL_ANGLE),
            obj('TailTip', sub(tail_point(300), TAIL_BASE), (86, 86), [img('catTailTip')]),
            obj('Swelled', sub(tail_point(175), TAIL_BASE), (150, 128), [img('tailSwelling')]),
            spot('TaleBandage', 'talebandage', sub(tail_point(175), TAIL_BASE), (170, 150), (150, 130),
                 img('tailBandage', enabled=False), rotation=TAIL_ANGLE + 45),
        ]),
        obj('BackLeg', L((290, -215)), (230, 130), [img('catBackLeg')]),
        # Art only (belly and stripes drawn in): it breathes without moving any spot.
        obj('Body', (0, 0), (840, 360), [img('catBody'), {'type': 'BreathingMotion'}]),
    ]
    # Four rashes; each has a first child that goes with it.
    for i, p in enumerate(RASHES, 1):
        # The rash fades as a whole; its first child, ruffled fur, goes when it is gone.
        body.append(spot('Rash%d' % i, 'rashes', L(p), (120, 110), (100, 100), img('rashSpot', preserveAspect=False), children=[
            obj('Fuzz%d' % i, (0, 58), (60, 30), None, [
                obj('FuzzLeft%d' % i, (-16, 0), (14, 34), [img(color=CAT_SHADE, shape='roundRect', radius=7)], rotation=20),
                obj('FuzzRight%d' % i, (16, 0), (14, 34), [img(color=CAT_SHADE, shape='roundRect', radius=7)], rotation=-20),
            ]),
        ]))
    # Three sore patches, each with its cream stroke (hint as first child) and its two anchors.
    for i, p in enumerate(PATCHES, 1):
        body.append(obj('RashGerm%d' % i, L(p), (PATCH_W, 78), [img('sorePatch')]))
        body.append(obj('RashGermCream%d' % i, L(p), (PATCH_W - 14, 54),
                        [img('creamStroke', fill=('horizontal', 1, 0.0))],
                        [obj('CreamHint%d' % i, (PATCH_W / 2 - 10, -75), (100, 100), [img('handUp')], active=False)]))
        # Strokes run right to left, so the tube going back to the table from the end of
        # one stroke never crosses the start of the next.
        body.append(spot('RashCream%dStart' % i, 'rashgerm%d' % i, L((p[0] + PATCH_W / 2 - 10, p[1])), (110, 110), (110, 110), enabled=False))
        body.append(anchor('RashCream%dEnd' % i, L((p[0] - PATCH_W / 2 + 10, p[1]))))
    body += [
        obj('FrontPaw', L((-490, -290)), (480, 124), [img('catFrontLeg')]),
        obj('PawPad', L((-700, -290)), (70, 70), [img('catToeBeans')]),
    ]
    for i, p in enumerate(THORNS, 1):
        body.append(obj('ThornMark%d' % i, L((p[0], p[1] - 32)), (54, 40), [img('thornMark')]))
    for i, p in enumerate(THORNS, 1):
        body.append(spot('Thorn%d' % i, 'Thorn%d' % i, L(p), (84, 96), (64, 76), img('thorn')))
    face_kids = [
        obj('CatFace', (0, 0), (390, 370), [img('catFaceSick')]),
        # Art only: lids that close for a moment every two or three seconds.
        obj('Blink', (0, 0), (390, 370), [{'type': 'ActionManager', 'actionType': 'BLINKEYE'}], [
            obj('BlinkLeft', (-80, 12), (100, 96), [img('catEyelid')]),
            obj('BlinkRight', (80, 12), (100, 96), [img('catEyelid')]),
        ]),
        closed_lids((390, 370), [(-80, 12), (80, 12)], 'catEyelid'),
        spot('Mouth', 'mouth', (0, -105), (140, 100), (130, 90)),
        anchor('MouthEnd', (0, -95)),
        anchor('MeatEatingPoint', (30, -115)),
        anchor('MeatEatingPoint1', (10, -125)),
        anchor('MeatEatingPoint2', (40, -108)),
        anchor('MeatEatingPoint3', (20, -122)),
    ]
    body.append(obj('Face', L(FACE), (390, 370), None, face_kids))
    for i, p in enumerate(LEAVES, 1):
        body.append(tool('Leaf%d' % i, 'leaf', L(p), (130, 130), LEAF_ART[i - 1], (96, 96), screen,
                         enter=[hook(screen, 'OnCollisionWithTrash')], enabled=True, rotation=LEAF_TURN[i - 1]))
    return obj('Cat', CAT_FROM, (840, 360), None, body)


def side_table():
    tray_kids = [obj('TrayThorn%d' % i, (-84 + 42 * (i - 1), 6), (54, 60), [img('thorn')], active=False) for i in range(1, 6)]
    return cart([spot('Tray', 'tray', (0, -42), (250, 96), None, img('kidneyTray'), children=tray_kids),
                 anchor('TrayStart', (0, -42))])


def tools(screen):
    # Hint hands first, so that a tool dragged past one is drawn over it.
    out = [hint_hand('TrapArrow', (560, -40), 'Down', 120, rotation=-40),
           hint_hand('LeafHand', (-200, -100)),
           hint_hand('BandageHand', pointing_at(TOOL_REST)),
           hint_hand('TrayHand', pointing_at(THORNS[2]))]
    # Rat trap.
    out.append(tool('RatTrap', 'rattrap', TOOL_FROM, (180, 170), 'ratTrap', (120, 110), screen,
                    enter=[hook(screen, 'OnCollisionWithRatTrap')], active=False))
    # Tweezers (the hint hand rides with them).
    out.append(tool('Tweezers', 'tweeker', TOOL_FROM, (170, 170), 'tweezers', (52, 52), screen, active=False, rotation=-25,
                    staying=[hook(screen, 'tweekerBeginDrag')], enter=[hook(screen, 'tweekerCollision')],
                    exit_=[hook(screen, 'tweekerEndDrag')],
                    children=[obj('TweezersHand', (-150, -10), (110, 110), [img('handRight')])]))
    # Brush on its tray, with the four arrows over the rashes.
    remover_from = REMOVER_FROM
    remover_at = (TOOL_REST[0], TOOL_REST[1] - 25)
    rk = [obj('RemoverTray', (0, -45), (290, 60), [img('toolTray')]),
          tool('RashBrush', 'rashbrush', (0, 40), (170, 170), 'rashBrush', (60, 60), screen,
               staying=[hook(screen, 'rashBrushBeginDrag')], enter=[hook(screen, 'onCollisionWithRashBrush')],
               exit_=[hook(screen, 'rashBrushEndDrag')]),
          anchor('RashBrushEnd', (0, 40))]
    for i, p in enumerate(RASHES, 1):
        rk.append(obj('RashArrow%d' % i, sub((p[0], p[1] + 115), remover_at), (96, 96), [img('handDown')], active=False))
    out.append(obj('RashRemover', remover_from, (290, 200), None, rk, active=False))
    # Cream tube and bandage.
    out.append(tool('RashCream', 'rashcream', TOOL_FROM, (160, 160), 'lotion', (60, 60), screen,
                    enter=[hook(screen, 'OnCollisionWithRashCream')], active=False))
    out.append(tool('Bandage', 'bandage', TOOL_FROM, (170, 170), 'bandage', (70, 70), screen,
                    enter=[hook(screen, 'onCollisionWithBandage')], active=False))
    return out


CARD_ROWS = [('rat', 'Rat caught'), ('leafBrown', 'Leaves cleaned out'), ('thorn', 'Thorns pulled'),
             ('lotion', 'Rash and tail cared for'), ('fish', 'A good meal')]


def cat_card(screen, career):
    rows = CARD_ROWS[:4] + [('meat', 'A good meal')] if career else CARD_ROWS
    return treatment_card(screen, 'Cat', 'catHead', rows)


def anchors(career):
    a = [
        anchor('BottomTableEnd', TABLE_AT), anchor('CatEnd', CAT_AT), anchor('SideTableEnd', SIDE_AT),
        anchor('RatTrapStart', TOOL_FROM), anchor('RatTrapEnd', TOOL_REST), anchor('RatTrapPoint', (RAT[0], RAT[1] + 8)),
        anchor('TrashStart', TRASH_FROM), anchor('TrashEnd', TRASH_AT),
        anchor('LeafUpper', (TRASH_AT[0], TRASH_AT[1] + 168)), anchor('LeafLower', (TRASH_AT[0], TRASH_AT[1] - 25)),
        anchor('LeafHandEnd', (TRASH_AT[0] + 40, TRASH_AT[1] + 60)),
        anchor('TweezersStart', TOOL_FROM), anchor('TweezersEnd', TOOL_REST), anchor('TrayEnd', TRAY_END),
        anchor('RashRemoverStart', REMOVER_FROM), anchor('RashRemoverEnd', (TOOL_REST[0], TOOL_REST[1] - 25)),
        anchor('RashCreamStart', TOOL_FROM), anchor('RashCreamEnd', TOOL_REST),
        anchor('BandageStart', TOOL_FROM), anchor('BandageEnd', TOOL_REST),
        anchor('BandageHandEnd', pointing_at(tail_point(175))), anchor('TrayHandEnd', pointing_at(TRAY_END)),
        anchor('TaleBandageOut', (1150, 700)),
        anchor('PlateStart', PLATE_FROM), anchor('PlateEnd', PLATE_AT),
    ] + shell_anchors('NewCatEnd')
    if not career:
        a += [anchor('SideTableStart', SIDE_FROM), anchor('ItemStart', PLATE_FROM), anchor('ItemEnd', PLATE_AT),
              anchor('EatingHandEnd', pointing_at(MOUTH))]
    return obj('Anchors', (0, 0), (10, 10), None, a)


def screen_component(screen, career):
    c = {'type': screen, **entrance_fields('cat', 'Cat', cart_leaves=not career),
         **stretch_fields('ratTrap', 'RatTrap'), **stretch_fields('trash', 'Trash'), **stretch_fields('rashRemover', 'RashRemover'),
         **stretch_fields('rashCream', 'RashCream'), **stretch_fields('bandage', 'Bandage'),
         **hint_fields('leafHand', 'LeafHand'), **hint_fields('trayHand', 'TrayHand'), **hint_fields('bandageHand', 'BandageHand'),
         'Face': 'Cat/Face', 'tale': 'Cat/Tail', 'catFace': 'Cat/Face/CatFace',
         'faceExpressions': ['catHead', 'catFaceAlert'], 'catEyeClose': 'Cat/Face/EyeClose', 'mouth': 'Cat/Face/Mouth',
         'ratTrapPointingPoint': 'Anchors/RatTrapPoint', 'rat': 'Mouse/Rat' if not career else 'Rat', 'trapedRat': 'ratTrapCaught', 'trapArrow': 'TrapArrow',
         'leafUpperEndPoint': 'Anchors/LeafUpper', 'leafLowerPoint': 'Anchors/LeafLower',
         'TweekerTool': 'Tweezers', 'tweekerStartPoint': 'Anchors/TweezersStart', 'tweekerEndPoint': 'Anchors/TweezersEnd',
         'TweekerSprite': ['tweezers', 'tweezersHolding'],
         'WoodWounds': ['Cat/Thorn%d' % i for i in range(1, 6)],
         'Tray': 'SideTable/Tray', 'TrayStartPosition': 'SideTable/TrayStart', 'TrayEndPosition': 'Anchors/TrayEnd',
         'TrayWoods': ['SideTable/Tray/TrayThorn%d' % i for i in range(1, 6)], 'tweekerHand': 'Tweezers/TweezersHand',
         'rashBrush': 'RashRemover/RashBrush',
         'rashBrushEndPoint': 'RashRemover/RashBrushEnd',
         'taleBandage': 'Cat/Tail/TaleBandage', 'taleBandageOutPoint': 'Anchors/TaleBandageOut', 'swelled': 'Cat/Tail/Swelled',
         'meatPlate': 'MeatPlate', 'meat': 'MeatPlate/Meat', 'plateStartPoint': 'Anchors/PlateStart',
         'plateEndPoint': 'Anchors/PlateEnd', 'meatEatingPoint': 'Cat/Face/MeatEatingPoint',
         'meatEatingPoint1': 'Cat/Face/MeatEatingPoint1', 'meatEatingPoint2': 'Cat/Face/MeatEatingPoint2',
         'meatEatingPoint3': 'Cat/Face/MeatEatingPoint3',
         }
    c.update(shell_fields('newCat', 'NewCat', 'newCatEndPoint', 'NewCatEnd'))   # the card and the photo
    for i in range(1, 9): c['leaf%d' % i] = 'Cat/Leaf%d' % i
    for i in range(1, 6): c['thornRash%d' % i] = 'Cat/ThornMark%d' % i
    for i in range(1, 5):
        c['rash%d' % i] = 'Cat/Rash%d' % i
        c['rashArrow%d' % i] = 'RashRemover/RashArrow%d' % i
    for i in range(1, 4):
        c['rashCream%dStartPoint' % i] = 'Cat/RashCream%dStart' % i
        c['rashCream%dEndPoint' % i] = 'Cat/RashCream%dEnd' % i
        c['rashgerm%d' % i] = 'Cat/RashGerm%d' % i
        c['rashgermcream%d' % i] = 'Cat/RashGermCream%d' % i
    if not career:
        c.update(feeding_fields('catMouthEndPoint', 'Cat/Face/MouthEnd'))
        c.update({'mouse': 'Mouse', 'eatingItemsParent': 'EatingItems',
                  'eatingPlate': 'EatingPlate', 'eatingItem': 'EatingPlate/Pizza',
                  'levelComplete': 'LevelComplete', 'XPText': 'LevelComplete/Panel/XPBadge/XPText'})
    return c


def screen(name, career):
    kids = [room()]
    pests = [obj('MouseHole', MOUSE_HOLE, (170, 80), [img('hole')]),
             obj('MousePeek', add(MOUSE_HOLE, (45, 30)), (100, 100), [img('mouse')])]
    kids.append(exam_table())
    rat = spot('Rat', 'rat', RAT, (180, 160), (150, 120), img('rat'))
    if career:
        kids += pests + [rat]
    else:   # the pests go together from career level 1 on
        kids.append(obj('Mouse', (0, 0), (10, 10), None, pests + [rat]))
    kids.append(trash_can(TRASH_FROM))
    kids.append(cat(name, career))
    kids.append(side_table())
    kids += tools(name)
    if not career:
        kids.append(item_plate(name, 'CatItem', [('Fish', 'fish'), ('Milk', 'milk'), ('Chicken', 'meat'), ('Cheese', 'cheese')]))
        kids.append(eating_hand())
        kids.append(food_plate('MeatPlate', 'Meat', 'meat', 'meat', 'OnCollisionWithMeat', name))
        kids.append(food_plate('EatingPlate', 'Pizza', 'pizza', 'pizza', 'OnCollisionWithPizza', name))
    else:
        kids.append(food_plate('MeatPlate', 'Meat', 'meat', 'meat', 'OnCollisionWithMeat', name))
    kids.append(anchors(career))
    kids.append(eating_items_layer())
    if not career:
        kids.append(level_complete(name))
    kids.append(cat_card(name, career))
    kids += photo(name, 'NewCat', 'catHappy')
    return obj(name, (0, 0), (1920, 1080), [{'type': 'Canvas'}, screen_component(name, career)], kids)




# ----------------------------------------------------------------------------------------------
# Player scripts for the end-to-end tests: one per stretch, times from the moment the
# stretch's tool is ready. Objects are named; the two-leg moves of the tweezers and the
# rubbing of the brush are pointer moves at the same positions as the layout above.

def rattrap():
    return ['# Stretch 0: the trap onto the rat.', line(0, drag='RatTrap', to='Rat', duration=0.6)]


def leaves():
    out = ['# Stretch 1: each leaf into the trash can.']
    for i in range(8):
        out.append(line(0.9 * i, drag='Leaf%d' % (i + 1), to='Trash', duration=0.5))
    return out


def thorns():
    out = ['# Stretch 2: the tweezers take each thorn to the tray, nearest thorn first.']
    for k, n in enumerate([5, 4, 3, 2, 1]):
        t = 2.8 * k
        thorn = THORNS[n - 1]
        out.append(pointer(t, 'down', TOOL_REST))
        out += glide(t, TOOL_REST, thorn, 4, 0.4)
        out += glide(t + 0.7, thorn, TRAY_END, 5, 1.0)   # the tray slides over meanwhile
        out.append(pointer(t + 2.0, 'up', TRAY_END))
    return out


def rash():
    out = ['# Stretch 3: rub each rash six times, paint three patches, bandage the tail.']
    brush = (TOOL_REST[0], TOOL_REST[1] - 25 + 40)
    t = 0.0
    for n in [4, 3, 2, 1]:
        r = RASHES[n - 1]
        off = (r[0], r[1] + 135)
        out.append(pointer(t, 'down', brush))
        out += glide(t, brush, r, 3, 0.3)
        k = t + 0.3
        for _ in range(5):
            out.append(pointer(k + 0.1, 'move', off))
            out.append(pointer(k + 0.2, 'move', r))
            k += 0.2
        out.append(pointer(k + 0.15, 'up', r))
        t = k + 0.6
    t += 2.6   # the brush's tray leaves and the cream comes in
    for i in range(1, 4):
        out.append(line(t, drag='RashCream', to='RashCream%dStart' % i, duration=0.5))
        t += 3.0
    t += 2.6   # the patches fade, the bandage comes in
    out.append(line(t, drag='Bandage', to='TaleBandage', duration=0.6))
    return out


def meat():
    return ['# The career cat eats from the meat plate.', line(0, drag='Meat', to='Mouth', duration=0.6)]




def main(root):
    generate(root,
             {'cat_view.json': screen('CatView', False), 'career_cat_view.json': screen('CareerCatView', True)},
             {'cat_rattrap': rattrap(), 'cat_leaves': leaves(), 'cat_thorns': thorns(), 'cat_rash': rash(),
              'cat_food': feeding_script('Stretch 4', 'Fish'), 'cat_meat': meat(), 'cat_card': card_script(10.6),
              'cat_panel_home': panel_home_script()})


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else REPO_ROOT)
