#!/usr/bin/env python3
"""Writes the two cat screens and their player scripts:

    content/templates/cat_view.json, content/templates/career_cat_view.json
    tests/e2e/scripts/cat_*.jsonl

Both screens share one room and one cat, and the scripts press and rub at the
positions the layout puts things, so all of it comes from the constants here.
Positions are design units (1920x1080, centre origin, y up). Run from anywhere:

    python3 game/animals/cat/make_cat_content.py
"""
import json, math, os, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..')

CAT_SHADE = '#F0922E'   # the fur's shade in content/art/STYLE.md


def obj(name, pos=None, size=None, comps=None, children=None, tag=None, active=None, rotation=None, scale=None, comment=None):
    o = {'name': name}
    if tag is not None: o['tag'] = tag
    if active is not None: o['active'] = active
    if pos is not None: o['position'] = [round(pos[0], 2), round(pos[1], 2)]
    if rotation is not None: o['rotation'] = rotation
    if scale is not None: o['scale'] = scale
    if size is not None: o['size'] = list(size)
    if comps: o['components'] = comps
    if children: o['children'] = children
    if comment: o['comment'] = comment
    return o


def img(sprite=None, color=None, shape=None, radius=None, ray=False, enabled=None, outline=None, fill=None, **kw):
    c = {'type': 'Image'}
    if sprite: c['sprite'] = sprite
    if color: c['color'] = color
    if shape: c['shape'] = shape
    if radius is not None: c['cornerRadius'] = radius
    c['raycastTarget'] = ray
    if enabled is not None: c['enabled'] = enabled
    if outline: c['outlineColor'], c['outlineWidth'] = outline
    if fill: c['fillMethod'], c['fillOrigin'], c['fillAmount'] = fill
    c.update(kw)
    return c


def text(t, size=48, color='#1A1A26', bold=False, align=None):
    c = {'type': 'Text', 'text': t, 'fontSize': size, 'color': color, 'bold': bold}
    if align: c['align'] = align
    return c


def box(size=None, enabled=None):
    c = {'type': 'BoxCollider2D'}
    if size: c['size'] = list(size)
    if enabled is not None: c['enabled'] = enabled
    return c


def hook(screen, method, arg=None, target=''):
    h = {'target': target, 'component': screen, 'method': method}
    if arg is not None: h['arg'] = arg
    return h


def tool(name, tag, pos, size, sprite, collider, screen, enter=None, staying=None, exit_=None, touch_end=None,
         enabled=False, active=True, rotation=None, children=None, extra=None, image_extra=None):
    """A draggable tool: image, box collider, dynamic body without gravity, applicator."""
    app = {'type': 'ApplicatorListener', 'enabled': enabled}
    if enter: app['onEnterCollider'] = enter
    if staying: app['onStayingCollider'] = staying
    if exit_: app['onExitCollider'] = exit_
    if touch_end: app['onTouchEnd'] = touch_end
    comps = [img(sprite, ray=True, **(image_extra or {})), box(collider),
             {'type': 'Rigidbody2D', 'bodyType': 'dynamic', 'gravityScale': 0}, app]
    if extra: comps += extra
    return obj(name, pos, size, comps, children, tag=tag, active=active, rotation=rotation)


def spot(name, tag, pos, size, collider=None, image=None, enabled=True, children=None, rotation=None):
    comps = []
    if image: comps.append(image)
    comps.append(box(collider, None if enabled else False))
    return obj(name, pos, size, comps, children, tag=tag, rotation=rotation)


def anchor(name, pos):
    return obj(name, pos)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


BUTTON_ART = {'#42A5F5': 'buttonBlue', '#66BB6A': 'buttonGreen', '#FFA726': 'buttonOrange'}   # drawn buttons by colour


def button(name, pos, size, color, label, screen, method, icon=None, label_size=52, active=True, outline=None, stacked=False,
           rewarded=None):
    children = []
    if icon and stacked:   # icon over the label
        children.append(obj(name + 'Icon', (0, size[1] * 0.17), (size[1] * 0.5, size[1] * 0.5), [img(icon)]))
        children.append(obj(name + 'Label', (0, -size[1] * 0.3), (size[0] - 20, size[1] * 0.32), [text(label, label_size, '#FFFFFF', True)]))
    elif icon:             # icon left of the label
        icon_size = size[1] * 0.62
        children.append(obj(name + 'Icon', (-size[0] / 2 + icon_size / 2 + 22, 0), (icon_size, icon_size), [img(icon)]))
        children.append(obj(name + 'Label', (icon_size / 2 + 11, 0), (size[0] - icon_size - 44, size[1]), [text(label, label_size, '#FFFFFF', True)]))
    else:
        children.append(obj(name + 'Label', (0, 0), size, [text(label, label_size, '#FFFFFF', True)]))
    art = BUTTON_ART.get(color)
    if art == 'buttonGreen' and size[0] / size[1] > 2: art = 'buttonGreenWide'
    comps = [img(art, ray=True)] if art else [img(color=color, shape='roundRect', radius=min(size) / 2.6, ray=True, outline=outline)]
    if rewarded:   # the reward comes after a rewarded video: `rewarded` is this button's path
        comps += [{'type': 'Button', 'onClick': [hook('RewardVideoAdCaller_CB', 'CallRewardedVideo', target=rewarded)]},
                  {'type': 'RewardVideoAdCaller_CB', 'OnWatchVideoSuccess': [hook(screen, method)]}]
    else:
        comps.append({'type': 'Button', 'onClick': [hook(screen, method)]})
    return obj(name, pos, size, comps, children, active=active)


# ----------------------------------------------------------------------------------------------
# Layout (world positions at rest)

CAT_AT = (-80, -120)          # body centre once the cat has come in
CAT_FROM = (-1650, -120)
TABLE_AT, TABLE_FROM = (-80, -350), (-80, -820)
SIDE_AT, SIDE_FROM = (760, -100), (1320, -100)
TOOL_REST = (760, 175)        # where each tool waits on the side table
TOOL_FROM = (1260, 175)
REMOVER_FROM = (2200, 150)   # far enough right that the arrows riding with it leave too
FACE = (-590, 45)             # head centre
MOUTH = add(FACE, (0, -105))
RAT = (440, -212)
TRAY_END = (440, -218)
TRASH_AT, TRASH_FROM = (-830, -400), (-1230, -400)
TAIL_BASE = (300, -55)
TAIL_ANGLE = 62
PLATE_AT, PLATE_FROM = (720, 70), (1380, 70)
MOUSE_HOLE = (700, -450)      # in the floor before the cart, clear of the banner
PHOTO_AT = (0, 0)             # the healed cat's photo; its caption stays above the banner
# A banner ad may cover the bottom centre of the screen (x -480..480, y below -390):
# nothing to touch or read goes there; the screen tests check it.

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


def room(career):
    kids = [
        obj('Wall', (0, 0), (1920, 1080), [img('clinicRoom')]),   # wall, wainscot, skirting and floor
        obj('Window', (-560, 300), (300, 280), [img('window')]),
        obj('Sign', (60, 455), (560, 110), [img('clinicSign')], [
            obj('SignPawLeft', (-225, 0), (80, 80), [img('paws')]),
            obj('SignText', (20, 0), (380, 100), [text('Paw Clinic', 60, '#00796B', True)]),
        ]),
        obj('Stethoscope', (760, 420), (150, 150), [img('stethoscope')], rotation=-10),
        obj('Poster', (-190, 250), (200, 240), [img('clinicPoster')], [
            obj('PosterHeart', (0, 30), (120, 120), [img('heart')]),
            obj('PosterPaws', (0, -70), (80, 80), [img('paws')]),
        ]),
    ]
    return obj('Room', (0, 0), (1920, 1080), None, kids)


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
        obj('EyeClose', (0, 0), (390, 370), None, [
            obj('LidLeft', (-80, 12), (100, 96), [img('catEyelid')]),
            obj('LidRight', (80, 12), (100, 96), [img('catEyelid')]),
        ], active=False),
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
    kids = []   # the cart (top shelf at y 168, lower shelf at -92, wheels) is one picture
    tray_kids = [obj('TrayThorn%d' % i, (-84 + 42 * (i - 1), 6), (54, 60), [img('thorn')], active=False) for i in range(1, 6)]
    kids.append(spot('Tray', 'tray', (0, -42), (250, 96), None,
                     img('kidneyTray'), children=tray_kids))
    kids.append(anchor('TrayStart', (0, -42)))
    return obj('SideTable', SIDE_FROM, (360, 420), [img('instrumentCart')], kids)


def tools(screen):
    # Hint hands first, so that a tool dragged past one is drawn over it.
    out = [obj('TrapArrow', (560, -40), (120, 120), [img('handDown')], active=False, rotation=-40),
           obj('LeafHand', (-200, -100), (110, 110), [img('handUp')], active=False),
           obj('BandageHand', (TOOL_REST[0] - 20, TOOL_REST[1] - 150), (110, 110), [img('handUp')], active=False)]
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


def food_item(slot, item, sprite, item_id, screen, pos):
    path = 'ItemPlate/%s/%s' % (slot, item)
    kids = [tool(item, 'eatingItems', (0, 0), (170, 170), sprite, (100, 100), screen,
                 enter=[hook(screen, 'OnCollisionWithEatingItems', path)], touch_end=[hook(screen, 'OnEndTouchWithEatingItems')],
                 extra=[{'type': 'ItemController', 'name': 'CatItem', 'id': item_id, 'LockImage': 'ItemPlate/%s/Lock%d' % (slot, item_id)}])]
    # The padlock is also the unlock button: a rewarded video opens the item.
    lock = 'ItemPlate/%s/Lock%d' % (slot, item_id)
    kids.append(obj('Lock%d' % item_id, (50, -50), (124, 124),
                    [img(color='#FFFFFFE6', shape='circle', ray=True, outline=('#FFA726', 6)),
                     {'type': 'Button', 'onClick': [hook('RewardVideoAdCaller_CB', 'CallRewardedVideo', target=lock)]},
                     {'type': 'RewardVideoAdCaller_CB',
                      'OnWatchVideoSuccess': [hook('ItemController', 'BuyItems', path, target=path)]}],
                    [obj('LockIcon%d' % item_id, (-8, 8), (70, 70), [img('lock')]),
                     obj('LockVideo%d' % item_id, (28, -28), (48, 48), [img('video')])]))
    return obj(slot, pos, (200, 200), None, kids)


def item_plate(screen):
    kids = [obj('PlateRim', (0, 0), (430, 430), [img(color='#FFFFFF', shape='roundRect', radius=70, outline=('#90CAF9', 10))])]
    items = [('Fish', 'fish'), ('Milk', 'milk'), ('Chicken', 'meat'), ('Cheese', 'cheese')]
    offs = [(-102, 102), (102, 102), (-102, -102), (102, -102)]
    for i, ((name, sprite), o) in enumerate(zip(items, offs), 1):
        kids.append(food_item('Slot%d' % i, name, sprite, i, screen, o))
    return obj('ItemPlate', PLATE_FROM, (430, 430), None, kids)


def food_plate(name, food, sprite, tag, method, screen):
    return obj(name, PLATE_FROM, (360, 340), [img('plate')], [
        tool(food, tag, (0, 20), (200, 200), sprite, (110, 110), screen, enter=[hook(screen, method)],
             image_extra={'fillMethod': 'radial', 'fillOrigin': 0}),
    ], active=False)


def level_complete(screen):
    panel = [
        obj('Ribbon', (0, 300), (660, 130), [img('ribbon')], [
            obj('RibbonText', (0, 0), (640, 120), [text('Well done!', 64, '#FFFFFF', True)])]),
        obj('StarLeft', (-170, 150), (140, 140), [img('star')], rotation=12),
        obj('StarMiddle', (0, 180), (180, 180), [img('star')]),
        obj('StarRight', (170, 150), (140, 140), [img('star')], rotation=-12),
        obj('XPBadge', (0, 10), (480, 120), [img('xpBadge')], [
            obj('Coins', (-170, 0), (96, 96), [img('coins')]),
            obj('XPText', (40, 0), (360, 110), [text('XP 500+', 64, '#2E7D32', True)]),
        ]),
        button('HomeButton', (-270, -200), (240, 170), '#42A5F5', 'Home', screen, 'homeBtn', icon='home', label_size=42, stacked=True),
        button('PanelNextButton', (0, -200), (240, 170), '#66BB6A', 'Next', screen, 'nextBtn', icon='next', label_size=42, stacked=True),
        button('TripleButton', (270, -200), (240, 170), '#FFA726', 'Coins x3', screen, 'TripleReward', icon='video', label_size=38, stacked=True,
               rewarded='LevelComplete/Panel/TripleButton'),
    ]
    return obj('LevelComplete', (0, 0), (1920, 1080), [img(color='#00000099', ray=True)], [
        obj('Panel', (0, 0), (900, 700), [img('levelPanel', ray=True)], panel),
    ], active=False)


CARD_ROWS = [('rat', 'Rat caught'), ('leafBrown', 'Leaves cleaned out'), ('thorn', 'Thorns pulled'),
             ('lotion', 'Rash and tail cared for'), ('fish', 'A good meal')]


def card(screen, career):
    rows = CARD_ROWS[:4] + [('meat', 'A good meal')] if career else CARD_ROWS
    kids = [
        obj('CardHeader', (0, 318), (940, 110), [img('cardHeader')], [
            obj('CardTitle', (0, 0), (900, 100), [text('Treatment card', 58, '#FFFFFF', True)])]),
        obj('PatientPhoto', (-350, 170), (150, 150), [img('catHead')]),
        obj('PatientName', (-20, 195), (460, 64), [text('Patient: Cat', 46, '#263238', True, 'left')]),
        obj('DoctorName', (-20, 135), (460, 56), [text('Doctor: You', 40, '#455A64', False, 'left')]),
    ]
    for i, (sprite, line) in enumerate(rows):
        y = 40 - i * 70
        kids.append(obj('RowIcon%d' % (i + 1), (-400, y), (64, 64), [img(sprite)]))
        kids.append(obj('RowText%d' % (i + 1), (-110, y), (500, 60), [text(line, 38, '#37474F', False, 'left')]))
    kids.append(button('NextButton', (0, -320), (320, 120), '#66BB6A', 'Next', screen, 'onClickNextButton', active=False))
    kids.append(obj('Stamp', (0, 0), (400, 150), [img('stamp')],
                    [obj('StampText', (0, 0), (390, 140), [text('HEALED', 86, '#E53935', True)])], rotation=-14, scale=0))
    return obj('LastPopup', (0, 0), (1920, 1080), [img(color='#000000AA', ray=True)], [
        obj('Card', (0, 0), (1000, 780), [img('treatmentCard', ray=True)], kids, scale=0),
    ], active=False)


def photo(screen):
    out = []
    out.append(obj('NewBg', (0, 0), (1920, 1080), [img('meadow', ray=True)], [   # sky, sun, rainbow, hills, flowers
        obj('NewTitle', (0, 430), (1200, 110), [text('Healthy and happy!', 72, '#1565C0', True)]),
    ], active=False))
    out.append(obj('NewCat', (-1300, PHOTO_AT[1]), (440, 440), [img('catHappy')], active=False))
    bars = [obj('FrameTop', (0, 320), (660, 44), [img(color='#FFFFFF', shape='roundRect', radius=18, outline=('#FFB300', 6))]),
            obj('FrameBottom', (0, -320), (660, 110), [img(color='#FFFFFF', shape='roundRect', radius=24, outline=('#FFB300', 6))], [
                obj('FrameCaption', (0, 0), (620, 90), [text('Best patient!', 48, '#E65100', True)])]),
            obj('FrameLeft', (-310, 0), (44, 640), [img(color='#FFFFFF', shape='roundRect', radius=18, outline=('#FFB300', 6))]),
            obj('FrameRight', (310, 0), (44, 640), [img(color='#FFFFFF', shape='roundRect', radius=18, outline=('#FFB300', 6))])]
    out.append(obj('Frame', PHOTO_AT, (660, 660), None, bars, active=False, scale=0))
    out.append(obj('CameraButton', (730, -360), (220, 220),
                   [img(color='#FFFFFF', shape='circle', ray=True, outline=('#42A5F5', 10)),
                    {'type': 'Button', 'onClick': [hook(screen, 'OnClickCameraButton')]}],
                   [obj('CameraIcon', (0, 0), (140, 140), [img('camera')])], active=False))
    out.append(button('LastNextButton', (730, -380), (320, 140), '#66BB6A', 'Next', screen, 'OnClickLastNext', icon='next',
                      label_size=52, active=False))
    def burst(name, x, direction):
        return obj(name, (x, -560), (10, 10), [{
            'type': 'ParticleSystem', 'sprite': 'star', 'count': 7, 'loop': True, 'speed': 900, 'speedJitter': 0.15,
            'spread': 10, 'direction': direction, 'gravity': -700, 'particleLifetime': 2.6, 'size': 64, 'endSize': 26,
            'startColor': '#FFFFFF', 'endColor': '#FFFFFF80', 'sortingOrder': 5}])
    # Stars shoot up beside the photo, below the title and clear of the button.
    out.append(obj('LevelEndParticles', (0, 0), (10, 10), None,
                   [burst('StarsLeft', -460, 90), burst('StarsRight', 460, 90)], active=False))
    out.append(obj('BlackScreen', (0, 0), (1920, 1080), [img(color='#000000', ray=True)], active=False))
    return out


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
        anchor('BandageHandEnd', (tail_point(175)[0] + 10, tail_point(175)[1] - 115)),
        anchor('TaleBandageOut', (1150, 700)),
        anchor('PlateStart', PLATE_FROM), anchor('PlateEnd', PLATE_AT),
        anchor('StampEnd', (250, -70)), anchor('NewCatEnd', PHOTO_AT),
    ]
    if not career:
        a += [anchor('SideTableStart', SIDE_FROM), anchor('ItemStart', PLATE_FROM), anchor('ItemEnd', PLATE_AT),
              anchor('EatingHandEnd', (MOUTH[0] + 20, MOUTH[1] - 110))]
    return obj('Anchors', (0, 0), (10, 10), None, a)


def screen_component(screen, career):
    c = {'type': screen,
         'bottomTable': 'BottomTable', 'bottomTableEndPoint': 'Anchors/BottomTableEnd',
         'sideTable': 'SideTable', 'sideTableEndPoint': 'Anchors/SideTableEnd',
         'cat': 'Cat', 'catEndPoint': 'Anchors/CatEnd',
         'Face': 'Cat/Face', 'tale': 'Cat/Tail', 'catFace': 'Cat/Face/CatFace',
         'faceExpressions': ['catHead', 'catFaceAlert'], 'catEyeClose': 'Cat/Face/EyeClose', 'mouth': 'Cat/Face/Mouth',
         'ratTrap': 'RatTrap', 'ratTrapStartPoint': 'Anchors/RatTrapStart', 'ratTrapEndPoint': 'Anchors/RatTrapEnd',
         'ratTrapPointingPoint': 'Anchors/RatTrapPoint', 'rat': 'Mouse/Rat' if not career else 'Rat', 'trapedRat': 'ratTrapCaught', 'trapArrow': 'TrapArrow',
         'trash': 'Trash', 'trashStartPoint': 'Anchors/TrashStart', 'trashEndPoint': 'Anchors/TrashEnd',
         'leafUpperEndPoint': 'Anchors/LeafUpper', 'leafLowerPoint': 'Anchors/LeafLower',
         'leafHand': 'LeafHand', 'leafHandEndPoint': 'Anchors/LeafHandEnd',
         'TweekerTool': 'Tweezers', 'tweekerStartPoint': 'Anchors/TweezersStart', 'tweekerEndPoint': 'Anchors/TweezersEnd',
         'TweekerSprite': ['tweezers', 'tweezersHolding'],
         'WoodWounds': ['Cat/Thorn%d' % i for i in range(1, 6)],
         'Tray': 'SideTable/Tray', 'TrayStartPosition': 'SideTable/TrayStart', 'TrayEndPosition': 'Anchors/TrayEnd',
         'TrayWoods': ['SideTable/Tray/TrayThorn%d' % i for i in range(1, 6)], 'tweekerHand': 'Tweezers/TweezersHand',
         'rashRemover': 'RashRemover', 'rashRemoverStartPoint': 'Anchors/RashRemoverStart',
         'rashRemoverEndPoint': 'Anchors/RashRemoverEnd', 'rashBrush': 'RashRemover/RashBrush',
         'rashBrushEndPoint': 'RashRemover/RashBrushEnd',
         'rashCream': 'RashCream', 'rashCreamStartPoint': 'Anchors/RashCreamStart', 'rashCreamEndPoint': 'Anchors/RashCreamEnd',
         'bandage': 'Bandage', 'bandageStartPoint': 'Anchors/BandageStart', 'bandageEndPoint': 'Anchors/BandageEnd',
         'taleBandage': 'Cat/Tail/TaleBandage', 'taleBandageOutPoint': 'Anchors/TaleBandageOut', 'swelled': 'Cat/Tail/Swelled',
         'bandageHand': 'BandageHand', 'bandageHandEndPoint': 'Anchors/BandageHandEnd',
         'meatPlate': 'MeatPlate', 'meat': 'MeatPlate/Meat', 'plateStartPoint': 'Anchors/PlateStart',
         'plateEndPoint': 'Anchors/PlateEnd', 'meatEatingPoint': 'Cat/Face/MeatEatingPoint',
         'meatEatingPoint1': 'Cat/Face/MeatEatingPoint1', 'meatEatingPoint2': 'Cat/Face/MeatEatingPoint2',
         'meatEatingPoint3': 'Cat/Face/MeatEatingPoint3',
         # the treatment card
         'lastpopup': 'LastPopup', 'treamentText': 'LastPopup/Card/Stamp', 'treatmentTextEndPoint': 'Anchors/StampEnd',
         'nextButton': 'LastPopup/Card/NextButton', 'popupImage': 'LastPopup', 'originalPopup': 'LastPopup/Card',
         'blackScreen': 'BlackScreen', 'newBg': 'NewBg', 'newCat': 'NewCat', 'newCatEndPoint': 'Anchors/NewCatEnd',
         'cameraButton': 'CameraButton', 'frame': 'Frame', 'levelEndParticles': 'LevelEndParticles',
         'lastNextButton': 'LastNextButton'}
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
        c.update({'sideTableStartPoint': 'Anchors/SideTableStart', 'catMouthEndPoint': 'Cat/Face/MouthEnd', 'mouse': 'Mouse',
                  'itemPlate': 'ItemPlate', 'itemStartPoint': 'Anchors/ItemStart', 'itemEndPoint': 'Anchors/ItemEnd',
                  'eatingHand': 'EatingHand', 'eatingHandEndPoint': 'Anchors/EatingHandEnd', 'eatingItemsParent': 'EatingItems',
                  'eatingPlate': 'EatingPlate', 'eatingItem': 'EatingPlate/Pizza',
                  'levelComplete': 'LevelComplete', 'XPText': 'LevelComplete/Panel/XPBadge/XPText'})
    return c


def screen(name, career):
    kids = [room(career)]
    pests = [obj('MouseHole', MOUSE_HOLE, (170, 80), [img('hole')]),
             obj('MousePeek', add(MOUSE_HOLE, (45, 30)), (100, 100), [img('mouse')])]
    kids.append(obj('BottomTable', TABLE_FROM, (1300, 130), [img('examTable')], [
        obj('TableSheet', (0, 48), (1250, 34), [img('tableSheet')]),
        obj('TableLegLeft', (-540, -140), (46, 170), [img('tableLeg')]),
        obj('TableLegRight', (540, -140), (46, 170), [img('tableLeg')]),
    ]))
    rat = spot('Rat', 'rat', RAT, (180, 160), (150, 120), img('rat'))
    if career:
        kids += pests + [rat]
    else:   # the pests go together from career level 1 on
        kids.append(obj('Mouse', (0, 0), (10, 10), None, pests + [rat]))
    kids.append(obj('Trash', TRASH_FROM, (210, 210), [img('trashCanBack'), box((170, 190), False)],
                    [obj('TrashFront', (0, 0), (210, 210), [img('trashCanFront')])], tag='trash', active=False))
    kids.append(cat(name, career))
    kids.append(side_table())
    kids += tools(name)
    if not career:
        kids.append(item_plate(name))
        kids.append(obj('EatingHand', (PLATE_AT[0] - 102, PLATE_AT[1] - 10), (110, 110), [img('handUp')], active=False))
        kids.append(food_plate('MeatPlate', 'Meat', 'meat', 'meat', 'OnCollisionWithMeat', name))
        kids.append(food_plate('EatingPlate', 'Pizza', 'pizza', 'pizza', 'OnCollisionWithPizza', name))
    else:
        kids.append(food_plate('MeatPlate', 'Meat', 'meat', 'meat', 'OnCollisionWithMeat', name))
    kids.append(anchors(career))
    kids.append(obj('EatingItems', (0, 0), (10, 10), comment='dragged eating items ride here, over everything but the panels'))
    if not career:
        kids.append(level_complete(name))
    kids.append(card(name, career))
    kids += photo(name)
    return obj(name, (0, 0), (1920, 1080), [{'type': 'Canvas'}, screen_component(name, career)], kids)


def write(path, tree):
    with open(path, 'w') as f:
        json.dump(tree, f, indent=1)
        f.write('\n')


write(os.path.join(ROOT, 'content/templates/cat_view.json'), screen('CatView', False))
write(os.path.join(ROOT, 'content/templates/career_cat_view.json'), screen('CareerCatView', True))


# ----------------------------------------------------------------------------------------------
# Player scripts for the end-to-end tests: one per stretch, times from the moment the
# stretch's tool is ready. Objects are named; the two-leg moves of the tweezers and the
# rubbing of the brush are pointer moves at the same positions as the layout above.

def line(at, **kw):
    d = {'at': round(at, 3)}
    d.update(kw)
    return json.dumps(d)


def pointer(at, phase, p):
    return line(at, pointer=phase, x=round(p[0], 1), y=round(p[1], 1))


def glide(t, a, b, steps, seconds):
    out = []
    for k in range(1, steps + 1):
        f = k / steps
        out.append(pointer(t + seconds * f, 'move', (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)))
    return out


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


def food():
    return ['# Stretch 4: the open eating item to the mouth.', line(0, drag='Fish', to='Mouth', duration=0.6)]


def meat():
    return ['# The career cat eats from the meat plate.', line(0, drag='Meat', to='Mouth', duration=0.6)]


def card():
    return ['# The treatment card, from the moment the treatment completes.',
            line(5.0, click='NextButton'), line(10.6, click='CameraButton'), line(12.2, click='LastNextButton')]


def panel_home():
    return ['# Leave by the level-complete panel\'s home button.', line(0, click='HomeButton')]


scripts = os.path.join(ROOT, 'tests/e2e/scripts')
os.makedirs(scripts, exist_ok=True)
for name, lines in [('cat_rattrap', rattrap()), ('cat_leaves', leaves()), ('cat_thorns', thorns()), ('cat_rash', rash()),
                    ('cat_food', food()), ('cat_meat', meat()), ('cat_card', card()), ('cat_panel_home', panel_home())]:
    with open(os.path.join(scripts, name + '.jsonl'), 'w') as f:
        f.write('\n'.join(lines) + '\n')
