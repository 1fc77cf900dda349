#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the main menu and the splash scene, and where their touch targets are:

    content/templates/main_menu.json
    content/scenes/0_splash.json
    tests/e2e/scripts/menu_targets.json   (name -> on-screen [x, y] of each target)

The end-to-end tests press the positions in menu_targets.json, so they press where the
layout puts things. Run from the repository root:

    python3 -m game.menus.make_menu_content [ROOT]
"""
import sys, types

from game.content_kit.template_kit import REPO_ROOT, obj, img, text, hook, anchor, ribbon, write_json, write_targets, BUTTON_ART
from game.menus import mode_panels

SCREEN = 'MainView'
INK = '#4A2C1D'          # the outline colour of content/art/STYLE.md
DARK_TEXT = '#5A3A28'
TEAL, GOLD, CORAL, GREEN, BLUE, ORANGE = '#4DB6AC', '#FFB300', '#FF8A65', '#66BB6A', '#42A5F5', '#FFA726'

# ----------------------------------------------------------------------------------------------
# Layout (world positions; the banner may cover x -480..480 below y -390: nothing goes there)

DOCTOR_AT, DOCTOR_FROM = (-560, -80), (-1400, -80)
TITLE_AT, TITLE_FROM = (0, 400), (0, 780)
PLAY_AT = (0, -70)
SIDE_X, SIDE_FROM_X = -850, -1160            # the left column glides in from off screen
SIDE_BUTTONS = [('MoreGamesButton', 'moreGamesButton', 'games', 'Games', 'OnMoreFunButtonClicked', 290),
                ('RateUsButton', 'rateUsButton', 'star', 'Rate us', 'OnRateUsButtonClicked', 110),
                ('PrivacyButton', 'privacyButton', 'scroll', 'Privacy', 'OnPrivacyPolicyButtonClicked', -70),
                ('RestorePurchaseButton', 'restorePurchaseButton', 'restore', 'Restore', 'OnReStorePurchaseButtonClicked', -250)]
RIGHT_X = 850                                # the shop buttons stay where they are placed
RIGHT_BUTTONS = [('ShopButton', 'shopButton', 'shopCart', 'Shop', 'OnShopButtonClicked', 290),
                 ('RemoveAdsButton', 'removeAdsButton', 'noAds', 'No ads', 'OnRemoveAdsButtonClicked', 110)]
SIBLING_AT = [(RIGHT_X, -70), (RIGHT_X, -250)]
SIBLING_ICONS = ['animals/bunny/face_happy', 'animals/tiger/face_happy']   # Pet Salon, Pet Hotel
SIDE_SIZE = (200, 160)
COINS_AT = (-700, 470)
# The choice of language: top right, mirroring the coins, clear of the title's ribbon and its
# sparkles (to x 635) and above the shop's column (from y 370).
LANGUAGE_AT, LANGUAGE_SIZE = (800, 462), (230, 124)
LANGUAGE_ROWS_Y = [140, -30, -200]            # the list's rows on their card, one per language
LANGUAGE_ROW_SIZE = (560, 140)
CROSS_PROMO_AT = (-690, -430)
MODE_Y = -10
MODES = [('CareerModeButton', 'careerBtn', 'trophy', 'Career', 'OnCareerModeButtonClicked', None),
         ('PetCareModeButton', 'petCareBtn', 'pawPrints', 'Pet Care', 'OnPetCareModeButtonClicked', 'petCareLock'),
         ('RandomModeButton', 'randomBtn', 'dice', 'Random', 'OnRandomButtonClicked', 'randomLock'),
         ('RacingModeButton', 'racingBtn', 'raceFlag', 'Racing', 'OnRacingButtonClicked', 'racingLock')]
MODE_X = [-645, -215, 215, 645]
# Each mode card shows a patient beside the mode's icon.
MODE_ANIMALS = {'CareerModeButton': 'cat', 'PetCareModeButton': 'dog', 'RandomModeButton': 'panda', 'RacingModeButton': 'bunny'}
MODE_SIZE = (400, 380)
CARD_SIZE = (1000, 780)
CLOSE_AT = (385, 255)                         # a card's close button, inside its rounded top right corner

WATCH_COUNT = [3, 3, 3]                       # rewarded videos that open pet care, random, racing
COIN_COUNT = [500, 300, 400]                  # their coin prices
COINS_PER_VIDEO = 100                         # the get-coin panel's reward

# The menu's patients: (object, animal, feet, standing height), the last drawn in front.
MENU_ANIMALS = [('PandaFace', 'panda', (490, -300), 280), ('DogFace', 'dog', (330, -405), 320),
                ('CatFace', 'cat', (620, -410), 340, True)]
FIGURE_TOP = {'bunny': 160, 'unicorn': 96}   # extra room above the face frame (content/art/STYLE.md)
TAIL_BOX = {'cat': (262, 280, 178, 272)}     # the cat's tail in its figure (game/treatment/make_animal_figures.py)

targets = {}   # name -> world position, for the tests


def at(name, pos):
    targets[name] = [round(pos[0], 1), round(pos[1], 1)]


# ----------------------------------------------------------------------------------------------
# Builders

def button(name, pos, size, color, label, hooks, icon=None, label_size=52, label_color='#FFFFFF', stacked=False,
           rewarded=None, active=None, extra=None, label_field=None, world=None):
    """A button: drawn art by colour (or a plain round rectangle), an optional icon, a label,
    and either click hooks or, with `rewarded` (its own path), a watch-ad caller whose
    success runs the hooks. `world` is its on-screen position when it differs from `pos`."""
    kids = []
    if icon and stacked:
        kids.append(obj(name + 'Icon', (0, size[1] * 0.15), (size[1] * 0.52, size[1] * 0.52), [img(icon)]))
        kids.append(obj(name + 'Label', (0, -size[1] * 0.3), (size[0] - 24, size[1] * 0.3), [text(label, label_size, label_color, True)]))
    elif icon:
        icon_size = size[1] * 0.6
        kids.append(obj(name + 'Icon', (-size[0] / 2 + icon_size / 2 + 24, 0), (icon_size, icon_size), [img(icon)]))
        kids.append(obj(name + 'Label', (icon_size / 2 + 12, 0), (size[0] - icon_size - 48, size[1] * 0.8),
                        [text(label, label_size, label_color, True)]))
    else:
        kids.append(obj(name + 'Label', (0, 0), (size[0] - 24, size[1] * 0.8), [text(label, label_size, label_color, True)]))
    art = BUTTON_ART.get(color)
    if art == 'buttonGreen' and size[0] / size[1] > 2:
        art = 'buttonGreenWide'
    comps = [img(art, ray=True, preserveAspect=False)] if art else [img(color=color, shape='roundRect', radius=min(size) / 2.8, ray=True, outline=(INK, 6))]
    if rewarded:
        comps += [{'type': 'Button', 'onClick': [hook('RewardVideoAdCaller_CB', 'CallRewardedVideo', target=rewarded)]},
                  {'type': 'RewardVideoAdCaller_CB', 'OnWatchVideoSuccess': hooks}]
    else:
        comps.append({'type': 'Button', 'onClick': hooks})
    if extra:
        comps += extra
    at(name, world or pos)
    return obj(name, pos, size, comps, kids, active=active)


def close_button(name, panel_path, world_panel=(0, 0), method='closeAdPanel'):
    pos = CLOSE_AT
    return button(name, pos, (130, 130), CORAL, '', [hook(SCREEN, method, panel_path)], icon='close', stacked=True, label_size=1,
                  world=(world_panel[0] + pos[0], world_panel[1] + pos[1]))


def dim(name, kids, active=False, scale=None, alpha='99'):
    """A full-screen panel that dims what is under it and catches every touch."""
    return obj(name, (0, 0), (1920, 1080), [img(color='#1B2A33' + alpha, ray=True)], kids, active=active, scale=scale)


def card(kids, title=None, sprite='modeCard', size=CARD_SIZE, pos=(0, 0)):
    out = []
    if title is not None:   # '' keeps the ribbon for a title set at run time
        out.append(ribbon('Ribbon', (0, size[1] / 2 - 20), (700, 130), title, 48))
    return obj('Card', pos, size, [img(sprite, ray=True, preserveAspect=False)], out + kids)


def note(name, words, pos, size, font=46, color=DARK_TEXT, bold=False):
    return obj(name, pos, size, [text(words, font, color, bold)])


# ----------------------------------------------------------------------------------------------
# The main menu

def figure_height(animal, height):
    """A figure's drawn height for a standing height: the bunny's ears and the unicorn's
    horn stand above the others (the figure set's extra room, see content/art/STYLE.md)."""
    return height * (600 + FIGURE_TOP.get(animal, 0)) / 600


def standing(name, animal, feet, height, tail=False):
    """An animal figure standing with its feet at `feet`: the object sits at the feet, so
    rocking it sways the animal from the ground."""
    h = figure_height(animal, height)
    w = h * 440 / (600 + FIGURE_TOP.get(animal, 0))
    k = height / 600                       # design units per figure unit
    kids = []
    if tail:   # the tail behind the tailless figure, pivoting at its root
        tx, ty, tw, th = TAIL_BOX[animal]
        root = (290 - 220, 600 - 520)      # the tail's root in the figure, from its feet centre
        kids.append(obj(name + 'Tail', (root[0] * k, root[1] * k), None, None, [
            obj(name + 'TailArt', ((tx + tw / 2 - 290) * k, (520 - (ty + th / 2)) * k), (tw * k, th * k),
                [img('animals/%s/tail' % animal)])]))
    kids.append(obj(name + 'Figure', (0, h / 2), (w, h), [img('animals/%s/%s' % (animal, 'figure_no_tail' if tail else 'figure'))]))
    return obj(name, feet, None, None, kids)


def entrance():
    kids = [obj('Background', (0, 0), (1920, 1080), [img('menuBackdrop')])]
    # Three patients stand on the grass to the right of the play button, swaying from
    # their feet; the cat's tail wags on its own.
    kids.append(obj('Animals', (0, 0), None, None, [standing(*a) for a in MENU_ANIMALS]))
    kids.append(obj('Doctor', DOCTOR_FROM, (420, 620), [img('menuDoctor')]))
    kids.append(obj('Title', TITLE_FROM, (1100, 170), [img('titleBanner', preserveAspect=False)], [
        obj('TitleText', (0, 10), (900, 140), [text('Paw Clinic', 104, '#FFFFFF', True)])]))
    # Sparkles at both ends of the title, clear of its text, twinkling by themselves.
    sparkles = [obj('Sparkle%d' % i, pos, (size, size), [img('sparkle'), {'type': 'ActionManager', 'actionType': action}])
                for i, (pos, size, action) in enumerate([((-600, 40), 70, 'SCALE'), ((-520, -50), 46, 'ROTATE'),
                                                         ((600, 40), 70, 'SCALE'), ((520, -50), 46, 'ROTATE')], 1)]
    kids.append(obj('TitleParticles', TITLE_AT, None, None, sparkles))
    kids.append(obj('Coins', COINS_AT, (320, 100), [img('coinBadge')], [
        obj('CoinIcon', (-108, 2), (80, 80), [img('coins')]),
        obj('XPText', (36, 2), (200, 80), [text('0', 56, '#E65100', True)])]))
    for name, _field, icon, label, method, y in SIDE_BUTTONS:
        kids.append(button(name, (SIDE_FROM_X, y), SIDE_SIZE, '#FFFDF7', label, [hook(SCREEN, method)], icon=icon, stacked=True,
                           label_size=29, label_color=DARK_TEXT, world=(SIDE_X, y)))
    for name, _field, icon, label, method, y in RIGHT_BUTTONS:
        kids.append(button(name, (RIGHT_X, y), SIDE_SIZE, '#FFFDF7', label, [hook(SCREEN, method)], icon=icon, stacked=True,
                           label_size=32, label_color=DARK_TEXT))
    for i, pos in enumerate(SIBLING_AT, 1):
        kids.append(button('SiblingGameButton%d' % i, pos, SIDE_SIZE, '#FFFDF7', 'Pet Salon' if i == 1 else 'Pet Hotel',
                           [hook(SCREEN, 'OnSiblingGame%dClicked' % i)], icon=SIBLING_ICONS[i - 1], stacked=True, label_size=30,
                           label_color=DARK_TEXT, active=False))   # hidden at every start: never drawn first
    # The cross-promotion card shows the next sibling game each time the menu opens.
    kids.append(obj('CrossPromotion', CROSS_PROMO_AT, (400, 150),
                    [img('coinBadge', ray=True, preserveAspect=False), {'type': 'Button', 'onClick': [hook('SelfCrossPromotion', 'CPClicked', target='CrossPromotion')]},
                     {'type': 'SelfCrossPromotion', 'GameName': 'CrossPromotion/CPName', 'icon': 'CrossPromotion/CPIcon',
                      'CP': [{'GameName': 'Pet Salon', 'PackageName': 'com.pawclinic.petsalon', 'icon': 'animals/bunny/face_happy'},
                             {'GameName': 'Pet Hotel', 'PackageName': 'com.pawclinic.pethotel', 'icon': 'animals/tiger/face_happy'},
                             {'GameName': 'Pony Farm', 'PackageName': 'com.pawclinic.ponyfarm', 'icon': 'animals/unicorn/face_happy'}]}],
                    [obj('CPIcon', (-130, 0), (110, 110), [img('animals/bunny/face_happy')]),
                     obj('CPName', (50, 18), (250, 60), [text('Pet Salon', 40, DARK_TEXT, True)]),
                     obj('CPFree', (50, -36), (250, 44), [text('Play it free!', 30, '#00796B', True)])]))
    at('CrossPromotion', CROSS_PROMO_AT)
    # The label shows the language in use by its short name ("DE"), set by the picker.
    kids.append(button('LanguageButton', LANGUAGE_AT, LANGUAGE_SIZE, '#FFFDF7', '',
                       [hook('LanguagePicker', 'Open', target='LanguagePicker')], icon='globe', label_size=50, label_color=DARK_TEXT))
    kids.append(button('PlayButton', PLAY_AT, (460, 200), GREEN, 'Play', [hook(SCREEN, 'OnPlayButtonClicked')], icon='pawPrints',
                       label_size=84, active=False, extra=[{'type': 'ActionManager', 'actionType': 'SCALE', 'enabled': False}]))
    kids[-1]['scale'] = 0
    ends = [anchor('DoctorEndPoint', DOCTOR_AT), anchor('TitleEndPoint', TITLE_AT), anchor('PlayButtonEndPoint', PLAY_AT)]
    for name, _f, _i, _l, _m, y in SIDE_BUTTONS:
        ends.append(anchor(name + 'EndPoint', (SIDE_X, y)))
    for name, _f, _i, _l, _m, y in RIGHT_BUTTONS:
        ends.append(anchor(name + 'EndPoint', (RIGHT_X, y)))
    kids.append(obj('Anchors', (0, 0), None, None, ends))
    return kids


def mode_selection():
    # Below the game's own title (its ribbon ends at y 322) and above the mode cards (from y 180).
    kids = [ribbon('ModeTitle', (0, 250), (700, 120), 'Choose a mode', 50)]
    for (name, _field, icon, label, method, lock), x in zip(MODES, MODE_X):
        extra_kids = []
        kids.append(obj(name, (x, MODE_Y), MODE_SIZE, [img('modeCard', ray=True, preserveAspect=False),
                                                      {'type': 'Button', 'onClick': [hook(SCREEN, method)]}], [
            obj(name + 'Animal', (-85, 25), (147, 200), [img('animals/%s/figure_happy' % MODE_ANIMALS[name])]),
            obj(name + 'Icon', (85, 20), (130, 130), [img(icon)]),
            obj(name + 'Label', (0, -110), (360, 80), [text(label, 56, DARK_TEXT, True)]),
        ] + ([obj(lock[0].upper() + lock[1:], (130, 130), (110, 110), [img('lock')])] if lock else []) + extra_kids))
        at(name, (x, MODE_Y))
    kids.append(button('ModeCloseButton', mode_panels.PANEL_BACK_AT, (130, 130), CORAL, '', [hook(SCREEN, 'closeAdPanel', 'ModeSelection')],
                       icon='back', stacked=True, label_size=1))
    return dim('ModeSelection', kids, alpha='66')


def loading_panel():
    return dim('LoadingPanel', [card([
        obj('LoadingIcon', (0, 90), (190, 190), [img('hourglass')]),
        note('LoadingText', 'Loading...', (0, -40), (700, 90), 60, DARK_TEXT, True),
        obj('LoadingBar', (0, -170), (760, 70), [img(color='#FFFDF7', shape='roundRect', radius=35, outline=(INK, 6))], [
            obj('LoadingFilled', (0, 0), (740, 54), [img(color=GREEN, shape='roundRect', radius=27, fill=('horizontal', 0, 0))])]),
    ], 'Please wait')], alpha='CC')


def lock_panel():
    kids = [
        note('ErrorPanelText', '', (0, 140), (820, 170), 42, DARK_TEXT),
        obj('ErrorLockIcon', (0, 10), (110, 110), [img('lock')]),
        button('WatchAdButton', (-225, -170), (410, 160), ORANGE, 'Watch Ad 0/3', [hook(SCREEN, 'watchAdToUnlockMode')],
               icon='video', label_size=42, rewarded='ErrorPanel/Card/WatchAdButton'),
        button('CoinUnlockButton', (225, -170), (410, 160), GREEN, '0', [hook(SCREEN, 'purchaseWithCoin')], icon='coins',
               label_size=56),
        close_button('ErrorPanelClose', 'ErrorPanel'),
    ]
    return dim('ErrorPanel', [card(kids, '')])   # the head text is set per mode


def get_coin_panel():
    kids = [
        obj('GetCoinIcon', (0, 120), (170, 170), [img('coins')]),
        note('GetCoinText', 'Not enough coins! Watch a video to get %d coins.' % COINS_PER_VIDEO, (0, -20), (820, 130), 44),
        button('GetCoinWatchButton', (0, -190), (480, 160), ORANGE, '+%d coins' % COINS_PER_VIDEO,
               [hook(SCREEN, 'CoinAddWatchAd', COINS_PER_VIDEO)], icon='video', label_size=46,
               rewarded='GetCoinPanel/Card/GetCoinWatchButton'),
        close_button('GetCoinClose', 'GetCoinPanel'),
    ]
    return dim('GetCoinPanel', [card(kids, 'Get coins')])


def quit_popup():
    kids = [
        obj('QuitIcon', (0, 110), (170, 170), [img('door')]),
        note('QuitText', 'Do you want to leave the clinic?', (0, -30), (820, 110), 52, DARK_TEXT, True),
        button('QuitYesButton', (-220, -190), (360, 150), CORAL, 'Yes', [hook(SCREEN, 'OnQuitYesButtonClicked')], label_size=60),
        button('QuitNoButton', (220, -190), (360, 150), GREEN, 'No', [hook(SCREEN, 'OnQuitNoButtonClicked')], label_size=60),
    ]
    return dim('QuitPopup', [card(kids, 'Goodbye?')], active=True, scale=0)


PACKAGES = [('Pet lover', 'pawPrints', 'Opens the pets up to the panda.'),
            ('Clinic star', 'trophy', 'Every career level, every pet, racing, all the food, and no more ads.'),
            ('Super vet', 'star', 'Everything of the clinic star, as a gift for a friend of the clinic.')]


def shop_panel():
    pages = []
    for i, (name, icon, words) in enumerate(PACKAGES):
        pages.append(obj('Package%d' % i, (0, 75), (700, 380), [{'type': 'PackageController', 'packageId': i}], [
            obj('PackageIcon%d' % i, (0, 110), (170, 170), [img(icon)]),
            note('PackageName%d' % i, name, (0, -20), (660, 80), 58, '#E65100', True),
            note('PackageText%d' % i, words, (0, -120), (660, 130), 38, DARK_TEXT),
        ]))
    kids = pages + [
        button('PreviousPackageButton', (-400, 40), (140, 140), BLUE, '', [hook(SCREEN, 'previousPackage')], icon='back', stacked=True,
               label_size=1),
        button('NextPackageButton', (400, 40), (140, 140), BLUE, '', [hook(SCREEN, 'nextPackage')], icon='next', stacked=True,
               label_size=1),
        button('BuyButton', (0, -250), (420, 150), GREEN, 'Take it', [hook(SCREEN, 'buyPackage')], icon='gift', label_size=52),
        close_button('ShopClose', 'ShopPanel'),
    ]
    return dim('ShopPanel', [card(kids, 'Shop')])


def restore_panel():
    kids = [
        obj('RestoreIcon', (0, 185), (120, 120), [img('restore')]),
        note('RestoreText', 'Start again from the very beginning? This erases everything saved: coins, career levels, pets, '
             'food, purchases and both consents. It cannot be undone.', (0, 10), (860, 200), 40, DARK_TEXT),
        button('RestoreConfirmButton', (0, -200), (440, 150), CORAL, 'Start again', [hook(SCREEN, 'restorePurchase')], icon='restore',
               label_size=48),
        close_button('RestoreClose', 'RestorePurchasePanel'),
    ]
    return dim('RestorePurchasePanel', [card(kids, 'Restore')])


def language_picker():
    """The list of languages over the menu. Each row's label is the language's name in
    itself, written by the picker (never translated, so not in the template); the row of
    the language in use is green and ticked."""
    panel = 'LanguagePicker/LanguagePanel'
    rows = []
    for i, y in enumerate(LANGUAGE_ROWS_Y):
        name = 'LanguageRow%d' % i
        row = button(name, (0, y), LANGUAGE_ROW_SIZE, BLUE, '', [hook('LanguagePicker', 'ChooseRow', i, target='LanguagePicker')],
                     label_size=56)
        row['children'].insert(0, obj(name + 'Tick', (-LANGUAGE_ROW_SIZE[0] / 2 + 75, 0), (86, 86), [img('tick')], active=False))
        rows.append(row)
    close = button('LanguageClose', CLOSE_AT, (130, 130), CORAL, '', [hook('LanguagePicker', 'Close', target='LanguagePicker')],
                   icon='close', stacked=True, label_size=1)
    row_path = [panel + '/Card/LanguageRow%d' % i for i in range(len(LANGUAGE_ROWS_Y))]
    comp = {'type': 'LanguagePicker', 'panel': panel, 'shownCode': 'LanguageButton/LanguageButtonLabel', 'rows': row_path,
            'rowNames': [p + '/' + p.split('/')[-1] + 'Label' for p in row_path],
            'rowTicks': [p + '/' + p.split('/')[-1] + 'Tick' for p in row_path],
            'chosenArt': 'buttonGreenWide', 'otherArt': 'buttonBlue', 'screenTemplate': 'main_menu'}
    return obj('LanguagePicker', (0, 0), None, [comp], [dim('LanguagePanel', [card(rows + [close], 'Language')])])


# The grown-up's gate: a number in words typed on ten keys, a cancel button in the corner.
GATE_KEY_SIZE = (150, 130)
GATE_KEY_X = [-340, -170, 0, 170, 340]
GATE_KEY_ROWS = [(-100, [1, 2, 3, 4, 5]), (-245, [6, 7, 8, 9, 0])]


def grown_up_gate(prefix=''):
    """The gate over everything else of its screen; `prefix` is the path of its parent
    (empty in a template, the canvas's name in a scene). It sits at the screen's centre."""
    gate = prefix + 'GrownUpGate'
    panel = gate + '/GatePanel'
    kids = [
        note('GateReason', '', (-20, 250), (700, 90), 34, DARK_TEXT),
        note('GateQuestion', '', (0, 150), (880, 100), 40, '#E65100', True),
        obj('GateEntryBox', (0, 35), (480, 110), [img(color='#FFFDF7', shape='roundRect', radius=30, outline=(INK, 5))],
            [obj('GateEntryText', (0, 0), (440, 100), [text('_ _ _ _', 72, DARK_TEXT, True)])]),
    ]
    for y, digits in GATE_KEY_ROWS:
        for x, d in zip(GATE_KEY_X, digits):
            kids.append(button('GateKey%d' % d, (x, y), GATE_KEY_SIZE, BLUE, str(d),
                               [hook('GrownUpGate', 'pressDigit', d, target=gate)], label_size=72))
    kids.append(button('GateCancel', CLOSE_AT, (130, 130), CORAL, '', [hook('GrownUpGate', 'Cancel', target=gate)], icon='close',
                       stacked=True, label_size=1))
    comp = {'type': 'GrownUpGate', 'panel': panel, 'reasonText': panel + '/Card/GateReason',
            'questionText': panel + '/Card/GateQuestion', 'entryText': panel + '/Card/GateEntryBox/GateEntryText'}
    return obj('GrownUpGate', (0, 0), None, [comp], [dim('GatePanel', [card(kids, 'Grown-ups only')], alpha='CC')])


CONSENT_END_Y, CONSENT_FROM_Y = -40, 1000


def consent_popup():
    """The consent popup over the menu: it drops in from the top, and goes once agreed
    (straight away when the store already holds the consent)."""
    def pos(local):
        return (local[0], local[1] + CONSENT_END_Y)
    popup = obj('Popup', (0, CONSENT_FROM_Y), CARD_SIZE, [img('modeCard', ray=True, preserveAspect=False)], [
        ribbon('Ribbon', (0, CARD_SIZE[1] / 2 - 20), (700, 130), 'Your consent', 48),
        obj('ConsentIcon', (0, 210), (130, 130), [img('heart')]),
        note('ConsentText', 'Grown-ups: we and our partners use data to show ads that fit. Do you agree?', (0, 60), (840, 180), 42),
        button('IAgreeButton', (0, -130), (440, 150), GREEN, 'I agree', [hook('GDPRConsent', 'OnIAgreeButtonClicked', target='GDPRConsent')],
               label_size=56, world=pos((0, -130))),
        button('ConsentPrivacyButton', (0, -280), (440, 120), BLUE, 'Privacy policy',
               [hook('GDPRConsent', 'OnPrivacyPolicyButtonClicked', target='GDPRConsent')], label_size=44, world=pos((0, -280))),
    ])
    panel = dim('GDPRConsent', [anchor('PopupEndPoint', (0, CONSENT_END_Y)), popup], active=True, alpha='AA')
    panel['components'].append({'type': 'GDPRConsent', 'publisher': 'BRAMBLEQUILL', 'nextScene': 'MAINMENU',
                                'popup': 'GDPRConsent/Popup', 'popupEndPoint': 'GDPRConsent/PopupEndPoint'})
    return panel


def main_menu():
    fields = {
        'doctor': 'Doctor', 'doctorEndPoint': 'Anchors/DoctorEndPoint', 'title': 'Title', 'titleEndPoint': 'Anchors/TitleEndPoint',
        'titleParticles': 'TitleParticles', 'playButton': 'PlayButton', 'playButtonEndPoint': 'Anchors/PlayButtonEndPoint',
        'catFace': 'Animals/CatFace', 'catTate': 'Animals/CatFace/CatFaceTail', 'pandaFace': 'Animals/PandaFace', 'dogFace': 'Animals/DogFace',
        'siblingGameButton1': 'SiblingGameButton1', 'siblingGameButton2': 'SiblingGameButton2',
        'modeSelection': 'ModeSelection', 'careerSelection': 'CareerSelection', 'petCareSelection': 'PetCareSelection',
        'petCareRacingSelection': 'PetCareRacingSelection', 'loadingPanel': 'LoadingPanel', 'errorPanel': 'ErrorPanel',
        'getCoinPanel': 'GetCoinPanel', 'quitPopup': 'QuitPopup', 'shopPanel': 'ShopPanel', 'restorePurchasePanel': 'RestorePurchasePanel',
        'xPText': 'Coins/XPText', 'errorPanelHeadText': 'ErrorPanel/Card/Ribbon/RibbonText', 'errorPanelText': 'ErrorPanel/Card/ErrorPanelText',
        'watchAdTextCount': 'ErrorPanel/Card/WatchAdButton/WatchAdButtonLabel', 'CoinText': 'ErrorPanel/Card/CoinUnlockButton/CoinUnlockButtonLabel',
        'LoadingFilled': 'LoadingPanel/Card/LoadingBar/LoadingFilled', 'watchCount': WATCH_COUNT, 'coinCount': COIN_COUNT,
        'packages': ['ShopPanel/Card/Package%d' % i for i in range(3)], 'BuyBtn': 'ShopPanel/Card/BuyButton',
        'languagePicker': 'LanguagePicker',
    }
    for name, field, *_ in SIDE_BUTTONS + RIGHT_BUTTONS:
        fields[field] = name
        fields[field + 'EndPoint'] = 'Anchors/' + name + 'EndPoint'
    for name, field, _i, _l, _m, lock in MODES:
        fields[field] = 'ModeSelection/' + name
        if lock:
            fields[lock] = 'ModeSelection/%s/%s' % (name, lock[0].upper() + lock[1:])
    comps = [{'type': 'Canvas'}, dict({'type': SCREEN}, **fields)]
    kit = types.SimpleNamespace(button=button, dim=dim, note=note, at=at)
    kids = entrance() + [
        mode_selection(),
        mode_panels.career_selection(kit), mode_panels.pet_selection(kit), mode_panels.race_selection(kit),
        lock_panel(), get_coin_panel(), shop_panel(), restore_panel(), loading_panel(), quit_popup(), language_picker(), consent_popup(),
        grown_up_gate(),
    ]
    return obj('MainMenu', (0, 0), (1920, 1080), comps, kids)


# ----------------------------------------------------------------------------------------------
# The splash scene

SPLASH_ACCEPT_AT, SPLASH_VISIT_AT = (230, -190), (-230, -190)

# The ad front lives on the splash scene's objects and survives scene loads.
AD_FRONT = [
    {'name': 'AdsManagerSplash', 'components': [
        {'type': 'DisableLogs', 'ShowLogs': True},
        {'type': 'AssignAdIds_CB', 'adCaller': 'AdCallingCanvas', 'RemoteManager': 'AdsManagerSplash', 'TestingInEditor': False,
         'IsForFamily': True, 'NetworkTestIds': False, 'wantToSkipFirstAd': False, 'adsPosition': 'Bottom',
         'bannerType': 'Simple_Banner', 'showBanner': 'showBanner'},
        {'type': 'AdsInitilizer'}, {'type': 'AdNetworkAds_CB'}, {'type': 'CheckInternetConnectivity_CB', 'timeOut': 1},
        {'type': 'WatchRewardedVideoAd_CB'}, {'type': 'RemoteConfigManager'}, {'type': 'InitializeAnalytics_CB'}]},
    {'name': 'AdCallingCanvas', 'size': [1920, 1080], 'components': [
        {'type': 'Canvas', 'sortingOrder': 900}, {'type': 'AdsCaller_CB', 'AdsType': 'Menu', 'isSplash': True},
        {'type': 'PrivacyPanel_CB', 'PPPanel': 'AdCallingCanvas/PrivacyPanel'}], 'children': [
        dim('PrivacyPanel', [card([
            note('PrivacyText', 'We show ads to keep the clinic open. Please read and accept our privacy policy.', (0, 60),
                 (820, 200), 44),
            button('WebsiteButton', (-230, -190), (400, 150), BLUE, 'Read policy',
                   [hook('PrivacyPanel_CB', 'VisitWebsite', target='AdCallingCanvas')], label_size=46),
            button('AcceptButton', (230, -190), (400, 150), GREEN, 'Accept',
                   [hook('PrivacyPanel_CB', 'AcceptOurPrivacyPolicy', target='AdCallingCanvas')], label_size=52),
        ], 'Privacy')])]},
]


def splash():
    policy = dim('Policy', [card([
        obj('PolicyIcon', (0, 160), (130, 130), [img('scroll')]),
        note('PolicyText', 'Hello, grown-ups! Paw Clinic shows ads to stay free. Please read our privacy policy, '
             'then press Accept to start.', (0, 0), (840, 200), 42),
        button('VisitButton', SPLASH_VISIT_AT, (400, 150), BLUE, 'Read policy',
               [hook('SplashScript', 'Visit', target='SplashCanvas')], label_size=46),
        button('AcceptButton', SPLASH_ACCEPT_AT, (400, 150), GREEN, 'Accept',
               [hook('SplashScript', 'Accept', target='SplashCanvas')], label_size=52),
    ], 'Privacy Policy')], alpha='AA')
    at('SplashVisit', SPLASH_VISIT_AT)
    at('SplashAccept', SPLASH_ACCEPT_AT)
    canvas = obj('SplashCanvas', None, (1920, 1080), [
        {'type': 'Canvas'},
        {'type': 'SplashScript', 'Loading': 'SplashCanvas/Loading', 'Policy': 'SplashCanvas/Policy',
         'LoadingFilled': 'SplashCanvas/Loading/LoadingBar/Fill'},
        {'type': 'LoadScene'}], [
        obj('Background', None, (1920, 1080), [img('splashBackdrop')]),
        obj('Title', (0, 250), (1300, 200), [img('titleBanner', preserveAspect=False)], [
            obj('TitleText', (0, 10), (1100, 160), [text('Paw Clinic', 120, '#FFFFFF', True)])]),
        obj('SplashCat', (-560, -60), (330, 450), [img('animals/cat/figure_happy')]),
        obj('SplashDoctor', (560, -40), (300, 443), [img('menuDoctor')]),
        obj('Loading', (0, -270), (1920, 200), None, [
            note('LoadingText', 'Loading...', (0, 70), (600, 70), 52, DARK_TEXT, True),
            obj('LoadingBar', (0, -10), (900, 60), [img(color='#FFFDF7', shape='roundRect', radius=30, outline=(INK, 5))], [
                obj('Fill', None, (880, 44), [img(color=GREEN, shape='roundRect', radius=22, fill=('horizontal', 0, 0))])]),
        ], active=False),
        policy,
        grown_up_gate('SplashCanvas/'),
    ])
    return {'name': 'Splash', 'objects': [
        {'name': 'Main Camera', 'tag': 'MainCamera', 'components': [{'type': 'Camera', 'backgroundColor': '#FFFFFF'}]},
        canvas] + AD_FRONT}


# ----------------------------------------------------------------------------------------------
# Writing it all

def main(root):
    menu = main_menu()
    scene = splash()
    write_json(root, 'content/templates/main_menu.json', menu)
    write_json(root, 'content/scenes/0_splash.json', scene)
    write_targets(root, 'menu', targets)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else REPO_ROOT)
