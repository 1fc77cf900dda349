# SPDX-License-Identifier: MIT
"""The main menu's three mode panels: the career level map, the pet-care selection
and the racing selection. make_menu_content.py builds them with its own button,
panel and card builders (handed in as `kit`) and records their touch targets.

The map's level -> career step wiring is read from the master career table in
game/treatment/career_table.h: the button with place L loads the step whose
completion reports career position L + 1, so progress opens the map in order.
"""
import os, re

from game.content_kit.template_kit import obj, img, text, hook, ribbon

HERE = os.path.dirname(os.path.abspath(__file__))
CAREER_TABLE_H = os.path.join(HERE, '..', 'treatment', 'career_table.h')

DARK_TEXT = '#5A3A28'
ORANGE, GREEN = '#FFA726', '#66BB6A'
# A full-screen panel's back button: on the right, below the top corner where a full-screen ad
# puts its close button (design 730..910 x 365..475), so a press meant for an ad that has just
# gone, by itself or a moment before, never lands on it and shuts the panel that opened under it.
PANEL_BACK_AT = (860, 280)

LOADING_PANEL = 'LoadingPanel'
LOADING_FILLED = 'LoadingPanel/Card/LoadingBar/LoadingFilled'


def career_steps():
    """[step id loaded by map place 0, 1, ... 19], from the master career table."""
    with open(CAREER_TABLE_H) as f:
        rows = re.findall(r'\{(\d+), (\d+), GameScene::(\w+), "(\w+)"\}', f.read())
    by_position = {int(position): int(step) for position, step, _screen, _end in rows}
    if sorted(by_position) != list(range(1, 21)):
        raise SystemExit('%s: expected 20 career levels with positions 1..20' % CAREER_TABLE_H)
    return [by_position[place + 1] for place in range(20)]


# ----------------------------------------------------------------------------------------------
# The career level map: one road that reads like a page, levels 1 to 10 left to right on
# the upper row, a turn down the right edge and back along the middle, and 11 to 20 left
# to right on the lower row. Each shut level's watch-ad badge hangs under it.

MAP_PER_ROW = 10
MAP_X0, MAP_DX = -675, 150
MAP_ROWS_Y = [200, -170]
MAP_WAVE = 15                    # every other level sits a little higher: the road winds
LEVEL_SIZE = 130
WATCH_AD_SIZE = 120
WATCH_AD_OFFSET = (0, -(LEVEL_SIZE / 2 + WATCH_AD_SIZE / 2 + 4))   # under its level, clear of the padlock
ROAD_WIDTH = 48
ROAD_TURN_X = 712                # the road's turns, clear of the board's edges
ROAD_RETURN_Y = -50              # the road back along the middle, between the rows' badges and the lower row
ROAD_COLOUR, ROAD_EDGE = '#F6DDB8', '#4A2C1D'
GLOW_SIZE, DONE_SIZE = 190, 64


def level_place(place):
    row, col = divmod(place, MAP_PER_ROW)
    return MAP_X0 + col * MAP_DX, MAP_ROWS_Y[row] + (MAP_WAVE if col % 2 else -MAP_WAVE)


def road():
    """The road under the levels: the two rows, the turn down on the right, the way back
    along the middle and the turn down on the left; the edges first, so the joins merge."""
    x_end = MAP_X0 + (MAP_PER_ROW - 1) * MAP_DX
    top, bottom = MAP_ROWS_Y
    bars = [((MAP_X0 - 40 + x_end) / 2, top, x_end - MAP_X0 + 40, ROAD_WIDTH),
            (ROAD_TURN_X, (top + ROAD_RETURN_Y) / 2, ROAD_WIDTH, top - ROAD_RETURN_Y + ROAD_WIDTH),
            (0, ROAD_RETURN_Y, 2 * ROAD_TURN_X + ROAD_WIDTH, ROAD_WIDTH),
            (-ROAD_TURN_X, (ROAD_RETURN_Y + bottom) / 2, ROAD_WIDTH, ROAD_RETURN_Y - bottom + ROAD_WIDTH),
            ((-ROAD_TURN_X + x_end + 40) / 2, bottom, x_end + 40 + ROAD_TURN_X, ROAD_WIDTH)]
    edges = [obj('RoadEdge%d' % i, (x, y), (w + 10, h + 10), [img(color=ROAD_EDGE, shape='roundRect', radius=(ROAD_WIDTH + 10) / 2)])
             for i, (x, y, w, h) in enumerate(bars, 1)]
    fills = [obj('Road%d' % i, (x, y), (w, h), [img(color=ROAD_COLOUR, shape='roundRect', radius=ROAD_WIDTH / 2)])
             for i, (x, y, w, h) in enumerate(bars, 1)]
    return edges + fills


def board(name):
    """The card a mode panel lays its buttons on, over the mode selection."""
    return obj(name, (0, -20), (1560, 840), [img('modeCard', preserveAspect=False)])


def career_selection(kit):
    root = 'CareerSelection/Map'
    hand_path = root + '/LockedHand'
    levels = []
    steps = career_steps()
    for place in range(20):
        x, y = level_place(place)
        path = '%s/Level%d' % (root, place)
        button_path = path + '/LevelButton%d' % place
        watch_path = path + '/LevelWatchAd%d' % place
        level_button = obj('LevelButton%d' % place, (0, 0), (LEVEL_SIZE, LEVEL_SIZE), [
            img('levelShut', ray=True),
            {'type': 'Button', 'interactable': False,
             'onClick': [hook('LevelController', 'levelLoadingManager', steps[place], target=path)],
             'onRefusedClick': [hook('LockedNudge', 'nudge', target=path)]},
            {'type': 'ActionManager', 'actionType': 'HALFSCALE', 'enabled': False}], [
            obj('LevelNumber%d' % place, (0, 5), (100, 84), [text(str(place + 1), 58, '#FFFFFF', True)], active=False),
            obj('LevelLock%d' % place, (0, 5), (70, 70), [img('lock')]),
        ])
        watch = obj('LevelWatchAd%d' % place, WATCH_AD_OFFSET, (WATCH_AD_SIZE, WATCH_AD_SIZE), [
            img(color=ORANGE, shape='circle', ray=True, outline=('#4A2C1D', 5)),
            {'type': 'Button', 'onClick': [hook('RewardVideoAdCaller_CB', 'CallRewardedVideo', target=watch_path)]},
            {'type': 'RewardVideoAdCaller_CB', 'OnWatchVideoSuccess': [hook('LevelController', 'leveUnlock', target=path)]}], [
            obj('LevelWatchAdIcon%d' % place, (0, 0), (70, 70), [img('video')])], active=False)
        glow = obj('LevelNext%d' % place, (0, 0), (GLOW_SIZE, GLOW_SIZE),
                   [img(color='#FFD54FB0', shape='circle', outline=('#FFB300', 6))], active=False)
        done = obj('LevelDone%d' % place, (LEVEL_SIZE * 0.36, LEVEL_SIZE * 0.36), (DONE_SIZE, DONE_SIZE), [img('star')], active=False)
        levels.append(obj('Level%d' % place, (x, y), (LEVEL_SIZE, LEVEL_SIZE), [
            {'type': 'LevelController', 'levelId': place, 'levelNumberText': button_path + '/LevelNumber%d' % place,
             'lockImage': button_path + '/LevelLock%d' % place, 'lockBtn': button_path, 'lockedImg': 'levelShut',
             'UnLockedImg': 'levelOpen', 'watchAdBtn': watch_path, 'loadingPanel': LOADING_PANEL,
             'LoadingFilled': LOADING_FILLED},
            {'type': 'LevelProgressMark', 'levelId': place, 'doneMark': path + '/LevelDone%d' % place,
             'nextGlow': path + '/LevelNext%d' % place},
            {'type': 'LockedNudge', 'card': button_path, 'badge': watch_path, 'hand': hand_path}],
            [glow, level_button, done, watch]))
        kit.at('Level%d' % place, (x, y))
        kit.at('LevelWatchAd%d' % place, (x + WATCH_AD_OFFSET[0], y + WATCH_AD_OFFSET[1]))
    trail = road()
    levels.append(obj('LockedHand', (0, 0), (100, 100), [img('handDown')], active=False))
    level_map = obj('Map', (0, 0), (1920, 1080), [
        {'type': 'ShowLevelsWithDelay', 'Levels': ['%s/Level%d' % (root, i) for i in range(20)]}], trail + levels)
    kids = [
        board('MapBoard'),
        ribbon('MapTitle', (0, 420), (700, 130), 'Career', 56),
        level_map,
        kit.button('CareerBackButton', PANEL_BACK_AT, (130, 130), '#FF8A65', '', [hook('MainView', 'closeAdPanel', 'CareerSelection')],
                   icon='back', stacked=True, label_size=1),
    ]
    return kit.dim('CareerSelection', kids, alpha='AA')


# ----------------------------------------------------------------------------------------------
# The pet-care selection: six pets, each open in pet-care order or by a rewarded video.

PETS = [(name, 'animals/%s/figure' % name.lower()) for name in ('Cat', 'Dog', 'Bunny', 'Tiger', 'Panda', 'Unicorn')]
PET_X = [-440, 0, 440]
PET_Y = [180, -170]
PET_SIZE = (360, 310)
PET_WATCH_OFFSET = (150, -110)
SHUT_TINT = '#6D7F88'


def pet_selection(kit):
    root = 'PetCareSelection'
    kids = [board('PetBoard'), ribbon('PetTitle', (0, 420), (700, 130), 'Pick a pet', 56)]
    for pet, (name, sprite) in enumerate(PETS):
        x, y = PET_X[pet % 3], PET_Y[pet // 3]
        path = '%s/Pet%d' % (root, pet)
        watch_path = path + '/PetWatchAd%d' % pet
        pet_kids = [
            obj('PetPicture%d' % pet, (0, 35), (230, 230), [img(sprite, color=SHUT_TINT)]),
            obj('PetName%d' % pet, (-30, -110), (280, 64), [text(name, 48, DARK_TEXT, True)]),
            obj('PetLock%d' % pet, (-130, 110), (90, 90), [img('lock')]),
        ]
        if pet:   # the cat is always open; every other pet can be opened by a video
            pet_kids.append(obj('PetWatchAd%d' % pet, PET_WATCH_OFFSET, (130, 130), [
                img(color=ORANGE, shape='circle', ray=True, outline=('#4A2C1D', 5)),
                {'type': 'Button', 'onClick': [hook('RewardVideoAdCaller_CB', 'CallRewardedVideo', target=watch_path)]},
                {'type': 'RewardVideoAdCaller_CB', 'OnWatchVideoSuccess': [hook('PetController', 'leveUnlock', target=path)]}], [
                obj('PetWatchAdIcon%d' % pet, (0, 0), (76, 76), [img('video')])]))
            kit.at('PetWatchAd%d' % pet, (x + PET_WATCH_OFFSET[0], y + PET_WATCH_OFFSET[1]))
        controller = {'type': 'PetController', 'id': pet, 'lockBtn': path, 'lockImage': path + '/PetLock%d' % pet,
                      'animalImage': path + '/PetPicture%d' % pet, 'loadingPanel': LOADING_PANEL, 'LoadingFilled': LOADING_FILLED}
        if pet:
            controller['watchAdBtn'] = watch_path
        nudge = {'type': 'LockedNudge', 'hand': root + '/LockedHand'}
        if pet:
            nudge['badge'] = watch_path
        kids.append(obj('Pet%d' % pet, (x, y), PET_SIZE, [
            img('modeCard', ray=True, preserveAspect=False),
            {'type': 'Button', 'interactable': False, 'onClick': [hook('PetController', 'onPlayGame', pet, target=path)],
             'onRefusedClick': [hook('LockedNudge', 'nudge', target=path)]},
            controller, {'type': 'ActionManager', 'actionType': 'HALFSCALE'}, nudge], pet_kids))   # the controller starts first
        kit.at('Pet%d' % pet, (x, y - 40))   # the picture, clear of the watch-ad button
    kids.append(obj('LockedHand', (0, 0), (100, 100), [img('handDown')], active=False))
    kids.append(kit.button('PetBackButton', PANEL_BACK_AT, (130, 130), '#FF8A65', '', [hook('MainView', 'closeAdPanel', root)],
                           icon='back', stacked=True, label_size=1))
    return kit.dim(root, kids, alpha='AA')


# ----------------------------------------------------------------------------------------------
# The racing selection: every pet can run.

# Six cards inside the board's 1560 width, with a margin either side of its rounded edge.
RUNNER_X = [-600, -360, -120, 120, 360, 600]
RUNNER_Y = -20
RUNNER_SIZE = (220, 300)


def race_selection(kit):
    root = 'PetCareRacingSelection'
    kids = [board('RaceBoard'), ribbon('RaceTitle', (0, 300), (760, 130), 'Pick a runner', 52),
            kit.note('RaceNote', 'Who runs the race today?', (0, 190), (900, 70), 46, DARK_TEXT, True)]
    for runner, ((name, sprite), x) in enumerate(zip(PETS, RUNNER_X)):
        kids.append(obj('Runner%d' % runner, (x, RUNNER_Y), RUNNER_SIZE, [
            img('modeCard', ray=True, preserveAspect=False),
            {'type': 'Button', 'onClick': [hook('ReceController', 'onRacingModeGame', runner, target=root)]},
            {'type': 'ActionManager', 'actionType': 'HALFSCALE'}], [
            obj('RunnerPicture%d' % runner, (0, 30), (180, 180), [img(sprite)]),
            obj('RunnerName%d' % runner, (0, -105), (200, 60), [text(name, 40, DARK_TEXT, True)])]))
        kit.at('Runner%d' % runner, (x, RUNNER_Y))
    kids.append(kit.button('RaceBackButton', PANEL_BACK_AT, (130, 130), '#FF8A65', '', [hook('MainView', 'closeAdPanel', root)],
                           icon='back', stacked=True, label_size=1))
    panel = kit.dim(root, kids, alpha='AA')
    panel['components'].append({'type': 'ReceController', 'loadingPanel': LOADING_PANEL, 'LoadingFilled': LOADING_FILLED})
    return panel
