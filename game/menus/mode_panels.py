"""The main menu's three mode panels: the career level map, the pet-care selection
and the racing selection. make_menu_content.py builds them with its own button,
panel and card builders (handed in as `kit`) and records their touch targets.

The map's level -> career step wiring is read from the master career table in
game/treatment/career_table.h: the button with place L loads the step whose
completion reports career position L + 1, so progress opens the map in order.
"""
import os, re

from game.content_kit.template_kit import obj, img, text, hook

HERE = os.path.dirname(os.path.abspath(__file__))
CAREER_TABLE_H = os.path.join(HERE, '..', 'treatment', 'career_table.h')

DARK_TEXT = '#5A3A28'
ORANGE, GREEN = '#FFA726', '#66BB6A'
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
# The career level map: five levels a row, the rows snaking down like a path.

MAP_COLUMNS_X = [-540, -270, 0, 270, 540]   # a shut level's watch-ad button stays on the board
MAP_ROWS_Y = [250, 70, -110, -290]
LEVEL_SIZE = 160
WATCH_AD_SIZE = 120
WATCH_AD_OFFSET = (105, -22)     # beside a shut level, to its lower right


def level_place(place):
    row, col = divmod(place, 5)
    if row % 2:                  # every other row runs right to left
        col = 4 - col
    return MAP_COLUMNS_X[col], MAP_ROWS_Y[row]


def board(name):
    """The card a mode panel lays its buttons on, over the mode selection."""
    return obj(name, (0, -20), (1560, 840), [img('modeCard', preserveAspect=False)])


def career_selection(kit):
    root = 'CareerSelection/Map'
    levels, trail = [], []
    steps = career_steps()
    for place in range(20):
        x, y = level_place(place)
        if place:
            px, py = level_place(place - 1)
            for k in (1, 2):     # two stepping stones between neighbours
                f = k / 3
                trail.append(obj('Trail%d_%d' % (place, k), (px + (x - px) * f, py + (y - py) * f), (26, 26),
                                 [img(color='#FFFFFFCC', shape='circle', outline=('#4A2C1D', 3))]))
        path = '%s/Level%d' % (root, place)
        button_path = path + '/LevelButton%d' % place
        watch_path = path + '/LevelWatchAd%d' % place
        level_button = obj('LevelButton%d' % place, (0, 0), (LEVEL_SIZE, LEVEL_SIZE), [
            img('levelShut', ray=True),
            {'type': 'Button', 'interactable': False,
             'onClick': [hook('LevelController', 'levelLoadingManager', steps[place], target=path)]},
            {'type': 'ActionManager', 'actionType': 'HALFSCALE', 'enabled': False}], [
            obj('LevelNumber%d' % place, (0, 6), (120, 100), [text(str(place + 1), 70, '#FFFFFF', True)], active=False),
            obj('LevelLock%d' % place, (0, 6), (84, 84), [img('lock')]),
        ])
        watch = obj('LevelWatchAd%d' % place, WATCH_AD_OFFSET, (WATCH_AD_SIZE, WATCH_AD_SIZE), [
            img(color=ORANGE, shape='circle', ray=True, outline=('#4A2C1D', 5)),
            {'type': 'Button', 'onClick': [hook('RewardVideoAdCaller_CB', 'CallRewardedVideo', target=watch_path)]},
            {'type': 'RewardVideoAdCaller_CB', 'OnWatchVideoSuccess': [hook('LevelController', 'leveUnlock', target=path)]}], [
            obj('LevelWatchAdIcon%d' % place, (0, 0), (70, 70), [img('video')])], active=False)
        levels.append(obj('Level%d' % place, (x, y), (LEVEL_SIZE, LEVEL_SIZE), [
            {'type': 'LevelController', 'levelId': place, 'levelNumberText': button_path + '/LevelNumber%d' % place,
             'lockImage': button_path + '/LevelLock%d' % place, 'lockBtn': button_path, 'lockedImg': 'levelShut',
             'UnLockedImg': 'levelOpen', 'watchAdBtn': watch_path, 'loadingPanel': LOADING_PANEL,
             'LoadingFilled': LOADING_FILLED}], [level_button, watch]))
        kit.at('Level%d' % place, (x, y))
        kit.at('LevelWatchAd%d' % place, (x + WATCH_AD_OFFSET[0], y + WATCH_AD_OFFSET[1]))
    level_map = obj('Map', (0, 0), (1920, 1080), [
        {'type': 'ShowLevelsWithDelay', 'Levels': ['%s/Level%d' % (root, i) for i in range(20)]}], trail + levels)
    kids = [
        board('MapBoard'),
        obj('MapTitle', (0, 420), (700, 130), [img('ribbon')], [
            obj('MapTitleText', (0, 6), (640, 110), [text('Career', 60, '#FFFFFF', True)])]),
        level_map,
        kit.button('CareerBackButton', (860, 445), (130, 130), '#FF8A65', '', [hook('MainView', 'closeAdPanel', 'CareerSelection')],
                   icon='back', stacked=True, label_size=1),
    ]
    return kit.dim('CareerSelection', kids, alpha='AA')


# ----------------------------------------------------------------------------------------------
# The pet-care selection: six pets, each open in pet-care order or by a rewarded video.

PETS = [('Cat', 'catHappy'), ('Dog', 'dogFace'), ('Bunny', 'bunnyFace'), ('Tiger', 'tigerFace'), ('Panda', 'panda'),
        ('Unicorn', 'unicorn')]
PET_X = [-440, 0, 440]
PET_Y = [180, -170]
PET_SIZE = (360, 310)
PET_WATCH_OFFSET = (150, -110)
SHUT_TINT = '#6D7F88'


def pet_selection(kit):
    root = 'PetCareSelection'
    kids = [board('PetBoard'), obj('PetTitle', (0, 420), (700, 130), [img('ribbon')], [
        obj('PetTitleText', (0, 6), (640, 110), [text('Pick a pet', 60, '#FFFFFF', True)])])]
    for pet, (name, sprite) in enumerate(PETS):
        x, y = PET_X[pet % 3], PET_Y[pet // 3]
        path = '%s/Pet%d' % (root, pet)
        watch_path = path + '/PetWatchAd%d' % pet
        pet_kids = [
            obj('PetPicture%d' % pet, (0, 30), (210, 210), [img(sprite, color=SHUT_TINT)]),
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
        kids.append(obj('Pet%d' % pet, (x, y), PET_SIZE, [
            img('modeCard', ray=True, preserveAspect=False),
            {'type': 'Button', 'interactable': False, 'onClick': [hook('PetController', 'onPlayGame', pet, target=path)]},
            controller, {'type': 'ActionManager', 'actionType': 'HALFSCALE'}], pet_kids))   # the controller starts first
        kit.at('Pet%d' % pet, (x, y - 40))   # the picture, clear of the watch-ad button
    kids.append(kit.button('PetBackButton', (860, 445), (130, 130), '#FF8A65', '', [hook('MainView', 'closeAdPanel', root)],
                           icon='back', stacked=True, label_size=1))
    return kit.dim(root, kids, alpha='AA')


# ----------------------------------------------------------------------------------------------
# The racing selection: every pet can run.

RUNNER_X = [-700, -420, -140, 140, 420, 700]
RUNNER_Y = 0
RUNNER_SIZE = (250, 300)


def race_selection(kit):
    root = 'PetCareRacingSelection'
    kids = [board('RaceBoard'), obj('RaceTitle', (0, 300), (760, 130), [img('ribbon')], [
                obj('RaceTitleText', (0, 6), (700, 110), [text('Pick a runner', 60, '#FFFFFF', True)])]),
            kit.note('RaceNote', 'Who runs the race today?', (0, 190), (900, 70), 46, DARK_TEXT, True)]
    for runner, ((name, sprite), x) in enumerate(zip(PETS, RUNNER_X)):
        kids.append(obj('Runner%d' % runner, (x, RUNNER_Y), RUNNER_SIZE, [
            img('modeCard', ray=True, preserveAspect=False),
            {'type': 'Button', 'onClick': [hook('ReceController', 'onRacingModeGame', runner, target=root)]},
            {'type': 'ActionManager', 'actionType': 'HALFSCALE'}], [
            obj('RunnerPicture%d' % runner, (0, 30), (180, 180), [img(sprite)]),
            obj('RunnerName%d' % runner, (0, -105), (220, 60), [text(name, 44, DARK_TEXT, True)])]))
        kit.at('Runner%d' % runner, (x, RUNNER_Y))
    kids.append(kit.button('RaceBackButton', (860, 445), (130, 130), '#FF8A65', '', [hook('MainView', 'closeAdPanel', root)],
                           icon='back', stacked=True, label_size=1))
    panel = kit.dim(root, kids, alpha='AA')
    panel['components'].append({'type': 'ReceController', 'loadingPanel': LOADING_PANEL, 'LoadingFilled': LOADING_FILLED})
    return panel
