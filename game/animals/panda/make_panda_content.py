#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the panda screen and its player scripts:

    content/templates/panda_view.json
    tests/e2e/scripts/panda_*.jsonl

The scripts press and drag at the positions the layout puts things, so both come
from the constants here and in the template kit and the clinic kit (game/content_kit/template_kit.py,
game/treatment/clinic_kit.py). Run from the repository root:

    python3 -m game.animals.panda.make_panda_content [ROOT]
"""
import sys

from game.content_kit.template_kit import *  # noqa: F401,F403  (node builders, script helpers, writing)
from game.treatment.clinic_kit import *  # noqa: F401,F403  (the room, its furniture, the endings)

SCREEN = 'PandaView'

# ----------------------------------------------------------------------------------------------
# Layout (world positions at rest)

PANDA_AT, PANDA_FROM = (-60, -110), (-1650, -110)  # body centre on the table, and where the panda comes from
BODY_SIZE = (760, 340)
HEAD, HEAD_SIZE = (-470, 80), (400, 380)
MOUTH_IN_HEAD = (0, -92)
CROWN_IN_HEAD = (0, 140)                          # where the head bandage goes, over the swelling
ARM, ARM_SIZE = (-210, -235), (300, 130)          # the broken front arm, reaching forward
ARM_WRAP_IN_ARM = (10, 0)

# The machine rests on the cart's top shelf; it leaves to the right.
MACHINE_ON_CART, MACHINE_SIZE = (0, 318), (300, 300)
MACHINE_AT = add(SIDE_AT, MACHINE_ON_CART)
MACHINE_OUT = (1340, MACHINE_AT[1])
WINDOW_OPEN = (220, 188)                          # the open middle of the frame, the mask's rectangle
PICTURE_SIZE = (1000, 560)
# While the machine is held the picture stays where the handler puts it: at its resting
# place shifted by (-370, 180), which is over the panda, skull over the head.
PICTURE_OVER = (-220, -30)
PICTURE_REST = sub(sub(PICTURE_OVER, MACHINE_AT), (-370, 180))  # in the window (centred on the machine)

WARNING_AT = (300, 190)
POPUP_AT, POPUP_SIZE = (-150, 30), (1080, 660)
# Slots where the bones belong (in the popup), as a skeleton's arm and leg; pieces in a row below.
SLOTS = [(-330, 150, 10), (-120, 170, -12), (110, 150, 15), (330, 120, -20), (0, -10, 0)]
PIECES = [(-400, -210), (-200, -210), (0, -210), (200, -210), (400, -210)]
PIECE_SIZE = (220, 120)

BANDAGE_AT = TOOL_REST                            # both bandages wait on the cart
TRAY_AT, TRAY_FROM = (760, 120), (1320, 120)
MEDICINE_ON_TRAY = (0, 112)


def in_head(p):
    return sub(p, HEAD)


def local(p):
    return sub(p, PANDA_AT)


def mouth():
    return add(HEAD, MOUTH_IN_HEAD)


def crown():
    return add(HEAD, CROWN_IN_HEAD)


def arm_wrap():
    return add(ARM, ARM_WRAP_IN_ARM)


def popup_point(p):
    return add(POPUP_AT, (p[0], p[1]))


# ----------------------------------------------------------------------------------------------
# The panda: body, broken arm, head (sways) and the spots the tools touch

def panda():
    head_kids = [
        obj('PandaFaceImage', (0, 0), HEAD_SIZE, [img('animals/panda/face')]),
        obj('HeadSwell', (10, 150), (150, 125), [img('pandaSwelling')]),
        spot('HeadBandage', 'HeadBandage', CROWN_IN_HEAD, (300, 140), (220, 110), img('pandaHeadBandage', enabled=False)),
        spot('MedicineSpot', 'MedicineMouthPoint', MOUTH_IN_HEAD, (150, 110), (130, 100)),
        spot('Mouth', 'mouth', MOUTH_IN_HEAD, (150, 110), (130, 100)),
        anchor('MouthPoint', add(MOUTH_IN_HEAD, (0, 5))),
    ]
    arm_kids = [
        obj('ArmSwell', (20, 10), (130, 108), [img('pandaSwelling')]),
        spot('Crack', 'Crack', (20, 0), (160, 120), (140, 110)),
        spot('ArmBandage', 'ArmBandage', ARM_WRAP_IN_ARM, (160, 130), (140, 110), img('pandaArmBandage', enabled=False)),
    ]
    kids = [
        obj('Body', (0, 0), BODY_SIZE, [img('pandaBody'), {'type': 'BreathingMotion'}]),
        obj('Arm', local(ARM), ARM_SIZE, [img('pandaArm')], arm_kids),
        obj('Head', local(HEAD), HEAD_SIZE, None, head_kids),
    ]
    return obj('Panda', PANDA_FROM, BODY_SIZE, None, kids)


# ----------------------------------------------------------------------------------------------
# Tools

def xray_machine():
    # The first child is the window: the frame, and the picture seen through its open middle.
    window = obj('XrayWindow', (0, 0), MACHINE_SIZE, [img('xrayFrame'), {'type': 'RectMask', 'size': list(WINDOW_OPEN)}], [
        obj('XrayImage', PICTURE_REST, PICTURE_SIZE, [img('xrayPicture', preserveAspect=False)]),
    ], active=False)
    return tool('XrayMachine', 'X', MACHINE_ON_CART, MACHINE_SIZE, 'xrayMachine', (200, 200), SCREEN,
                staying=[hook(SCREEN, 'xrayMachineBeginDrag')], exit_=[hook(SCREEN, 'xrayMachineDrag')],
                touch_end=[hook(SCREEN, 'xrayMachineEndDrag')], children=[window])


def bones_popup():
    kids = [obj('BonesTitle', (0, POPUP_SIZE[1] / 2 - 60), (1000, 90), [text('Put each bone in its place!', 50, '#FFFFFF', True)])]
    for i, (x, y, turn) in enumerate(SLOTS, 1):
        kids.append(spot('BoneSlot%d' % i, 'Bone%d' % i, (x, y), PIECE_SIZE, (110, 60), img('bonePiece', enabled=False),
                         children=[obj('SlotMark%d' % i, (0, 0), PIECE_SIZE, [img('boneSlot')]),
                                   obj('SlotNumber%d' % i, (0, 0), (60, 60), [text(str(i), 40, '#9FE8FF', True)])],
                         rotation=turn))
    for i, p in enumerate(PIECES, 1):
        kids.append(tool('Bone%d' % i, 'Bone%d' % i, p, PIECE_SIZE, 'bonePiece', (110, 60), SCREEN,
                         enter=[hook(SCREEN, 'OnCollisionWithBones')], enabled=True,
                         children=[obj('BoneNumber%d' % i, (0, 0), (60, 60), [text(str(i), 40, '#4A2C1D', True)])]))
    return obj('BonesPopup', POPUP_AT, POPUP_SIZE,
               [img(color='#1D2B3AF2', shape='roundRect', radius=40, ray=True, outline=('#9FE8FF', 8))], kids, active=False)


def tools():
    out = [hint_hand('XrayHand', (MACHINE_AT[0] - 120, MACHINE_AT[1] - 150), 'Down', 120, rotation=-30)]
    out.append(obj('WarningSign', WARNING_AT, (200, 180), [img('scanWarning', ray=True),
                                                        {'type': 'Button', 'onClick': [hook(SCREEN, 'onCliockWarningButton')]}],
                   active=False))
    out.append(hint_hand('WarningHand', (WARNING_AT[0] + 40, WARNING_AT[1] - 110), 'Up', 120))
    out.append(bones_popup())
    out.append(hint_hand('BonesHand', popup_point(PIECES[0]), 'Up', 110))
    out.append(hint_hand('HeadBandageHand', (BANDAGE_AT[0] - 150, BANDAGE_AT[1] - 60), 'Down', 120, rotation=-30))
    out.append(hint_hand('ArmHand', (BANDAGE_AT[0] - 150, BANDAGE_AT[1] - 60), 'Down', 120, rotation=-30))
    out.append(hint_hand('MedicineHand', (TRAY_AT[0] - 170, TRAY_AT[1] + 60), 'Down', 120, rotation=-30))
    out.append(tool('HeadBandageTool', 'HeadBandage', TOOL_FROM, (260, 130), 'pandaHeadBandage', (160, 90), SCREEN,
                    enter=[hook(SCREEN, 'onCollisionWithHadBandage')], active=False))
    out.append(tool('ArmBandageTool', 'ArmBandage', TOOL_FROM, (160, 130), 'pandaArmBandage', (120, 100), SCREEN,
                    enter=[hook(SCREEN, 'onCollisionWithArmBandage')], active=False))
    out.append(obj('MedicineTray', TRAY_FROM, (290, 60), [img('toolTray')], [
        tool('Medicine', 'Medicine', MEDICINE_ON_TRAY, (120, 170), 'medicineBottle', (110, 130), SCREEN,
             enter=[hook(SCREEN, 'onCollisionOfMedicine')])], active=False))
    return out


CARD_ROWS = [('xrayMachine', 'Bones X-rayed and set'), ('pandaHeadBandage', 'Head bandaged'),
             ('pandaArmBandage', 'Arm bandaged'), ('medicineBottle', 'Medicine taken'), ('bamboo', 'A good meal')]
FOOD = [('Bamboo', 'bamboo'), ('Apple', 'apple'), ('Carrot', 'carrot'), ('Fish', 'fish')]


def anchors():
    a = [
        anchor('BottomTableEnd', TABLE_AT), anchor('PandaEnd', PANDA_AT),
        anchor('SideTableStart', SIDE_FROM), anchor('SideTableEnd', SIDE_AT),
        anchor('XrayMachineStart', MACHINE_OUT), anchor('XrayHandEnd', (PICTURE_OVER[0] + 60, PICTURE_OVER[1] + 60)),
        anchor('BandageEnd', BANDAGE_AT),
        anchor('HeadHandEnd', add(crown(), (30, 60))), anchor('ArmHandEnd', add(arm_wrap(), (30, 100))),
        anchor('HeadBandageOut', (-470, 900)), anchor('ArmBandageOut', (-1300, -235)),
        anchor('MedicineTrayStart', TRAY_FROM), anchor('MedicineTrayEnd', TRAY_AT),
        anchor('MedicineHandEnd', add(mouth(), (40, 110))),
        anchor('ItemStart', PLATE_FROM), anchor('ItemEnd', PLATE_AT),
        anchor('EatingHandEnd', (mouth()[0] + 20, mouth()[1] - 110)),
    ] + shell_anchors('NewPandaEnd')
    return obj('Anchors', (0, 0), (10, 10), None, a)


def screen_component():
    c = {'type': SCREEN,
         'panda': 'Panda', 'pandaEndPoint': 'Anchors/PandaEnd', 'pandaFace': 'Panda/Head',
         'expressions': 'Panda/Head/PandaFaceImage', 'faceImages': ['animals/panda/face', 'animals/panda/face_crying'],
         'headSwell': 'Panda/Head/HeadSwell', 'armSwell': 'Panda/Arm/ArmSwell',
         'sideTable': 'SideTable', 'sideTable1': 'SideTable1',
         'sideTableStartPoint': 'Anchors/SideTableStart', 'sideTableEndPoint': 'Anchors/SideTableEnd',
         'XrayMachine': 'SideTable/XrayMachine', 'xrayimage': 'SideTable/XrayMachine/XrayWindow/XrayImage',
         'xrayMachineStartPoint': 'Anchors/XrayMachineStart', 'xrayMachineEndPoint': 'SideTable/XrayDock',
         'xrayHand': 'XrayHand', 'xrayHandEndPoint': 'Anchors/XrayHandEnd',
         'warningImage': 'WarningSign', 'warningHand': 'WarningHand', 'bonesPopup': 'BonesPopup', 'bonesHand': 'BonesHand',
         'headBandage': 'HeadBandageTool', 'ArmBandage': 'ArmBandageTool', 'bandageEndPoint': 'Anchors/BandageEnd',
         'headBandageHand': 'HeadBandageHand', 'armHand': 'ArmHand',
         'headHandEndPOint': 'Anchors/HeadHandEnd', 'armHandEndPoint': 'Anchors/ArmHandEnd',
         'headBandage1': 'Panda/Head/HeadBandage', 'ArmBandage1': 'Panda/Arm/ArmBandage',
         'headBandageOutPoint': 'Anchors/HeadBandageOut', 'armBandageOutPoint': 'Anchors/ArmBandageOut',
         'medicineTray': 'MedicineTray', 'medicine': 'MedicineTray/Medicine',
         'medicineTrayStartPoint': 'Anchors/MedicineTrayStart', 'medicineTrayEndPoint': 'Anchors/MedicineTrayEnd',
         'medicineMouthPoint': 'Panda/Head/MouthPoint',
         'medicineHand': 'MedicineHand', 'medicineHandEndPoint': 'Anchors/MedicineHandEnd',
         'itemPlate': 'ItemPlate', 'itemStartPoint': 'Anchors/ItemStart', 'itemEndPoint': 'Anchors/ItemEnd',
         'eatingPoint': 'Panda/Head/MouthPoint', 'eatingHand': 'EatingHand', 'eatingHandEndPoint': 'Anchors/EatingHandEnd',
         'levelComplete': 'LevelComplete', 'XPText': 'LevelComplete/Panel/XPBadge/XPText'}
    c.update(shell_fields('newPanda', 'NewPanda', 'newPandaEndPoint', 'NewPandaEnd'))   # the card and the photo
    return c


def screen():
    table = exam_table()
    table['position'] = list(TABLE_AT)   # the panda's room has the table standing ready
    kids = [room(), table, panda(), cart([xray_machine(), anchor('XrayDock', MACHINE_ON_CART)]),
            obj('SideTable1', SIDE_FROM, (360, 420), [img('instrumentCart')])]
    kids += tools()
    kids.append(item_plate(SCREEN, 'PandaItem', FOOD, touch_end=False))
    kids.append(eating_hand())
    kids.append(anchors())
    kids.append(eating_items_layer())
    kids.append(level_complete(SCREEN))
    kids.append(treatment_card(SCREEN, 'Panda', 'animals/panda/face', CARD_ROWS))
    kids += photo(SCREEN, 'NewPanda', 'pandaHappy')
    return obj(SCREEN, (0, 0), (1920, 1080), [{'type': 'Canvas'}, screen_component()], kids)


# ----------------------------------------------------------------------------------------------
# Player scripts for the end-to-end tests: one per stretch, times from the moment the
# stretch's tool is ready.

SWEEP_FRAMES = 220   # with the first drag, more than the 200 moves a scan takes: one pointer move a frame
FRAME = 1 / 60


def frame_glide(t, a, b, frames):
    """One pointer move in each of `frames` frames from `t`, half-way into each frame, so
    no two land in one frame (the input counts a frame's moves as one)."""
    return [pointer(t + (k + 0.5) * FRAME, 'move', (a[0] + (b[0] - a[0]) * (k + 1) / frames, a[1] + (b[1] - a[1]) * (k + 1) / frames))
            for k in range(frames)]


def scan():
    """The machine from the cart onto the arm (the crack pauses the count), let go; then
    picked up again and swept back and forth over the panda, one move a frame, until the
    machine is taken from under the finger."""
    out = ['# Part 1a: the X-ray machine over the broken arm, then swept across the panda.',
           pointer(0, 'down', MACHINE_AT)]
    out += frame_glide(0, MACHINE_AT, ARM, 30)
    out.append(pointer(0.6, 'up', ARM))
    t = 1.2
    out.append(pointer(t, 'down', MACHINE_AT))
    out += frame_glide(t, MACHINE_AT, (100, 0), 20)
    a, b = (100, 0), (-500, 60)
    t += 20 * FRAME
    k = 0
    while k < SWEEP_FRAMES:
        n = min(60, SWEEP_FRAMES - k)
        out += frame_glide(t, a, b, n)
        t += n * FRAME
        a, b = b, a
        k += n
    out.append(pointer(t + 0.1, 'up', a))
    return out


def bones():
    out = ['# Part 1b: the warning sign tapped; each bone dragged into its slot.', line(0, click='WarningSign')]
    for i in range(5):
        out.append(line(1.0 + 1.2 * i, drag='Bone%d' % (i + 1), to='BoneSlot%d' % (i + 1),
                        duration=0.6))
    return out


def bandages():
    return ['# Part 2a: the head bandage onto the crown, then the arm bandage onto the arm.',
            line(0, drag='HeadBandageTool', to='HeadBandage', duration=0.6),
            line(3.0, drag='ArmBandageTool', to='ArmBandage', duration=0.6)]


def medicine():
    return ['# Part 2b: the medicine to the mouth.',
            line(0, drag='Medicine', to='MedicineSpot', duration=0.6)]


def card_and_home():
    return {'panda_food': feeding_script('Part 3', 'Bamboo'), 'panda_card': card_script(11.0),
            'panda_panel_home': panel_home_script()}


def main(root):
    scripts = {'panda_scan': scan(), 'panda_bones': bones(), 'panda_bandages': bandages(), 'panda_medicine': medicine()}
    scripts.update(card_and_home())
    generate(root, {'panda_view.json': screen()}, scripts)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else REPO_ROOT)
