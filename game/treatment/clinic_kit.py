# SPDX-License-Identifier: MIT
"""What every treatment room's content generator shares on top of the template kit
(game/content_kit/template_kit.py): the clinic room and its furniture, the
eating-item plate, the trash can, the hint hands, the level-complete panel, the
treatment card and the photo, and the layout constants of the furniture.

An animal's generator (game/animals/<animal>/make_<animal>_content.py) imports both
kits, adds its own animal, tools and chain wiring, and calls `generate`.
Positions are design units (1920x1080, centre origin, y up).
"""
from game.content_kit.template_kit import obj, img, text, box, hook, tool, spot, anchor, button, line

# ----------------------------------------------------------------------------------------------
# Layout every room shares (world positions at rest)

TABLE_AT, TABLE_FROM = (-80, -350), (-80, -820)   # the exam table, and where it slides in from
SIDE_AT, SIDE_FROM = (760, -100), (1320, -100)    # the instrument cart
TOOL_REST = (760, 175)        # where each tool waits on the cart
TOOL_FROM = (1260, 175)       # where tools come from, off screen to the right
PLATE_AT, PLATE_FROM = (720, 70), (1380, 70)      # a food plate on the cart
PHOTO_AT = (0, 0)             # the healed animal's photo; its caption stays above the banner
STAMP_END = (250, -70)
# A banner ad may cover the bottom centre of the screen (x -480..480, y below -390):
# nothing to touch or read goes there; the screen tests check it.


# ----------------------------------------------------------------------------------------------
# Hint hands

HAND_TIP = (-14, 46)   # the fingertip of an upward-pointing 110-unit hand, from its centre


def pointing_at(p, size=110):
    """Where an upward-pointing hint hand goes so that its fingertip is on `p`."""
    k = size / 110
    return (p[0] - HAND_TIP[0] * k, p[1] - HAND_TIP[1] * k)


def hint_hand(name, pos, direction='Up', size=110, rotation=None):
    """A pointing hand that shows the next move; hidden until a step shows it."""
    return obj(name, pos, (size, size), [img('hand' + direction)], active=False, rotation=rotation)


# ----------------------------------------------------------------------------------------------
# The clinic room and its furniture

def room():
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


def exam_table():
    """The table the animal lies on; it slides up from below (anchor BottomTableEnd)."""
    return obj('BottomTable', TABLE_FROM, (1300, 130), [img('examTable')], [
        obj('TableSheet', (0, 48), (1250, 34), [img('tableSheet')]),
        obj('TableLegLeft', (-540, -140), (46, 170), [img('tableLeg')]),
        obj('TableLegRight', (540, -140), (46, 170), [img('tableLeg')]),
    ])


def cart(children=()):
    """The instrument cart (top shelf at y 168, lower shelf at -92, wheels: one picture);
    it slides in from the right (anchor SideTableEnd)."""
    return obj('SideTable', SIDE_FROM, (360, 420), [img('instrumentCart')], list(children))


# ----------------------------------------------------------------------------------------------
# The trash can: things dropped in go behind its front

def trash_can(at, collider=(170, 190)):
    """Hidden until a step shows it; its collider is switched on when it may be used."""
    return obj('Trash', at, (210, 210), [img('trashCanBack'), box(collider, False)],
               [obj('TrashFront', (0, 0), (210, 210), [img('trashCanFront')])], tag='trash', active=False)


def closed_lids(face_size, eyes, lid_sprite, lid_size=(100, 96)):
    """EyeClose: closed eyelids over both eyes (the resting face), hidden at the start."""
    return obj('EyeClose', (0, 0), face_size, None, [obj('LidLeft', eyes[0], lid_size, [img(lid_sprite)]),
                                                     obj('LidRight', eyes[1], lid_size, [img(lid_sprite)])], active=False)


# ----------------------------------------------------------------------------------------------
# Food

def food_item(slot, item, sprite, item_id, screen, pos, family, plate='ItemPlate', touch_end=True):
    """One lockable eating item on the plate, with its padlock (also its unlock button).
    `touch_end`: the screen has a handler for the end of an item's drag."""
    path = '%s/%s/%s' % (plate, slot, item)
    lock = '%s/%s/Lock%d' % (plate, slot, item_id)
    kids = [tool(item, 'eatingItems', (0, 0), (170, 170), sprite, (100, 100), screen,
                 enter=[hook(screen, 'OnCollisionWithEatingItems', path)],
                 touch_end=[hook(screen, 'OnEndTouchWithEatingItems')] if touch_end else None,
                 extra=[{'type': 'ItemController', 'name': family, 'id': item_id, 'LockImage': lock}])]
    # A rewarded video opens the item.
    kids.append(obj('Lock%d' % item_id, (50, -50), (124, 124),
                    [img(color='#FFFFFFE6', shape='circle', ray=True, outline=('#FFA726', 6)),
                     {'type': 'Button', 'onClick': [hook('RewardVideoAdCaller_CB', 'CallRewardedVideo', target=lock)]},
                     {'type': 'RewardVideoAdCaller_CB',
                      'OnWatchVideoSuccess': [hook('ItemController', 'BuyItems', path, target=path)]}],
                    [obj('LockIcon%d' % item_id, (-8, 8), (70, 70), [img('lock')]),
                     obj('LockVideo%d' % item_id, (28, -28), (48, 48), [img('video')])]))
    return obj(slot, pos, (200, 200), None, kids)


def item_plate(screen, family, items, touch_end=True):
    """The plate of four eating items, `items` as (object name, sprite); the first is open."""
    kids = [obj('PlateRim', (0, 0), (430, 430), [img(color='#FFFFFF', shape='roundRect', radius=70, outline=('#90CAF9', 10))])]
    offs = [(-102, 102), (102, 102), (-102, -102), (102, -102)]
    for i, ((name, sprite), o) in enumerate(zip(items, offs), 1):
        kids.append(food_item('Slot%d' % i, name, sprite, i, screen, o, family, touch_end=touch_end))
    return obj('ItemPlate', PLATE_FROM, (430, 430), None, kids)


def eating_hand(name='EatingHand'):
    """The hint hand on the plate's first item; it shows the way to the mouth (its end
    anchor is `pointing_at` the mouth)."""
    return obj(name, pointing_at((PLATE_AT[0] - 102, PLATE_AT[1] + 102)), (110, 110), [img('handUp')], active=False)


def eating_items_layer():
    """The object a dragged eating item rides on: over everything but the panels."""
    return obj('EatingItems', (0, 0), (10, 10), comment='dragged eating items ride here, over everything but the panels')


def food_plate(name, food, sprite, tag, method, screen):
    """A plate with one food tool that is eaten in bites (its fill empties)."""
    return obj(name, PLATE_FROM, (360, 340), [img('plate')], [
        tool(food, tag, (0, 20), (200, 200), sprite, (110, 110), screen, enter=[hook(screen, method)],
             image_extra={'fillMethod': 'radial', 'fillOrigin': 0}),
    ], active=False)


# ----------------------------------------------------------------------------------------------
# The endings: level-complete panel, treatment card, photo

def level_complete(screen):
    panel = [
        obj('Ribbon', (0, 300), (660, 130), [img('ribbon')], [
            obj('RibbonText', (0, 0), (640, 120), [text('Well done!', 64, '#FFFFFF', True)])]),
        obj('StarLeft', (-170, 150), (140, 140), [img('star')], rotation=12),
        obj('StarMiddle', (0, 180), (180, 180), [img('star')]),
        obj('StarRight', (170, 150), (140, 140), [img('star')], rotation=-12),
        # The text size leaves room for the longest award line, "XP 10000+", beside the coins.
        obj('XPBadge', (0, 10), (480, 120), [img('xpBadge')], [
            obj('Coins', (-170, 0), (96, 96), [img('coins')]),
            obj('XPText', (40, 0), (360, 110), [text('XP 500+', 50, '#2E7D32', True)]),
        ]),
        button('HomeButton', (-270, -200), (240, 170), '#42A5F5', 'Home', screen, 'homeBtn', icon='home', label_size=42, stacked=True),
        button('PanelNextButton', (0, -200), (240, 170), '#66BB6A', 'Next', screen, 'nextBtn', icon='next', label_size=42, stacked=True),
        button('TripleButton', (270, -200), (240, 170), '#FFA726', 'Coins x3', screen, 'TripleReward', icon='video', label_size=38, stacked=True,
               rewarded='LevelComplete/Panel/TripleButton'),
    ]
    return obj('LevelComplete', (0, 0), (1920, 1080), [img(color='#00000099', ray=True)], [
        obj('Panel', (0, 0), (900, 700), [img('levelPanel', ray=True)], panel),
    ], active=False)


def treatment_card(screen, patient, face_sprite, rows):
    """The card with the patient, one row per stretch (sprite, line), the stamp and Next."""
    kids = [
        obj('CardHeader', (0, 318), (940, 110), [img('cardHeader')], [
            obj('CardTitle', (0, 0), (900, 100), [text('Treatment card', 58, '#FFFFFF', True)])]),
        obj('PatientPhoto', (-350, 170), (150, 150), [img(face_sprite)]),
        obj('PatientName', (-20, 195), (460, 64), [text('Patient: ' + patient, 46, '#263238', True, 'left')]),
        obj('DoctorName', (-20, 135), (460, 56), [text('Doctor: You', 40, '#455A64', False, 'left')]),
    ]
    for i, (sprite, line_text) in enumerate(rows):
        y = 40 - i * 70
        kids.append(obj('RowIcon%d' % (i + 1), (-400, y), (64, 64), [img(sprite)]))
        kids.append(obj('RowText%d' % (i + 1), (-110, y), (500, 60), [text(line_text, 38, '#37474F', False, 'left')]))
    kids.append(button('NextButton', (0, -320), (320, 120), '#66BB6A', 'Next', screen, 'onClickNextButton', active=False))
    kids.append(obj('Stamp', (0, 0), (400, 150), [img('stamp')],
                    [obj('StampText', (0, 0), (390, 140), [text('HEALED', 86, '#E53935', True)])], rotation=-14, scale=0))
    return obj('LastPopup', (0, 0), (1920, 1080), [img(color='#000000AA', ray=True)], [
        obj('Card', (0, 0), (1000, 780), [img('treatmentCard', ray=True)], kids, scale=0),
    ], active=False)


def photo(screen, new_animal, happy_sprite):
    """The healed animal's photo on the meadow, the camera button and the last Next."""
    out = []
    out.append(obj('NewBg', (0, 0), (1920, 1080), [img('meadow', ray=True)], [   # sky, sun, rainbow, hills, flowers
        obj('NewTitle', (0, 430), (1200, 110), [text('Healthy and happy!', 72, '#1565C0', True)]),
    ], active=False))
    out.append(obj(new_animal, (-1300, PHOTO_AT[1]), (440, 440), [img(happy_sprite)], active=False))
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


def shell_anchors(new_animal_end):
    return [anchor('StampEnd', STAMP_END), anchor(new_animal_end, PHOTO_AT)]


def shell_fields(new_animal_field, new_animal, new_animal_end_field, new_animal_end):
    """The screen component's fields for the card and the photo (the shell's objects)."""
    return {'lastpopup': 'LastPopup', 'treamentText': 'LastPopup/Card/Stamp', 'treatmentTextEndPoint': 'Anchors/StampEnd',
            'nextButton': 'LastPopup/Card/NextButton', 'popupImage': 'LastPopup', 'originalPopup': 'LastPopup/Card',
            'blackScreen': 'BlackScreen', 'newBg': 'NewBg', new_animal_field: new_animal,
            new_animal_end_field: 'Anchors/' + new_animal_end,
            'cameraButton': 'CameraButton', 'frame': 'Frame', 'levelEndParticles': 'LevelEndParticles',
            'lastNextButton': 'LastNextButton'}


# ----------------------------------------------------------------------------------------------
# The screen component's fields for what the shell declares (game/treatment/treatment_screen.h)

def stretch_fields(field, path, anchor=None):
    """A tool stretch declared with PAW_STRETCH: the tool at `path`, and its anchors
    Anchors/<anchor>Start and Anchors/<anchor>End (`anchor`: the tool's object name)."""
    a = anchor or path.split('/')[-1]
    return {field: path, field + 'StartPoint': 'Anchors/%sStart' % a, field + 'EndPoint': 'Anchors/%sEnd' % a}


def hint_fields(field, path):
    """A hint hand at `path` and the anchor it moves to, Anchors/<path>End."""
    return {field: path, field + 'EndPoint': 'Anchors/%sEnd' % path}


def entrance_fields(animal, path, cart_leaves=True):
    """The entrance (entranceTable): the table, the animal at `path`, the cart (with its
    way out where a stretch sends it back)."""
    f = {'bottomTable': 'BottomTable', 'bottomTableEndPoint': 'Anchors/BottomTableEnd',
         animal: path, animal + 'EndPoint': 'Anchors/%sEnd' % path,
         'sideTable': 'SideTable', 'sideTableEndPoint': 'Anchors/SideTableEnd'}
    if cart_leaves:
        f['sideTableStartPoint'] = 'Anchors/SideTableStart'
    return f


def feeding_fields(mouth_field, mouth_path):
    """The feeding stretch (feedingTable): the plate, its hint hand and the mouth anchor."""
    return {'itemPlate': 'ItemPlate', 'itemStartPoint': 'Anchors/ItemStart', 'itemEndPoint': 'Anchors/ItemEnd',
            **hint_fields('eatingHand', 'EatingHand'), mouth_field: mouth_path}


# ----------------------------------------------------------------------------------------------
# Player scripts every room has

def feeding_script(stretch, item):
    """The feeding stretch: the plate's open eating item to the mouth."""
    return ['# %s: the open eating item to the mouth.' % stretch, line(0, drag=item, to='Mouth', duration=0.6)]


def card_script(camera_at):
    """The treatment card, from the moment the treatment completes; the camera button
    shows once the new animal is in (`camera_at`), the last Next 1.6 s later."""
    return ['# The treatment card, from the moment the treatment completes.',
            line(5.0, click='NextButton'), line(camera_at, click='CameraButton'), line(camera_at + 1.6, click='LastNextButton')]


def panel_home_script():
    return ['# Leave by the level-complete panel\'s home button.', line(0, click='HomeButton')]
