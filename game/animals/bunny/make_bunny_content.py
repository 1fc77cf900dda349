#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the bunny screen and its player scripts:

    content/templates/bunny_view.json
    tests/e2e/scripts/bunny_*.jsonl

The scripts press and drag at the positions the layout puts things, so both come
from the constants here and in the template kit and the clinic kit
(game/content_kit/template_kit.py, game/treatment/clinic_kit.py). The bunny's head is
the face of the animals' figure set (content/art/animals/bunny/), its ears included.
Run from the repository root:

    python3 -m game.animals.bunny.make_bunny_content [ROOT]
"""
import sys

from game.content_kit.template_kit import *  # noqa: F401,F403  (node builders, script helpers, writing)
from game.treatment.clinic_kit import *  # noqa: F401,F403  (the room, its furniture, the endings)

SCREEN = 'BunnyView'
FACE = 'animals/bunny/face_'   # + resting, alert, crying, happy

# ----------------------------------------------------------------------------------------------
# Layout (world positions at rest)

BUNNY_AT, BUNNY_FROM = (-60, -150), (-1650, -150)   # body centre on the table, and where the bunny comes from
BODY_SIZE = (640, 280)
# The head is the figure set's face: a 390 x 370 face frame with 160 units of ears above it.
HEAD = (-420, 120)                                 # head centre (the face itself is 80 lower)
HEAD_SIZE = (390, 530)
EYES = [(-80, -68), (80, -68)]                     # in the head: the bunny's right eye (on the left), its left eye
MOUTH_IN_HEAD = (0, -178)
EAR_GERM_FROM, EAR_GERM_TO = (-62, 170), (-58, 140)   # in the head: the germ pulses into the ear
# The injection and the mirror go to the same place on the back: the one hint hand
# shows both moves.
BACK_SPOT = (60, -40)
SYRINGE_NEEDLE = (-114, 0)                          # the needle's tip in the syringe
NEEDLE_TURNED = (-57, -98.7)                        # ... once the syringe has turned by 60 degrees
# Four pimples on the flank, far enough apart for the brush to touch one at a time,
# each rubbed with strokes from straight above.
PIMPLES = [(-180, -140), (-30, -110), (120, -150), (250, -110)]
PIMPLE_COLLIDER, BRUSH_COLLIDER = (80, 80), (70, 70)
RUB_FROM = 120                                      # a stroke starts this far above a pimple

DROPPER_AT, DROPPER_FROM = (740, 100), (1260, 100)  # the dropper's tip (its pivot); the bulb is above it
SYRINGE_AT, SYRINGE_FROM = (760, 150), (1300, 150)
MIRROR_AT, MIRROR_FROM = (760, 190), (1300, 190)
MIRROR_GLASS = (0, 40)                              # the glass's centre in the mirror
SWAB_AT, SWAB_FROM = (820, 170), (1360, 170)        # the swab bottle; the brush leans on it
BRUSH_ON_BOTTLE = (-170, 10)

PLUNGER_OUT, PLUNGER_IN = (126, 0), (76, 0)         # in the turned syringe

POPUP_PANEL_AT, POPUP_PANEL_SIZE = (-150, 40), (1000, 700)
# Where the insects wander, in the panel: nine spots on the fur, placed (by a search over
# the wander's route table) so that no two bugs ever cover each other once they are on
# their way: every bug can be tapped wherever it is.
INSECT_SPOTS = [(-235, -128), (390, -96), (-147, -192), (298, -11), (-373, -211),
                (31, -226), (390, 165), (-390, 9), (-390, 165)]
INSECTS = [('Insect1', 'bug'), ('Insect2', 'ant'), ('Insect3', 'beetle'), ('Insect4', 'mosquito'), ('Insect5', 'ladyBeetle')]
INSECTS_START = [7, 8, 1, 6, 3]                     # where each waits before its first move


def local(p):
    return sub(p, BUNNY_AT)


def in_head(p):
    return sub(p, HEAD)


def eye(k):
    return add(HEAD, EYES[k])


def mouth():
    return add(HEAD, MOUTH_IN_HEAD)


def brush_at():
    return add(SWAB_AT, BRUSH_ON_BOTTLE)


# ----------------------------------------------------------------------------------------------
# The bunny: body, head (rocks), the red eyes, the ear germ, the pimples and the spots

def bunny():
    head_kids = [
        obj('BunnyFace', (0, 0), HEAD_SIZE, [img(FACE + 'crying')]),
        obj('EarGerm', EAR_GERM_FROM, (100, 100), [img('germ')]),
        anchor('EarGermStart', EAR_GERM_FROM), anchor('EarGermEnd', EAR_GERM_TO),
        obj('RedRightEye', EYES[0], (110, 110), [img('bunnyRedEye')]),
        obj('RedLeftEye', EYES[1], (110, 110), [img('bunnyRedEye')]),
        closed_lids(HEAD_SIZE, EYES, 'bunnyEyelid', (100, 96)),
        spot('RightEye', 'RightEye', EYES[0], (130, 130), (110, 110)),
        spot('LeftEye', 'LeftEye', EYES[1], (130, 130), (110, 110), enabled=False),
        obj('RightEyeDrop', add(EYES[0], (0, 6)), (50, 60), [img('eyeDrop')], active=False),
        obj('LeftEyeDrop', add(EYES[1], (0, 6)), (50, 60), [img('eyeDrop')], active=False),
        spot('Mouth', 'mouth', MOUTH_IN_HEAD, (150, 110), (130, 100)),
        anchor('MouthPoint', add(MOUTH_IN_HEAD, (0, 5))),
    ]
    body = [obj('Body', (0, 0), BODY_SIZE, [img('bunnyBody')])]
    for k, p in enumerate(PIMPLES, 1):
        body.append(spot('Pimple%d' % k, 'Pimple', local(p), (100, 100), PIMPLE_COLLIDER, img('bunnyPimple'),
                         children=[obj('PimpleRing%d' % k, (0, 0), (150, 150), [img('pimpleRing')], active=False)]))
        body.append(obj('RashArrow%d' % k, add(local(p), (0, 100)), (70, 70), [img('arrowDown', enabled=False)]))
    body += [
        spot('InjectionSpot', 'InjectionHitPoint', local(BACK_SPOT), (140, 140), (120, 120)),
        spot('MirrorSpot', 'MirrorCheckPoint', local(BACK_SPOT), (200, 200), (170, 170)),
        obj('Head', local(HEAD), HEAD_SIZE, None, head_kids),
    ]
    return obj('Bunny', BUNNY_FROM, BODY_SIZE, None, body)


# ----------------------------------------------------------------------------------------------
# Tools

def turned_syringe():
    """The syringe once it has turned into the bunny: barrel, liquid and the plunger the
    player pushes (a drag on it)."""
    at = sub(add(BACK_SPOT, (0, 0)), NEEDLE_TURNED)
    plunger = obj('Plunger', PLUNGER_OUT, (130, 130),
                  [{'type': 'ApplicatorListener', 'enabled': True, 'onStayingCollider': [hook(SCREEN, 'OnDragSurringe')]}],
                  [obj('PlungerArt', (0, 0), (100, 60), [img('syringePlunger')])], tag='Plunger')
    return obj('UsedSyringe', at, (240, 120), None, [
        obj('SyringeBarrel', (0, 0), (240, 120), [img('syringeBarrel')]),
        obj('SyringeLiquid', (-10, 0), (80, 44), [img(color='#6EC6FF', shape='rect', fill=('horizontal', 0, 1))]),
        plunger,
        anchor('PlungerIn', PLUNGER_IN),
    ], rotation=60, active=False)


def germs_popup():
    insects = []
    for k, (name, sprite) in enumerate(INSECTS, 1):
        insects.append(obj(name, INSECT_SPOTS[INSECTS_START[k - 1]], (130, 130),
                           [img(sprite, ray=True), {'type': 'Button', 'onClick': [hook(SCREEN, 'germKillingDown', k)]}]))
    spots = [anchor('InsectSpot%d' % i, p) for i, p in enumerate(INSECT_SPOTS)]
    panel = obj('GermsPanel', POPUP_PANEL_AT, POPUP_PANEL_SIZE, [img('furPatch', ray=True)], [
        obj('GermsTitle', (0, 288), (900, 80), [text('Tap every bug!', 50, '#FFFFFF', True)]),
    ] + spots + insects)
    # The popup grows from 0.8 to full size as it opens: the bugs are sent to their spots
    # (world positions) from the first half second on, so from nothing they would all
    # crowd the middle until the next turn.
    return obj('GermsPopup', (0, 0), (1920, 1080), [img(color='#00000066', ray=True)], [panel], active=False, scale=0.8)


def tools():
    # Hint hands before the tools they point from, so a dragged tool passes over them.
    out = [hint_hand('EyeHand', (DROPPER_AT[0] - 60, DROPPER_AT[1] - 60), 'Down', 120, rotation=-30),
           hint_hand('InjectionHand', (SYRINGE_AT[0] - 60, SYRINGE_AT[1] - 120), 'Down', 120, rotation=-30)]
    out.append(tool('EyeDropper', 'EyeDropper', DROPPER_FROM, (120, 240), 'eyeDropper', (90, 90), SCREEN,
                    enter=[hook(SCREEN, 'OnCollisionWithEyes')], active=False))
    out.append(tool('Syringe', 'Injection', SYRINGE_FROM, (240, 120), 'syringeTool', (140, 90), SCREEN,
                    enter=[hook(SCREEN, 'onCollisionWithInjection')], active=False))
    out.append(turned_syringe())
    out.append(tool('Mirror', 'Mirror', MIRROR_FROM, (200, 260), 'handMirror', (150, 150), SCREEN,
                    enter=[hook(SCREEN, 'OnCollisionOfMirror')], active=False))
    out.append(obj('SwabBottle', SWAB_FROM, (150, 200), [img('swabBottle')], [
        anchor('BrushStart', BRUSH_ON_BOTTLE),
        tool('SwabBrush', 'Brush', BRUSH_ON_BOTTLE, (180, 180), 'swabBrush', BRUSH_COLLIDER, SCREEN,
             enter=[hook(SCREEN, 'onCollisionWithSwabBrush')], staying=[hook(SCREEN, 'SwabBrushBeginDrag')],
             exit_=[hook(SCREEN, 'SwabBrushEndDrag')]),
    ], active=False))
    return out


CARD_ROWS = [('eyeDropper', 'Eye drops in both eyes'), ('syringeTool', 'Injection given'),
             ('handMirror', 'Five bugs caught'), ('swabBrush', 'Four pimples cleaned'), ('carrot', 'A good meal')]
FOOD = [('Carrot', 'carrot'), ('Apple', 'apple'), ('Cabbage', 'flower'), ('Milk', 'milk')]


def anchors():
    a = [
        anchor('BottomTableEnd', TABLE_AT), anchor('BunnyEnd', BUNNY_AT),
        anchor('SideTableStart', SIDE_FROM), anchor('SideTableEnd', SIDE_AT),
        anchor('EyeDropperStart', DROPPER_FROM), anchor('EyeDropperEnd', DROPPER_AT),
        anchor('RightEyeTip', eye(0)),
        anchor('EyeHandEnd', add(eye(0), (30, 110))),
        anchor('InjectionStart', SYRINGE_FROM), anchor('InjectionEnd', SYRINGE_AT),
        anchor('InjectionHit', sub(BACK_SPOT, NEEDLE_TURNED)),
        anchor('InjectionHandEnd', add(BACK_SPOT, (30, 110))),
        anchor('MirrorEnd', MIRROR_AT), anchor('MirrorHit', sub(BACK_SPOT, MIRROR_GLASS)),
        anchor('SwabBottleStart', SWAB_FROM), anchor('SwabBottleEnd', SWAB_AT),
        anchor('ItemStart', PLATE_FROM), anchor('ItemEnd', PLATE_AT),
        anchor('EatingHandEnd', (mouth()[0] + 20, mouth()[1] - 110)),
    ] + shell_anchors('NewBunnyEnd')
    return obj('Anchors', (0, 0), (10, 10), None, a)


def screen_component():
    c = {'type': SCREEN,
         'bottomTable': 'BottomTable', 'bottomTableEndPoint': 'Anchors/BottomTableEnd',
         'bunny': 'Bunny', 'bunnyEndPoint': 'Anchors/BunnyEnd',
         'sideTable': 'SideTable', 'sideTableStartPoint': 'Anchors/SideTableStart', 'sideTableEndPoint': 'Anchors/SideTableEnd',
         'bunnyFace': 'Bunny/Head', 'expressions': 'Bunny/Head/BunnyFace',
         'faceImages': [FACE + 'resting', FACE + 'alert'], 'eyeClose': 'Bunny/Head/EyeClose',
         'earGerm': 'Bunny/Head/EarGerm', 'earGermStartPoint': 'Bunny/Head/EarGermStart',
         'earGermEndPoint': 'Bunny/Head/EarGermEnd',
         'eyeDropper': 'EyeDropper', 'eyeDropperStartPoint': 'Anchors/EyeDropperStart', 'eyeDropperEndPoint': 'Anchors/EyeDropperEnd',
         'rightEyePoint': 'Anchors/RightEyeTip', 'leftEyePoint': 'Bunny/Head/LeftEye',
         'rightEyeDrop': 'Bunny/Head/RightEyeDrop', 'leftEyeDrop': 'Bunny/Head/LeftEyeDrop',
         'redRightEyeImage': 'Bunny/Head/RedRightEye', 'redLeftEyeImage': 'Bunny/Head/RedLeftEye',
         'eyeHand': 'EyeHand', 'eyeHandEndPoint': 'Anchors/EyeHandEnd',
         'injection': 'Syringe', 'injectionStartPoint': 'Anchors/InjectionStart', 'injectionEndPoint': 'Anchors/InjectionEnd',
         'injectionHitPoint': 'Anchors/InjectionHit', 'injectionUsed': 'UsedSyringe',
         'injectionHandle': 'UsedSyringe/Plunger', 'injectionHandleEndPoint': 'UsedSyringe/PlungerIn',
         'surringeImage': 'UsedSyringe/SyringeLiquid',
         'injectionHand': 'InjectionHand', 'injectionHandEndPoint': 'Anchors/InjectionHandEnd',
         'mirror': 'Mirror', 'mirrorEndPoint': 'Anchors/MirrorEnd', 'mirrorHitPoint': 'Anchors/MirrorHit',
         'germsPopup': 'GermsPopup',
         'insects': ['GermsPopup/GermsPanel/' + name for name, _ in INSECTS],
         'insectPositions': ['GermsPopup/GermsPanel/InsectSpot%d' % i for i in range(len(INSECT_SPOTS))],
         'swabBottle': 'SwabBottle', 'swabBottleStartPoint': 'Anchors/SwabBottleStart', 'swabBottleEndPoint': 'Anchors/SwabBottleEnd',
         'brush': 'SwabBottle/SwabBrush', 'brushStartPoint': 'SwabBottle/BrushStart',
         'itemPlate': 'ItemPlate', 'itemStartPoint': 'Anchors/ItemStart', 'itemEndPoint': 'Anchors/ItemEnd',
         'eatingHand': 'EatingHand', 'eatingHandEndPoint': 'Anchors/EatingHandEnd', 'eatingEndPoint': 'Bunny/Head/MouthPoint',
         'levelComplete': 'LevelComplete', 'XPText': 'LevelComplete/Panel/XPBadge/XPText'}
    for k in range(1, 5):
        c['pimple%d' % k] = 'Bunny/Pimple%d' % k
        c['rashArrow%d' % k] = 'Bunny/RashArrow%d' % k
    c.update(shell_fields('newBunny', 'NewBunny', 'newBunnyEndPoint', 'NewBunnyEnd'))   # the card and the photo
    return c


def resize(nodes, name, size):
    """Gives the node `name` (anywhere under `nodes`) the size `size`."""
    for n in nodes:
        if n['name'] == name:
            n['size'] = list(size)
        resize(n.get('children', []), name, size)


def screen():
    kids = [room(), exam_table(), bunny(), cart()]
    kids += tools()
    kids.append(item_plate(SCREEN, 'BunnyItem', FOOD, touch_end=False))
    kids.append(eating_hand())
    kids.append(anchors())
    kids.append(germs_popup())
    kids.append(eating_items_layer())
    kids.append(level_complete(SCREEN))
    kids.append(treatment_card(SCREEN, 'Bunny', FACE + 'resting', CARD_ROWS))
    kids += photo(SCREEN, 'NewBunny', 'bunnyHappy')
    # The face with its ears is taller than wide: the card's photo and the healed bunny keep its shape.
    resize(kids, 'PatientPhoto', (110, 150))
    resize(kids, 'NewBunny', (360, 490))
    return obj(SCREEN, (0, 0), (1920, 1080), [{'type': 'Canvas'}, screen_component()], kids)


# ----------------------------------------------------------------------------------------------
# Player scripts for the end-to-end tests: one per stretch, times from the moment the
# stretch's tool is ready.

# The dropper is handed back 3.7 s after its first contact (0.5 s to the eye, 0.5 s turning,
# 0.4 s to the drop, 1.4 s fading, 0.4 s straightening, 0.5 s gliding back).
SECOND_DROP = 4.8


def eyes():
    return ['# Stretch 10: the dropper to the right eye, then, once it is back, to the left eye.',
            line(0, drag='EyeDropper', to='RightEye', duration=0.6),
            line(SECOND_DROP, drag='EyeDropper', to='LeftEye', duration=0.6)]


def injection():
    return ['# Stretch 11: the syringe to the back; once it has turned, its plunger pushed in.',
            line(0, drag='Syringe', to='InjectionSpot', duration=0.6),
            line(2.2, drag='Plunger', to='PlungerIn', duration=0.4)]


def mirror():
    return ['# Stretch 12a: the mirror to the back.', line(0, drag='Mirror', to='MirrorSpot', duration=0.6)]


TAP_EVERY = 0.6


def germs():
    return ['# Stretch 12b: each bug tapped where it is at that moment, from when the popup is open.'] + \
           [line(TAP_EVERY * k, click=name) for k, (name, _) in enumerate(INSECTS)]


def swab():
    """Six strokes from straight above onto each pimple, in one long drag."""
    out = ['# Stretch 13: the brush rubbed over each pimple six times, then on to the next.']
    t = 0.0
    start = brush_at()
    out.append(pointer(t, 'down', start))
    above = [add(p, (0, RUB_FROM)) for p in PIMPLES]
    out += glide(t, start, above[0], 8, 0.4)
    t += 0.4
    for k, p in enumerate(PIMPLES):
        for _ in range(6):
            out += glide(t, above[k], p, 4, 0.1)
            out += glide(t + 0.1, p, above[k], 4, 0.1)
            t += 0.2
        if k + 1 < len(PIMPLES):
            out += glide(t, above[k], above[k + 1], 6, 0.3)
            t += 0.3
    out.append(pointer(t + 0.1, 'up', above[-1]))
    return out


def main(root):
    # The card: popUpClose, 1.5 s to the black screen, 2 s to the bunny, 0.7 s to the camera.
    generate(root, {'bunny_view.json': screen()},
             {'bunny_eyes': eyes(), 'bunny_injection': injection(), 'bunny_mirror': mirror(), 'bunny_germs': germs(),
              'bunny_swab': swab(), 'bunny_food': feeding_script('Stretch 14', 'Carrot'), 'bunny_card': card_script(10.0),
              'bunny_panel_home': panel_home_script()})


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else REPO_ROOT)
