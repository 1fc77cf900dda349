#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the race scene, the objects its spawners create, and where its touch targets are:

    content/scenes/2_race.json
    content/templates/race_*.json          (eating items, hurdles, animals passing by)
    tests/e2e/scripts/race_targets.json    (name -> on-screen [x, y] of each target)

The camera carries the runners, the ground they stand on, the "Wall" behind the view and
the spawn points ahead of it; the world (background layers, spawned objects) stays put
and scrolls by; the HUD canvas is in screen space and stays where it is. Run from the
repository root:

    python3 -m game.racing.make_race_content [ROOT]
"""
import sys

from game.content_kit.template_kit import REPO_ROOT, obj, img, text, hook, write_json, write_targets

GM = 'GamePlayManager'
INK = '#4A2C1D'
DARK_TEXT = '#5A3A28'
GREEN, BLUE, ORANGE, CORAL, GOLD = '#66BB6A', '#42A5F5', '#FFA726', '#FF8A65', '#FFB300'

# ----------------------------------------------------------------------------------------------
# Layout (design units; the camera starts at the origin)

MOVESPEED = 500                 # world units per second
GRAVITY_SCALE = 3               # a snappy fall: 2943 units/s^2
JUMP_SPEED = 1400               # units/s at take-off: about 330 units high, 0.95 s in the air
RUNNER_MASS = 1
JUMP_FORCE = RUNNER_MASS * JUMP_SPEED / 0.02   # one fixed step of force gives the take-off speed
GROUND_TOP = -300
RUNNER_AT = (-560, GROUND_TOP + 110)            # under the camera
RUNNER_SIZE, RUNNER_BOX = (220, 220), (150, 200)
WALL_X = -1960                  # behind the camera by more than a view width
ITEM_SPAWN = (1150, GROUND_TOP + 150)
HURDLE_SPAWN = (1150, GROUND_TOP + 65)
ANIMAL_SPAWN = (1250, GROUND_TOP + 90)
TAP_AREA = ((0, 5), (1920, 770))               # taps on the track jump (clear of the banner strip)

# The runners of the runner selection, in its order (pet ids 0..5): the figure set's sprites.
RUNNERS = ['cat', 'dog', 'bunny', 'tiger', 'panda', 'unicorn']
RUNNER_SPRITES = {a: {'run': 'animals/%s/figure_happy' % a, 'jump': 'animals/%s/figure_alert' % a,
                      'eat': 'animals/%s/figure_happy' % a} for a in RUNNERS}

# Eating items: (template, sprite, points). The spawner never draws the last template, so
# the list ends with a copy of the first.
ITEMS = [('race_item_apple', 'apple', 1), ('race_item_fish', 'fish', 3), ('race_item_candy', 'candy', 5),
         ('race_item_bone', 'bone', 2)]
ITEM_LIST = [t for t, _, _ in ITEMS] + ['race_item_apple']
HURDLES = [('race_hurdle_low', (90, 120)), ('race_hurdle_wide', (130, 110))]
HURDLE_LIST = [t for t, _ in HURDLES] + ['race_hurdle_low']
# Animals passing by behind the track; the first two face the other way.
ANIMALS = [('race_animal_bunny', 'bunny'), ('race_animal_tiger', 'tiger'), ('race_animal_panda', 'panda'),
           ('race_animal_unicorn', 'unicorn')]

# HUD (screen space)
SCORE_AT = (-640, 445)
BAR_AT, BAR_SIZE = (0, 450), (520, 56)
PAUSE_AT = (850, 440)
HOME_AT = (-860, 440)
JUMP_AT = (790, -400)
BIG = (420, 130)

# Background layers: (name, sprite, size, y, multiplier, sorting order). A multiplier of 1
# keeps a layer on screen, 0 leaves it in the world.
LAYERS = [('SkyClouds', 'raceClouds', (1920, 300), 330, 0.9, -40),
          ('Hills', 'raceHills', (1920, 520), -60, 0.7, -30),
          ('Trees', 'raceTrees', (1920, 420), -100, 0.4, -20),
          ('GroundStrip', 'raceGround', (1920, 260), GROUND_TOP - 130 + 23, 0.0, -15)]


def world_canvas(order):
    return {'type': 'Canvas', 'sortingOrder': order, 'worldSpace': True}


def trigger(size=None):
    c = {'type': 'BoxCollider2D', 'isTrigger': True}
    if size: c['size'] = list(size)
    return c


# ----------------------------------------------------------------------------------------------
# Spawned objects (templates)

def item_template(name, sprite, points):
    return obj('EatingItem', (0, 0), (110, 110), [world_canvas(-10), img(sprite), trigger((90, 90)),
                                                   {'type': 'SpikeController', 'score': points}], tag='eatingItem')


def hurdle_template(name, size):
    # The runner crossing above a hurdle meets its "CrossHurdle" marker (worth 5).
    cross = obj('CrossMarker', (0, 300), (50, 160), [trigger()], tag='CrossHurdle')
    return obj('Hurdle', (0, 0), size, [world_canvas(-10), img('raceHurdle', preserveAspect=False),
                                        trigger((size[0] - 30, size[1] - 10)), {'type': 'SpikeController'}],
               [cross], tag='Hurdle')


def animal_template(animal):
    return obj('PassingAnimal', (0, 0), (170, 170), [world_canvas(-12), img('animals/%s/figure_happy' % animal),
                                                     trigger((120, 120)), {'type': 'SpikeController'}])


# ----------------------------------------------------------------------------------------------
# Scene pieces

def layer(name, sprite, size, y, mult, order):
    # Tiles overlap by a few units so that no seam shows where they meet.
    tiles = [obj('%sTile%d' % (name, k), (dx, 0), (size[0] + 4, size[1]), [img(sprite, preserveAspect=False)])
             for k, dx in enumerate((-size[0], 0, size[0]))]
    return obj(name, (0, y), size, [world_canvas(order), {'type': 'MoveBackground', 'parallaxEffectMultiplier': [mult, 0]}],
               tiles)


def runner(index, animal):
    s = RUNNER_SPRITES[animal]
    return obj('Runner%d' % index, RUNNER_AT, RUNNER_SIZE, [
        img(s['run']),
        {'type': 'Animator', 'enabled': False},
        {'type': 'AnimatorPoses', 'idleSprite': s['run'], 'bools': ['Jump', 'Eat'], 'sprites': [s['jump'], s['eat']]},
        {'type': 'BoxCollider2D', 'size': list(RUNNER_BOX), 'solid': True},
        {'type': 'Rigidbody2D', 'bodyType': 'dynamic', 'mass': RUNNER_MASS, 'gravityScale': GRAVITY_SCALE, 'constraints': 4},
        {'type': 'PlayerScript', 'JumpForce': JUMP_FORCE, 'EndGamePanel': 'RaceHud/EndGamePanel',
         'SecondLifePanel': 'RaceHud/SecondLifePanel', 'GamePlayManager': GM, 'score': 'RaceHud/ScoreBadge/ScoreLabel',
         'FilledBar': 'RaceHud/LifeBar/FilledBar'}], active=False)


def camera():
    kids = [obj('Ground', (0, GROUND_TOP - 40), (4400, 80), [{'type': 'BoxCollider2D', 'solid': True}], tag='Player'),
            obj('Wall', (WALL_X, 0), (80, 1600), [trigger()], tag='Wall'),
            obj('EatingItemSpawn', ITEM_SPAWN), obj('HurdleSpawn', HURDLE_SPAWN), obj('AnimalsSpawn', ANIMAL_SPAWN)]
    kids += [runner(i, a) for i, a in enumerate(RUNNERS)]
    return obj('Main Camera', (0, 0), None, [{'type': 'Camera', 'backgroundColor': '#8FD8FF'},
                                             {'type': 'CameraMovment', 'movespeed': MOVESPEED, 'enabled': False}],
               kids, tag='MainCamera')


def button(name, pos, size, color, label, method, arg=None, icon=None, label_size=54):
    kids = []
    if icon:
        kids.append(obj(name + 'Icon', (0, 0) if not label else (-size[0] / 2 + 60, 0), (size[1] * 0.6, size[1] * 0.6), [img(icon)]))
    if label:
        kids.append(obj(name + 'Label', (30 if icon else 0, 0), (size[0] - 40, size[1]), [text(label, label_size, '#FFFFFF', True)]))
    h = hook(GM, method, arg, target=GM)
    return obj(name, pos, size, [img(color=color, shape='roundRect', radius=min(size) / 2.6, ray=True, outline=(INK, 5)),
                                 {'type': 'Button', 'onClick': [h]}], kids)


def panel(name, title, body, buttons, active=False, card=(1000, 720)):
    kids = [obj(name + 'Card', (0, 40), card, [img(color='#FFF8E1', shape='roundRect', radius=48, outline=(INK, 6))]),
            obj(name + 'Title', (0, 40 + card[1] / 2 - 90), (card[0] - 80, 110), [text(title, 78, DARK_TEXT, True)])]
    if body:
        kids.append(obj(name + 'Body', (0, 90), (card[0] - 120, 220), [text(body, 46, DARK_TEXT)]))
    kids += buttons
    return obj(name, (0, 0), (1920, 1080), [img(color='#1A1A2699', ray=True)], kids, active=active)


TARGETS = {}


def at(name, pos):
    TARGETS['Race' + name] = list(pos)   # one namespace with the other screens' targets
    return pos


def hud():
    row = -130
    start = panel('StartGamePanel', 'Ready to race?', 'Jump the hurdles, eat the treats!', [
        button('PlayButton', at('PlayButton', (0, row + 40)), (460, 150), GREEN, 'Play', 'StartGamePlay', label_size=70),
        button('HowToPlayButton', at('HowToPlayButton', (-330, row - 140)), (400, 130), BLUE, 'How to play', 'HowToPlay', label_size=46),
        button('ChoosePetButton', at('ChoosePetButton', (330, row - 140)), (400, 130), ORANGE, 'Other pet', 'chooseAnimalPanel', label_size=46),
    ], active=True)
    how = panel('HowToPlayPanel', 'How to play', 'Tap the track, the jump button or the space bar to jump.\n'
                'Treats give points and coins; five hurdle hits end a life.', [
        button('HowToPlayClose', at('HowToPlayClose', (0, row - 110)), BIG, CORAL, 'Got it', 'closePanel', 'RaceHud/HowToPlayPanel')])
    pet_buttons = []
    for i, a in enumerate(RUNNERS):
        x, y = -375 + 150 * i, 60
        pos = at('PetChoice%d' % i, (x, y))
        pet_buttons.append(obj('PetChoice%d' % i, pos, (140, 160), [
            img(color='#FFFFFF', shape='roundRect', radius=30, ray=True, outline=(INK, 4)),
            {'type': 'Button', 'onClick': [hook(GM, 'chooseAnimal', i, target=GM)]}],
            [obj('PetChoice%dPicture' % i, (0, 0), (130, 150), [img(RUNNER_SPRITES[a]['run'])])]))
    pets = panel('RacingModePanel', 'Pick a runner', None, pet_buttons + [
        button('PetPanelClose', at('PetPanelClose', (0, row - 110)), BIG, CORAL, 'Back', 'closePanel', 'RaceHud/RacingModePanel')],
        card=(1100, 720))
    paused = panel('PausedPanel', 'Paused', None, [
        button('ResumeButton', at('ResumeButton', (0, 80)), (460, 150), GREEN, 'Go on', 'pauseGame', label_size=66),
        button('PausedRestart', at('PausedRestart', (-250, -130)), (400, 130), BLUE, 'Restart', 'RestartGame'),
        button('PausedHome', at('PausedHome', (250, -130)), (400, 130), ORANGE, 'Home', 'MainMenu')])
    second = panel('SecondLifePanel', 'One more try?', 'Your runner has a second life.', [
        button('ContinueButton', at('ContinueButton', (-250, row - 40)), (440, 150), GREEN, 'Continue', 'ResumeGamePlay', label_size=60),
        button('DeclineButton', at('DeclineButton', (250, row - 40)), (440, 150), CORAL, 'No, thanks', 'gameFailed', label_size=54)])
    end = panel('EndGamePanel', 'Race over!', 'Well run! Your treats became coins.', [
        button('RestartButton', at('RestartButton', (-380, row - 40)), (360, 140), GREEN, 'Restart', 'RestartGame'),
        button('EndChoosePet', at('EndChoosePet', (40, row - 40)), (360, 140), ORANGE, 'Other pet', 'chooseAnimalPanel'),
        button('EndHome', at('EndHome', (420, row - 40)), (280, 140), BLUE, 'Home', 'MainMenu')], card=(1240, 720))
    kids = [
        obj('TapArea', at('TapArea', TAP_AREA[0]), TAP_AREA[1], [img(color='#FFFFFF00', ray=True),
                                                                {'type': 'Button', 'onClick': [hook(GM, 'jumpPlayer', target=GM)]}]),
        obj('ScoreBadge', SCORE_AT, (300, 110), [img(color='#FFFFFFCC', shape='roundRect', radius=50, outline=(INK, 5))], [
            obj('ScoreCoin', (-100, 0), (80, 80), [img('coin')]),
            obj('ScoreLabel', (40, 0), (180, 100), [text('0', 66, DARK_TEXT, True)])]),
        obj('LifeBar', BAR_AT, BAR_SIZE, [img(color='#FFFFFFCC', shape='roundRect', radius=28, outline=(INK, 5))], [
            obj('LifeHeart', (-BAR_SIZE[0] / 2 - 40, 0), (80, 80), [img('heart')]),
            obj('FilledBar', (0, 0), (BAR_SIZE[0] - 16, BAR_SIZE[1] - 16),
                [img(color='#EF5350', fill=('horizontal', 0, 1))])]),
        obj('StartText', (0, 160), (900, 240), [text('Ready', 150, '#FFFFFF', True)], active=False),
        button('JumpButton', at('JumpButton', JUMP_AT), (220, 220), GOLD, 'Jump', 'jumpPlayer', label_size=58),
        button('HomeButton', at('HomeButton', HOME_AT), (150, 130), BLUE, None, 'MainMenu', icon='home'),
        obj('PauseBtn', at('PauseBtn', PAUSE_AT), (150, 130), [
            img(color=ORANGE, shape='roundRect', radius=50, ray=True, outline=(INK, 5)),
            {'type': 'Button', 'onClick': [hook(GM, 'pauseGame', target=GM)]}], [
            obj('PauseBar1', (-22, 0), (22, 70), [img(color='#FFFFFF', shape='roundRect', radius=8)]),
            obj('PauseBar2', (22, 0), (22, 70), [img(color='#FFFFFF', shape='roundRect', radius=8)])], active=False),
        start, how, pets, paused, second, end]
    return obj('RaceHud', (0, 0), (1920, 1080), [{'type': 'Canvas', 'sortingOrder': 10}], kids)


def manager():
    return obj(GM, None, None, [{
        'type': 'GamePlayManager', 'MainCamera': 'Main Camera', 'SpikeGenrator': 'SpikeGenrator',
        'AnimalGenrator': 'AnimalGenrator', 'HurdleGenrator': 'HurdleGenrator',
        'StartGamePanel': 'RaceHud/StartGamePanel', 'HowToPlayPanel': 'RaceHud/HowToPlayPanel',
        'RacingModePanel': 'RaceHud/RacingModePanel', 'PausedPanel': 'RaceHud/PausedPanel',
        'SecondLifePanel': 'RaceHud/SecondLifePanel', 'EndGamePanel': 'RaceHud/EndGamePanel',
        'PauseBtn': 'RaceHud/PauseBtn', 'Animals': ['Main Camera/Runner%d' % i for i in range(len(RUNNERS))],
        'StartText': 'RaceHud/StartText'}])


def spawners():
    # Disabled until the countdown ends: their start (finding the spawn point, arming the
    # first spawn) runs then.
    return [obj('SpikeGenrator', None, None, [{'type': 'SpikeGenrator', 'enabled': False, 'spike': ITEM_LIST}]),
            obj('AnimalGenrator', None, None, [{'type': 'AnimalGenrator', 'enabled': False,
                                                'spike': [t for t, _ in ANIMALS]}]),
            obj('HurdleGenrator', None, None, [{'type': 'HurdleGenrator', 'enabled': False, 'hurdle': HURDLE_LIST}])]


def scene():
    objects = [layer(*l) for l in LAYERS] + [camera(), hud(), manager()] + spawners()
    return {'name': 'Race', 'objects': objects}


def main(root):
    write_json(root, 'content/scenes/2_race.json', scene())
    for name, sprite, points in ITEMS:
        write_json(root, 'content/templates/%s.json' % name, item_template(name, sprite, points))
    for name, size in HURDLES:
        write_json(root, 'content/templates/%s.json' % name, hurdle_template(name, size))
    for name, animal in ANIMALS:
        write_json(root, 'content/templates/%s.json' % name, animal_template(animal))
    TARGETS['RaceRunnerStand'] = [RUNNER_AT[0], RUNNER_AT[1]]
    write_targets(root, 'race', TARGETS)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else REPO_ROOT)
