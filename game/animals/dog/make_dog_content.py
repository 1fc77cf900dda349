#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the dog screen (content/templates/dog_view.json) and the player scripts of
its end-to-end tests (tests/e2e/scripts/dog_*.jsonl), both from the layout constants
below and the two kits, so the scripts drag where things are:
python3 -m game.animals.dog.make_dog_content [ROOT], from the repository root.
"""
import sys

from game.content_kit.template_kit import *  # noqa: F401,F403  (node builders, script helpers, writing)
from game.treatment.clinic_kit import *  # noqa: F401,F403  (the room, its furniture, the endings)

SCREEN = 'DogView'

# ----------------------------------------------------------------------------------------------
# Layout (world positions at rest)

DOG_AT, DOG_FROM = (-60, -140), (-1650, -140)    # body centre: its paws and shadow on the table sheet
HEAD = (-500, 50)                                 # head centre
HEAD_SIZE = (400, 380)
EYES = [(-70, 18), (70, 18)]                      # in the head
MOUTH_IN_HEAD = (0, -92)
TAIL_BASE = (215, -85)
CHECKPOINT = (-150, -100)                         # where the scanner finds the swallowed things
INJECTION_SPOT = (190, -180)                     # the hip
CUTS = [(-300, -235), (60, -40)]                   # front leg, back: farther apart than a plaster is long

MACHINE_AT, MACHINE_FROM = (780, 250), (1340, 250)   # the scanner machine on the cart
MACHINE_SIZE = (340, 300)
WAND_ON_MACHINE = (-150, -80)                     # the scanner docked at the machine's lower left
SCREEN_ON_MACHINE, SCREEN_SIZE = (0, 7), (256, 166)
WAND_ON_DOG = (CHECKPOINT[0] + 10, CHECKPOINT[1] + 25)

POPUP_AT, POPUP_SIZE = (-250, 40), (880, 620)
STOMACH_IN_POPUP = (0, -40)
SWALLOWED = [('Coin', 'swallowedCoin', (-200, 50)), ('Fish', 'swallowedFish', (0, 70)), ('Fruit', 'swallowedFruit', (200, 50)),
             ('Candy', 'swallowedCandy', (-200, -125)), ('Packet', 'swallowedPacket', (0, -145)), ('Bone', 'swallowedBone', (200, -125))]
# The can stands between the popup and the cart, so that the picker's flights to it and
# back never cross the stomach (it would pick things up on the way).
TRASH_AT, TRASH_FROM = (380, -260), (1320, -260)   # along the floor, clear of the banner
PICKER_TIPS = (-62, -62)                          # in the picker
PICKER_AT = TOOL_REST
PICKER_OVER_TRASH = sub((TRASH_AT[0], TRASH_AT[1] + 168), PICKER_TIPS)

SYRINGE_AT, SYRINGE_FROM = (760, 150), (1300, 150)
SYRINGE_NEEDLE = (-114, 0)                        # the needle's tip in the syringe
TRAY_AT, TRAY_FROM = (760, 120), (1320, 120)       # medicine tray
MEDICINE_ON_TRAY = (0, 112)
BOX_AT, BOX_FROM = (760, 190), (1320, 190)         # bandage box
PLASTER_IN_BOX = (0, 30)


SCANNER_HAND_FROM = (MACHINE_AT[0] - 230, MACHINE_AT[1] - 130)
SCANNER_HAND_TO = (CHECKPOINT[0] + 40, CHECKPOINT[1] + 120)
PICKER_HAND_FROM = (PICKER_AT[0] - 200, PICKER_AT[1] - 40)
MEDICINE_HAND_FROM = (TRAY_AT[0] - 170, TRAY_AT[1] + 60)
PLASTER_HAND_FROM = (BOX_AT[0] - 230, BOX_AT[1] - 20)


def local(p):
    return sub(p, DOG_AT)


def in_head(p):
    return sub(p, HEAD)


def stomach_point(offset):
    return add(add(POPUP_AT, STOMACH_IN_POPUP), offset)


def mouth():
    return add(HEAD, MOUTH_IN_HEAD)


# ----------------------------------------------------------------------------------------------
# The dog: body (breathes), tail (wags), head (rocks) and the spots the tools touch

def dog():
    L = local
    head_kids = [
        obj('DogFace', (0, 0), HEAD_SIZE, [img('dogFaceSick')]),
        obj('Blink', (0, 0), HEAD_SIZE, [{'type': 'ActionManager', 'actionType': 'BLINKEYE'}], [
            obj('BlinkLeft', EYES[0], (100, 96), [img('dogEyelid')]),
            obj('BlinkRight', EYES[1], (100, 96), [img('dogEyelid')]),
        ]),
        closed_lids(HEAD_SIZE, EYES, 'dogEyelid'),
        spot('MedicineSpot', 'MedicineMouthPoint', MOUTH_IN_HEAD, (150, 110), (130, 100)),
        spot('Mouth', 'mouth', MOUTH_IN_HEAD, (150, 110), (130, 100)),
        anchor('MouthPoint', add(MOUTH_IN_HEAD, (0, 5))),
    ]
    body = [
        obj('Tail', L(TAIL_BASE), (60, 60), None, [obj('TailShape', (115, 50), (260, 80), [img('dogTail')], rotation=28)]),
        obj('Body', (0, 0), (800, 340), [img('dogBody'), {'type': 'BreathingMotion'}], [
            anchor('Plaster1End', sub(CUTS[0], DOG_AT)), anchor('Plaster2End', sub(CUTS[1], DOG_AT))]),
        spot('ScannerCheckpoint', 'scannercheckpoint', L(CHECKPOINT), (200, 150), (170, 120)),
        spot('InjectionSpot', 'InjectionHitPoint', L(INJECTION_SPOT), (140, 140), (120, 120)),
        anchor('InjectionHit', L(sub(INJECTION_SPOT, SYRINGE_NEEDLE))),
        spot('Cut1', 'Cut', L(CUTS[0]), (150, 120), (130, 100), img('dogCut'), rotation=-8),
        spot('Cut2', 'Cut', L(CUTS[1]), (150, 120), (130, 100), img('dogCut'), rotation=12),
        obj('Head', L(HEAD), HEAD_SIZE, None, head_kids),
    ]
    return obj('Dog', DOG_FROM, (800, 340), None, body)


# ----------------------------------------------------------------------------------------------
# Tools

def scanner_machine():
    kids = [
        obj('MachineScreen', SCREEN_ON_MACHINE, SCREEN_SIZE, None, [
            obj('ScanImage', (0, 0), SCREEN_SIZE, [img('scanResult')], active=False),
        ]),
        obj('ScanLine', (0, SCREEN_ON_MACHINE[1] + 70), (236, 10), [img('scanLine')]),
        anchor('ScanLineStart', (0, SCREEN_ON_MACHINE[1] + 70)),
        anchor('ScanLineEnd', (0, SCREEN_ON_MACHINE[1] - 70)),
        obj('Warning', (-235, 90), (150, 132), [img('scanWarning')], active=False),
        anchor('ScannerDock', WAND_ON_MACHINE),
        tool('Scanner', 'scanner', WAND_ON_MACHINE, (170, 170), 'scannerWand', (120, 120), SCREEN,
             staying=[hook(SCREEN, 'scannerBeginDrag')], exit_=[hook(SCREEN, 'scannerEndDrag')],
             enter=[hook(SCREEN, 'onCollisionWithScanner')]),
    ]
    return obj('ScannerMachine', MACHINE_FROM, MACHINE_SIZE, [img('scannerMachine')], kids, active=False)


def stomach_popup():
    things = [spot(name, 'stomachobjects', offset, (130, 130), (110, 110), img(sprite)) for name, sprite, offset in SWALLOWED]
    return obj('StomachPopup', POPUP_AT, POPUP_SIZE, [img('stomachCard', ray=True)], [
        obj('StomachTitle', (0, POPUP_SIZE[1] / 2 - 68), (820, 90), [text('Tummy check: take it all out!', 46, '#FFFFFF', True)]),
        obj('Stomach', STOMACH_IN_POPUP, (660, 440), [img('stomach')], things),
    ], active=False)


def picker():
    points = [anchor(name + 'PickPoint', PICKER_TIPS) for name, _, _ in SWALLOWED]
    # The first child is what the picker holds: an empty picker's is its grip.
    return tool('Picker', 'Picker', TOOL_FROM, (200, 200), 'pickerOpen', (110, 110), SCREEN,
                enter=[hook(SCREEN, 'onColisionWithPicker')], exit_=[hook(SCREEN, 'pickerEndDrag')], active=False,
                children=[obj('PickerGrip', (76, 76), (40, 40))] + points)


def tools():
    # Hint hands before the tools they point from, so a dragged tool passes over them.
    out = [hint_hand('ScannerHand', SCANNER_HAND_FROM, 'Down', 120, rotation=-30), scanner_machine(), stomach_popup(),
           hint_hand('PickerHand', PICKER_HAND_FROM, 'Down', 120, rotation=-30), trash_can(TRASH_FROM), picker()]
    out.append(tool('Syringe', 'Injection', SYRINGE_FROM, (240, 120), 'syringeTool', (140, 90), SCREEN,
                    enter=[hook(SCREEN, 'onCollisionWithInjection')], active=False))
    out.append(hint_hand('InjectionHand', (SYRINGE_AT[0] - 60, SYRINGE_AT[1] - 120), 'Down', 120, rotation=-30))
    out.append(hint_hand('MedicineHand', MEDICINE_HAND_FROM, 'Down', 120, rotation=-30))
    out.append(hint_hand('PlasterHand', PLASTER_HAND_FROM, 'Down', 120, rotation=-30))
    out.append(obj('MedicineTray', TRAY_FROM, (290, 60), [img('toolTray')], [
        tool('Medicine', 'Medicine', MEDICINE_ON_TRAY, (120, 170), 'medicineBottle', (110, 130), SCREEN,
             enter=[hook(SCREEN, 'onCollisionOfMedicine')])], active=False))
    out.append(obj('BandageBox', BOX_FROM, (320, 200), [img('bandageBox')], [
        tool('Plaster1', 'Plaster', PLASTER_IN_BOX, (200, 120), 'plaster', (150, 90), SCREEN,
             enter=[hook(SCREEN, 'onCollisionWithPaster1')]),
        tool('Plaster2', 'Plaster', PLASTER_IN_BOX, (200, 120), 'plaster', (150, 90), SCREEN,
             enter=[hook(SCREEN, 'onCollisionWithPaster2')], enabled=True, active=False),
    ], active=False))
    return out


CARD_ROWS = [('scannerWand', 'Tummy emptied'), ('syringeTool', 'Injection given'),
             ('medicineBottle', 'Medicine taken'), ('plaster', 'Two cuts plastered'), ('swallowedBone', 'A good meal')]
FOOD = [('Biscuit', 'swallowedBone'), ('Steak', 'meat'), ('Milk', 'milk'), ('Cheese', 'cheese')]


def anchors():
    a = [
        anchor('BottomTableEnd', TABLE_AT), anchor('DogEnd', DOG_AT),
        anchor('SideTableStart', SIDE_FROM), anchor('SideTableEnd', SIDE_AT),
        anchor('ScannerMachineStart', MACHINE_FROM), anchor('ScannerMachineEnd', MACHINE_AT),
        anchor('ScannerOnDog', WAND_ON_DOG),
        anchor('ScannerHandEnd', SCANNER_HAND_TO), anchor('PickerHandEnd', add(stomach_point(SWALLOWED[2][2]), (30, 110))),
        anchor('TrashStart', TRASH_FROM), anchor('TrashEnd', TRASH_AT),
        anchor('TrashUpper', (TRASH_AT[0], TRASH_AT[1] + 168)), anchor('TrashLower', (TRASH_AT[0], TRASH_AT[1] - 25)),
        anchor('PickerStart', TOOL_FROM), anchor('PickerEnd', PICKER_AT), anchor('PickerTrash', PICKER_OVER_TRASH),
        anchor('InjectionStart', SYRINGE_FROM), anchor('InjectionEnd', SYRINGE_AT),
        anchor('InjectionHandEnd', (INJECTION_SPOT[0] + 30, INJECTION_SPOT[1] + 110)),
        anchor('MedicineHandEnd', add(mouth(), (40, 110))),
        anchor('PlasterHandToCut1', add(CUTS[0], (30, 110))), anchor('PlasterHandToCut2', add(CUTS[1], (30, 110))),
        anchor('MedicineTrayStart', TRAY_FROM), anchor('MedicineTrayEnd', TRAY_AT),
        anchor('BandageBoxStart', BOX_FROM), anchor('BandageBoxEnd', BOX_AT),
        anchor('PlasterOut1', (1150, 700)), anchor('PlasterOut2', (1250, 700)),
        anchor('ItemStart', PLATE_FROM), anchor('ItemEnd', PLATE_AT),
        anchor('EatingHandEnd', pointing_at(mouth())),
    ] + shell_anchors('NewDogEnd')
    return obj('Anchors', (0, 0), (10, 10), None, a)


def screen_component():
    c = {'type': SCREEN, **entrance_fields('dog', 'Dog'), **feeding_fields('medicineMouthPoint', 'Dog/Head/MouthPoint'),
         **stretch_fields('scannerMachine', 'ScannerMachine'), **stretch_fields('picker', 'Picker'),
         **stretch_fields('injection', 'Syringe', 'Injection'), **stretch_fields('medicineTray', 'MedicineTray'),
         **stretch_fields('bandageBox', 'BandageBox'),
         **hint_fields('scannerHand', 'ScannerHand'), **hint_fields('pickerHand', 'PickerHand'),
         **hint_fields('medicineHand', 'MedicineHand'), **hint_fields('injectionHand', 'InjectionHand'),
         'dogFace': 'Dog/Head', 'dogTale': 'Dog/Tail', 'dogBody': 'Dog/Body', 'expressions': 'Dog/Head/DogFace',
         'faceImages': ['dogHead', 'dogFaceAlert'], 'eyeClose': 'Dog/Head/EyeClose',
         'scanner': 'ScannerMachine/Scanner', 'scannerStartPoint': 'ScannerMachine/ScannerDock',
         'scannerEndPoint': 'Anchors/ScannerOnDog',
         'blankImage': 'ScannerMachine/ScanLine', 'blankImageStartPoint': 'ScannerMachine/ScanLineStart',
         'blankImageMovingPoint': 'ScannerMachine/ScanLineEnd',
         'scanImage': 'ScannerMachine/MachineScreen/ScanImage', 'warningImage': 'ScannerMachine/Warning',
         'plasterHand': 'PlasterHand', 'plasterHandCut1Point': 'Anchors/PlasterHandToCut1',
         'plasterHandCut2Point': 'Anchors/PlasterHandToCut2',
         'stomachPopup': 'StomachPopup',
         'openPicker': 'pickerOpen', 'closedPicker': 'pickerClosed', 'pickerTrashPoint': 'Anchors/PickerTrash',
         'trash': 'Trash', 'trashEndPoint': 'Anchors/TrashEnd', 'basketStartPoint': 'Anchors/TrashStart',
         'trashUpperPoint': 'Anchors/TrashUpper', 'trashLowerPoint': 'Anchors/TrashLower',
         'injectionHitPoint': 'Dog/InjectionHit',
         'medicine': 'MedicineTray/Medicine',
         'bandage1': 'BandageBox/Plaster1', 'bandage2': 'BandageBox/Plaster2',
         'bandage1EndPoint': 'Dog/Body/Plaster1End', 'bandage2EndPoint': 'Dog/Body/Plaster2End',
         'bandageOutsidePoint': 'Anchors/PlasterOut1', 'bandageOutsidePoint2': 'Anchors/PlasterOut2',
         'cut1': 'Dog/Cut1', 'cut2': 'Dog/Cut2',
         'levelComplete': 'LevelComplete', 'XPText': 'LevelComplete/Panel/XPBadge/XPText'}
    for name, _, _ in SWALLOWED:
        c[name.lower()] = 'StomachPopup/Stomach/' + name
        c[name.lower() + 'PickPoint'] = 'Picker/' + name + 'PickPoint'
    c.update(shell_fields('newDog', 'NewDog', 'newDogEndPoint', 'NewDogEnd'))   # the card and the photo
    return c


def screen():
    kids = [room(), exam_table(), dog(), cart()]
    kids += tools()
    kids.append(item_plate(SCREEN, 'DogItem', FOOD, touch_end=False))
    kids.append(eating_hand())
    kids.append(anchors())
    kids.append(eating_items_layer())
    kids.append(level_complete(SCREEN))
    kids.append(treatment_card(SCREEN, 'Dog', 'dogHead', CARD_ROWS))
    kids += photo(SCREEN, 'NewDog', 'dogHappy')
    return obj(SCREEN, (0, 0), (1920, 1080), [{'type': 'Canvas'}, screen_component()], kids)


# ----------------------------------------------------------------------------------------------
# Player scripts for the end-to-end tests: one per stretch, times from the moment the
# stretch's tool is ready. The picker's moves are pointer moves at the layout's positions.

def scan():
    return ['# Stretch 5a: the scanner onto the dog\'s tummy.', line(0, drag='Scanner', to='ScannerCheckpoint', duration=0.6)]


# One pick every PICK_EVERY seconds: the picker is back and ready 1.6 s after a release
# (0.3 s wait, 0.5 s to the trash, 0.3 + 0.5 s into the can), and 1.3 s after it
# touches the trash, then glides 0.5 s back to the cart.
PICK_EVERY = 3.8


def stomach():
    out = ['# Stretch 5b: each swallowed thing out with the picker, top row first, each reached from',
           '# above: three let go over the popup, three carried onto the trash can.']
    for k, (name, _, offset) in enumerate(SWALLOWED):
        t = PICK_EVERY * k
        thing = stomach_point(offset)
        above = (thing[0], POPUP_AT[1] + 240)   # over the stomach, so the way down touches nothing else
        out.append(pointer(t, 'down', PICKER_AT))
        out += glide(t, PICKER_AT, above, 3, 0.3)
        out += glide(t + 0.3, above, thing, 2, 0.2)
        if k < 3:
            away = add(thing, (0, 120))
            out += glide(t + 0.7, thing, away, 3, 0.3)
            out.append(pointer(t + 1.1, 'up', away))
        else:
            onto = (TRASH_AT[0] + 40, TRASH_AT[1] + 40)
            out += glide(t + 0.7, thing, onto, 6, 0.6)
            out.append(pointer(t + 1.5, 'up', onto))
    return out


def injection():
    return ['# Stretch 6: the syringe to the hip.', line(0, drag='Syringe', to='InjectionSpot', duration=0.6)]


def medicine():
    return ['# Stretch 7: the medicine to the mouth.', line(0, drag='Medicine', to='MedicineSpot', duration=0.6)]


def plasters():
    return ['# Stretch 8: the first plaster onto the second cut, then the second plaster onto the first.',
            line(0, drag='Plaster1', to='Cut2', duration=0.6), line(3.0, drag='Plaster2', to='Cut1', duration=0.6)]




def main(root):
    generate(root, {'dog_view.json': screen()},
             {'dog_scan': scan(), 'dog_stomach': stomach(), 'dog_injection': injection(), 'dog_medicine': medicine(),
              'dog_plasters': plasters(), 'dog_food': feeding_script('Stretch 9', 'Biscuit'),
              'dog_card': card_script(10.0), 'dog_panel_home': panel_home_script()})


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else REPO_ROOT)
