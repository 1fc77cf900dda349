#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the reception (a clinic lobby: the doorway with its sliding doors, the desk,
animals waiting on the bench, the patient walking in, the diagnosis card, and random
mode's picture shuffle) and where its touch targets are:

    content/templates/reception_view.json
    tests/e2e/scripts/reception_targets.json   (name -> on-screen [x, y])

Run from the repository root:

    python3 -m game.menus.make_reception_content [ROOT]
"""
import sys

from game.content_kit.template_kit import REPO_ROOT, obj, img, text, anchor, button, ribbon, write_json, write_targets

SCREEN = 'ReceptionView'
DARK_TEXT = '#5A3A28'

# By animal number: 0 cat, 1 dog, 2 bunny, 3 tiger, 4 panda, 5 unicorn.
# Patients come in through the doors feeling poorly; the popup and the shuffle show their faces.
ANIMALS = [(name, 'animals/%s/figure_crying' % name.lower()) for name in ('Cat', 'Dog', 'Bunny', 'Tiger', 'Panda', 'Unicorn')]
FACES = ['animals/%s/face' % name.lower() for name, _ in ANIMALS]

# Layout (world positions once the scenery has come to rest; it glides in from the left).
CONTENT_FROM, CONTENT_AT = (-420, 0), (0, 0)
DOOR_Y = 68
LEFT_DOOR_SHUT, LEFT_DOOR_OPEN = (-115, DOOR_Y), (-345, DOOR_Y)
RIGHT_DOOR_SHUT, RIGHT_DOOR_OPEN = (115, DOOR_Y), (345, DOOR_Y)
DOOR_SIZE = (230, 584)
PATIENT_AT, PATIENT_SIZE = (0, 20), (440, 440)
DESK_AT, DESK_SIZE = (0, -300), (900, 300)
AT_DESK = (0, -80)                    # where the patient stands at the desk (world)
HOME_AT = (-800, 430)
# Where the waiting animals' feet are: on the bench, and on the floor by the plant.
WAITING = {'cat': (-780, -100), 'dog': (-630, -100), 'bunny': (-480, -100), 'tiger': (545, -250), 'panda': (690, -250)}
WAITING_HEIGHT = 220                  # a standing figure's height; ears and a horn rise above it
FIGURE_TOP = {'bunny': 160, 'unicorn': 96}   # the figure set's extra room on top (content/art/STYLE.md)

targets = {}


def lobby():
    """The scenery that glides into place: everything at its resting position, relative
    to Content."""
    kids = [
        # The lobby's wall, its lower band, the skirting, the floor and its boards carried on either
        # side in the art's own flat colours (content/art/reception/lobby.svg), so no seam shows
        # while the scenery glides in and the doors slide.
        obj('WallBeyond', (0, 160), (3200, 760), [img(color='#E2F5F0')]),
        obj('WallBandBeyond', (0, -140), (3200, 160), [img(color='#BFE3DA')]),
        obj('SkirtingBeyond', (0, -212), (3200, 24), [img(color='#8E5A2E')]),
        obj('FloorBeyond', (0, -382), (3200, 316), [img(color='#F1D3A7')]),
        obj('FloorBoardBeyond1', (0, -320), (3200, 4), [img(color='#E0BE8C')]),
        obj('FloorBoardBeyond2', (0, -420), (3200, 4), [img(color='#E0BE8C')]),
        obj('Lobby', (0, 0), (1920, 1080), [img('receptionLobby', preserveAspect=False)]),
        obj('Sign', (0, 470), (560, 100), [img('clinicSign', preserveAspect=False)], [
            obj('SignText', (0, 0), (520, 90), [text('Reception', 58, '#00796B', True)])]),
    ]
    for name, (x, feet) in WAITING.items():
        h = WAITING_HEIGHT * (600 + FIGURE_TOP.get(name, 0)) / 600
        kids.append(obj(name.capitalize(), (x, feet + h / 2), (h * 440 / (600 + FIGURE_TOP.get(name, 0)), h),
                        [img('animals/%s/figure' % name)], active=False))
    # The patient waits outside, in the doorway behind the shut doors.
    figures = [obj('Patient' + name, PATIENT_AT, PATIENT_SIZE, [img(sprite)], active=False) for name, sprite in ANIMALS]
    kids.append(obj('Patients', (0, 0), None, None, figures))
    kids.append(obj('LeftDoor', LEFT_DOOR_SHUT, DOOR_SIZE, [img('receptionDoor', preserveAspect=False)]))
    kids.append(obj('RightDoor', RIGHT_DOOR_SHUT, DOOR_SIZE, [img('receptionDoor', preserveAspect=False)], scale=[-1, 1, 1]))
    kids.append(obj('Counter', DESK_AT, DESK_SIZE, [img('receptionDesk')]))
    kids.append(obj('Anchors', (0, 0), None, None, [
        anchor('LeftDoorStartPoint', LEFT_DOOR_SHUT), anchor('LeftDoorEndPoint', LEFT_DOOR_OPEN),
        anchor('RightDoorStartPoint', RIGHT_DOOR_SHUT), anchor('RightDoorEndPoint', RIGHT_DOOR_OPEN),
        anchor('AnimalCounterPoint', AT_DESK)]))
    return obj('Content', CONTENT_FROM, (1920, 1080), None, kids)


def card():
    lines = [
        ribbon('CardTitle', (0, 250), (700, 120), 'New patient', 48),
        obj('AnimalImage', (-200, 20), (260, 260), [img(FACES[0])], active=False),
        obj('NameText', (150, 80), (380, 90), [text('Patient', 64, '#E65100', True, 'left')]),
        obj('DiagnosisLabel', (150, 10), (380, 50), [text('Diagnosis:', 38, DARK_TEXT, False, 'left')]),
        # Room for a diagnosis of two lines ("Stomach Disease") under its label.
        obj('DignosisText', (150, -85), (380, 130), [text('-', 44, DARK_TEXT, True, 'left')]),
        obj('TreatmentText', (0, -190), (640, 60), [text('Treatment', 40, '#00796B', True)]),
    ]
    return obj('Popup', (0, 0), (1920, 1080), [img(color='#1B2A3399', ray=True)], [
        obj('Card', (0, 60), (800, 620), [img('treatmentCard', ray=True, preserveAspect=False)], lines, scale=0),
    ], active=False)


def shuffle_view():
    return obj('RandomAnimalAnimation', (0, 0), (1920, 1080), [img('menuBackdrop', ray=True)], [
        ribbon('ShuffleTitle', (0, 380), (900, 140), 'Who is next?', 58),
        obj('ShuffleFrame', (0, -10), (520, 520), [img(color='#FFFDF7', shape='roundRect', radius=60, outline=('#4A2C1D', 6))], [
            obj('AnimalRandomImage', (0, 0), (400, 400), [img(FACES[0])])]),
    ], active=False)


def reception():
    home = button('HomeButton', HOME_AT, (220, 156), '#42A5F5', 'Home', SCREEN, 'onClickHome', icon='home', label_size=38,
                  stacked=True, active=False)
    targets['ReceptionHome'] = list(HOME_AT)
    content = 'GamePlay/Content/'
    fields = {
        'randomAnimalAnimation': 'RandomAnimalAnimation', 'gamePlay': 'GamePlay',
        'animalRandomImage': 'RandomAnimalAnimation/ShuffleFrame/AnimalRandomImage', 'animalRandomImages': FACES,
        'Content': 'GamePlay/Content', 'contentEndPoint': 'GamePlay/ContentEndPoint',
        'leftDoor': content + 'LeftDoor', 'rightDoor': content + 'RightDoor',
        'leftDoorStartPoint': content + 'Anchors/LeftDoorStartPoint', 'rightDoorStartPoint': content + 'Anchors/RightDoorStartPoint',
        'leftDoorEndPoint': content + 'Anchors/LeftDoorEndPoint', 'rightDoorEndPoint': content + 'Anchors/RightDoorEndPoint',
        'animals': [content + 'Patients/Patient' + name for name, _ in ANIMALS],
        'Counter': content + 'Counter', 'animalCounterPoint': content + 'Anchors/AnimalCounterPoint',
        'popup': 'GamePlay/Popup', 'animalImage': 'GamePlay/Popup/Card/AnimalImage', 'animalsSprite': FACES,
        'nameText': 'GamePlay/Popup/Card/NameText', 'dignosisText': 'GamePlay/Popup/Card/DignosisText',
        'treatmentText': 'GamePlay/Popup/Card/TreatmentText',
        'homeButton': 'GamePlay/HomeButton',
    }
    for name in WAITING:
        fields[name] = content + name.capitalize()
    # Home is drawn above the diagnosis card and its dimmed backdrop: it works all along.
    game_play = obj('GamePlay', (0, 0), (1920, 1080), None, [anchor('ContentEndPoint', CONTENT_AT), lobby(), card(), home])
    return obj(SCREEN, (0, 0), (1920, 1080), [{'type': 'Canvas'}, dict({'type': SCREEN}, **fields)], [game_play, shuffle_view()])


def main(root):
    write_json(root, 'content/templates/reception_view.json', reception())
    write_targets(root, 'reception', targets)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else REPO_ROOT)
