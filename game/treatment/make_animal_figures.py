#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the six animals' figure set: content/art/animals/<animal>/.

Every animal gets a whole standing figure and a face, each in four expressions
(resting, alert, crying, happy). The cat's and the dog's faces are their rooms' heads
(content/art/cat/head_*.svg, content/art/dog/head_*.svg), read and set on a standing body,
so the figures outside the rooms are the animals the rooms show. The other four are drawn
here on the same face frame (390 x 370 units, the eyes where the cat's are), so their rooms
can lay eyelids over them the way the cat's room does.

Run from the checkout: python3 -m game.treatment.make_animal_figures [output root]   (default: the checkout)
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
ART = os.path.join(ROOT, 'content', 'art')

OUTLINE = '#4A2C1D'
EXPRESSIONS = ('resting', 'alert', 'crying', 'happy')
ANIMALS = ('cat', 'dog', 'bunny', 'tiger', 'panda', 'unicorn')

# The face frame every head is drawn in; room heads of other sizes are scaled into it.
FACE_W, FACE_H = 390, 370
# The figure: the head on top, the standing body below it.
FIG_W, FIG_H = 440, 600


def stroke(width=6):
    return (f'stroke="{OUTLINE}" stroke-linejoin="round" stroke-linecap="round" '
            f'stroke-width="{width}"')


def shape(d, fill, width=6, extra=''):
    """A filled shape with the outline drawn again on top (fill first, outline last)."""
    return (f' <path d="{d}" fill="{fill}"{extra}/>\n', f' <path d="{d}" fill="none" {stroke(width)}/>\n')


def outlined(d, fill, width=6):
    return f' <path d="{d}" fill="{fill}" {stroke(width)}/>\n'


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {height}" '
            f'width="{width}" height="{height}">\n{body}</svg>\n')


def inner(svg_text):
    """The drawing inside an SVG file, without its <svg> element."""
    m = re.search(r'<svg[^>]*>(.*)</svg>', svg_text, re.S)
    return m.group(1).strip('\n') + '\n'


def view_box(svg_text):
    m = re.search(r'viewBox="0 0 ([0-9.]+) ([0-9.]+)"', svg_text)
    return float(m.group(1)), float(m.group(2))


# --- expressions, drawn on the face frame (eyes at 115/275, 173 as on the cat's head) ---

def eyes(iris, iris_rx, iris_ry, pupil_rx, pupil_ry):
    out = ''
    for cx in (115, 275):
        out += f' <ellipse cx="{cx}" cy="173" rx="38" ry="42" fill="#FFFFFF" {stroke(5)}/>\n'
    for cx in (119, 271):
        out += f' <ellipse cx="{cx}" cy="178" rx="{iris_rx}" ry="{iris_ry}" fill="{iris}"/>\n'
    for cx in (119, 271):
        out += f' <ellipse cx="{cx}" cy="180" rx="{pupil_rx}" ry="{pupil_ry}" fill="#2A1A12"/>\n'
    out += ' <circle cx="108" cy="164" r="9" fill="#FFFFFF"/><circle cx="260" cy="164" r="9" fill="#FFFFFF"/>\n'
    out += ' <circle cx="126" cy="190" r="4" fill="#FFFFFF"/><circle cx="278" cy="190" r="4" fill="#FFFFFF"/>\n'
    return out


def blush(color='#FF9AAE', opacity=0.6):
    return (f' <ellipse cx="86" cy="240" rx="24" ry="12" fill="{color}" fill-opacity="{opacity}"/>'
            f'<ellipse cx="304" cy="240" rx="24" ry="12" fill="{color}" fill-opacity="{opacity}"/>\n')


def expression(kind, a):
    iris = a['iris']
    mouth_y = a.get('mouth_y', 0)
    shift = f' transform="translate(0 {mouth_y})"' if mouth_y else ''
    if kind == 'resting':
        face = eyes(iris, 26, 32, 15, 22)
        face += f' <g{shift}><path d="M195 256 L195 270 M160 272 C172 290 190 288 195 270 C200 288 218 290 230 272" fill="none" {stroke(5)}/>\n'
        face += a.get('teeth', '') + ' </g>\n'
        return face + blush()
    if kind == 'alert':
        face = eyes(iris, 18, 22, 10, 15)
        face += f' <path d="M82 116 C98 104 124 102 142 110 M248 110 C266 102 292 104 308 116" fill="none" {stroke(6)}/>\n'
        face += (f' <g{shift}><ellipse cx="195" cy="292" rx="20" ry="24" fill="#8E2B3A" {stroke(5)}/>\n'
                 ' <ellipse cx="195" cy="302" rx="11" ry="9" fill="#FF7F98"/></g>\n')
        return face
    if kind == 'crying':
        face = eyes(iris, 24, 28, 14, 19)
        face += f' <path d="M80 128 C100 118 124 126 146 112 M244 112 C266 126 290 118 310 128" fill="none" {stroke(6)}/>\n'
        face += f' <path d="M160 300 C175 282 215 282 230 300" fill="none" {stroke(6)}{shift}/>\n'
        face += (' <path d="M96 206 C84 232 78 262 90 278 C102 292 120 280 118 260 C116 240 106 222 96 206 Z" '
                 'fill="#6EC6FF" stroke="#2B7BB9" stroke-width="4" stroke-linejoin="round"/>\n'
                 ' <path d="M294 206 C306 232 312 262 300 278 C288 292 270 280 272 260 C274 240 284 222 294 206 Z" '
                 'fill="#6EC6FF" stroke="#2B7BB9" stroke-width="4" stroke-linejoin="round"/>\n'
                 ' <ellipse cx="100" cy="256" rx="5" ry="9" fill="#FFFFFF" fill-opacity="0.8"/>'
                 '<ellipse cx="290" cy="256" rx="5" ry="9" fill="#FFFFFF" fill-opacity="0.8"/>\n')
        return face
    # happy: closed arcs, an open smile with a tongue, rosy cheeks
    arcs = 'M80 184 C92 150 138 150 150 184 M240 184 C252 150 298 150 310 184'
    face = f' <path d="{arcs}" fill="none" {stroke(8)}/>\n'
    if a.get('happy_eye'):  # closed eyes on dark patches need a light line to show
        face += f' <path d="{arcs}" fill="none" stroke="{a["happy_eye"]}" stroke-width="4" stroke-linecap="round"/>\n'
    face += (f' <g{shift}><path d="M150 276 C160 330 230 330 240 276 Z" fill="#8E2B3A" {stroke(5)}/>\n'
             ' <path d="M172 306 C180 290 210 290 218 306 C210 320 180 320 172 306 Z" fill="#FF7F98"/></g>\n')
    return face + blush('#FF7F98', 0.65)


# --- the four heads drawn here: base (fur, ears, markings), then expression, then nose ---

FACE_PATH = ('M195 58 C300 58 368 120 364 206 C372 236 356 250 340 256 C322 318 262 352 195 352 '
             'C128 352 68 318 50 256 C34 250 18 236 26 206 C22 120 90 58 195 58 Z')
ROUND_FACE = 'M195 62 C296 62 360 122 360 208 C360 294 290 352 195 352 C100 352 30 294 30 208 C30 122 94 62 195 62 Z'
FACE_SHADE = 'M52 262 C80 320 130 348 195 348 C260 348 310 320 338 262 C300 300 250 316 195 316 C140 316 90 300 52 262 Z'
HIGHLIGHT = ' <ellipse cx="130" cy="102" rx="46" ry="18" fill="#FFFFFF" fill-opacity="0.4" transform="rotate(-20 130 102)"/>\n'
WHISKERS = (f' <path d="M120 262 L30 250 M120 276 L34 290 M270 262 L360 250 M270 276 L356 290" fill="none" '
            f'stroke="{OUTLINE}" stroke-opacity="0.75" stroke-width="4" stroke-linecap="round"/>\n')
PINK_NOSE = f' <path d="M178 238 L212 238 L195 256 Z" fill="#FF7F98" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>\n'


def round_ear(cx, cy, r, fill, inner_fill):
    return (f' <circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {stroke(6)}/>\n'
            f' <circle cx="{cx + (8 if cx < 195 else -8)}" cy="{cy + 8}" r="{r * 0.55:.0f}" fill="{inner_fill}"/>\n')


def tiger_base(a):
    out = round_ear(84, 92, 44, a['fur'], a['cream'])
    out += round_ear(306, 92, 44, a['fur'], a['cream'])
    fill, line = shape(FACE_PATH, a['fur'])
    out += fill
    out += f' <path d="{FACE_SHADE}" fill="{a["shade"]}"/>\n'
    # forehead and cheek stripes, tapering inwards
    out += (f' <path d="M168 62 C176 80 180 96 184 112 C188 94 190 78 192 60 Z M222 62 C214 80 210 96 206 112 '
            f'C202 94 200 78 198 60 Z" fill="{a["stripe"]}"/>\n'
            f' <path d="M150 70 C160 84 166 96 168 108 C154 100 146 88 140 74 Z M240 70 C230 84 224 96 222 108 '
            f'C236 100 244 88 250 74 Z" fill="{a["stripe"]}"/>\n'
            f' <path d="M26 196 C50 198 66 204 80 214 C60 216 42 212 28 208 Z M30 236 C52 234 68 238 80 246 '
            f'C60 250 44 248 34 246 Z M364 196 C340 198 324 204 310 214 C330 216 348 212 362 208 Z '
            f'M360 236 C338 234 322 238 310 246 C330 250 346 248 356 246 Z" fill="{a["stripe"]}"/>\n')
    out += f' <path d="M112 262 C112 214 278 214 278 262 C278 312 236 334 195 334 C154 334 112 312 112 262 Z" fill="{a["cream"]}"/>\n'
    out += line + HIGHLIGHT + WHISKERS
    return out


def panda_base(a):
    out = round_ear(82, 90, 48, a['patch'], a['patch_shade'])
    out += round_ear(308, 90, 48, a['patch'], a['patch_shade'])
    fill, line = shape(ROUND_FACE, a['fur'])
    out += fill + f' <path d="{FACE_SHADE}" fill="{a["shade"]}"/>\n'
    # the eye patches: tilted black ovals the eyes sit in
    out += (f' <ellipse cx="112" cy="186" rx="58" ry="70" fill="{a["patch"]}" transform="rotate(28 112 186)"/>\n'
            f' <ellipse cx="278" cy="186" rx="58" ry="70" fill="{a["patch"]}" transform="rotate(-28 278 186)"/>\n')
    out += f' <ellipse cx="195" cy="272" rx="74" ry="52" fill="{a["cream"]}"/>\n'
    return out + line + HIGHLIGHT


def bunny_base(a):
    out = ''
    for side in (-1, 1):
        x = 195 + side * 62
        ear = (f'M{x - 40} 96 C{x - 58} 0 {x - 44} -140 {x} -150 C{x + 44} -140 {x + 58} 0 {x + 40} 96 Z')
        inside = (f'M{x - 20} 70 C{x - 32} 0 {x - 24} -100 {x} -112 C{x + 24} -100 {x + 32} 0 {x + 20} 70 Z')
        f, l = shape(ear, a['fur'])
        out += f + f' <path d="{inside}" fill="#FF9AAE"/>\n' + l
        out += (f' <ellipse cx="{x - 18}" cy="-80" rx="8" ry="40" fill="#FFFFFF" fill-opacity="0.45"/>\n')
    fill, line = shape(ROUND_FACE, a['fur'])
    out += fill + f' <path d="{FACE_SHADE}" fill="{a["shade"]}"/>\n'
    out += (f' <ellipse cx="160" cy="268" rx="44" ry="36" fill="{a["cream"]}"/>'
            f'<ellipse cx="230" cy="268" rx="44" ry="36" fill="{a["cream"]}"/>\n')
    out += line + HIGHLIGHT
    out += (f' <path d="M128 262 L50 254 M128 276 L54 290 M262 262 L340 254 M262 276 L336 290" fill="none" '
            f'stroke="{OUTLINE}" stroke-opacity="0.75" stroke-width="4" stroke-linecap="round"/>\n')
    return out


UNICORN_FACE = ('M195 50 C292 50 352 110 352 196 C352 240 340 270 330 290 C312 330 262 354 195 354 '
                'C128 354 78 330 60 290 C50 270 38 240 38 196 C38 110 98 50 195 50 Z')


def unicorn_base(a):
    out = ''
    # mane falling behind the head, in three pastel locks
    for color, d in ((a['mane'][2], 'M60 120 C10 170 6 250 40 320 C60 280 64 230 70 190 Z'),
                     (a['mane'][1], 'M330 120 C384 170 388 250 352 320 C332 280 326 230 320 190 Z')):
        out += outlined(d, color)
    for side in (-1, 1):
        x = 195 + side * 104
        ear = f'M{x - 32} 96 L{x + side * 10} -6 L{x + 32} 96 Z'
        out += outlined(ear, a['fur'])
        out += f' <path d="M{x - 16} 84 L{x + side * 6} 24 L{x + 16} 84 Z" fill="#FFB3CC"/>\n'
    # the golden horn with its spiral bands
    out += outlined('M168 66 L195 -88 L222 66 Z', a['horn'])
    out += (f' <path d="M174 40 L214 28 M180 8 L210 -2 M186 -24 L204 -32" fill="none" stroke="{a["horn_shade"]}" '
            f'stroke-width="6" stroke-linecap="round"/>\n')
    out += f' <path d="M168 66 L195 -88 L222 66 Z" fill="none" {stroke(6)}/>\n'
    fill, line = shape(UNICORN_FACE, a['fur'])
    out += fill + f' <path d="{FACE_SHADE}" fill="{a["shade"]}"/>\n'
    out += f' <ellipse cx="195" cy="282" rx="96" ry="62" fill="{a["cream"]}"/>\n'
    out += line + HIGHLIGHT
    # the forelock over the brow
    out += outlined('M150 70 C170 40 230 36 250 64 C236 100 210 110 190 120 C196 100 190 84 150 70 Z', a['mane'][0], 5)
    return out


def unicorn_nose(a):
    return (f' <ellipse cx="166" cy="252" rx="9" ry="6" fill="{OUTLINE}" fill-opacity="0.8"/>'
            f'<ellipse cx="224" cy="252" rx="9" ry="6" fill="{OUTLINE}" fill-opacity="0.8"/>\n')


def black_nose(a):
    return (f' <path d="M172 230 C172 218 218 218 218 230 C218 244 204 254 195 254 C186 254 172 244 172 230 Z" '
            f'fill="#2E2424" {stroke(4)}/>\n'
            ' <ellipse cx="186" cy="228" rx="8" ry="4" fill="#FFFFFF" fill-opacity="0.55"/>\n')


BUNNY_TEETH = (f' <path d="M183 276 L183 296 C183 300 207 300 207 296 L207 276 Z" fill="#FFFFFF" {stroke(4)}/>\n'
               f' <path d="M195 278 L195 298" fill="none" {stroke(3)}/>\n')

# Palettes and features of each drawn animal. `top` is the room above the face frame that
# ears or a horn need; the face frame's eyes stay at the same place below it.
DRAWN = {
    'bunny': dict(fur='#EFE6EC', shade='#D8C8D3', cream='#FFFFFF', iris='#8D6E63', top=160,
                  base=bunny_base, nose=lambda a: PINK_NOSE, teeth=BUNNY_TEETH),
    'tiger': dict(fur='#FF9A3C', shade='#E5781F', stripe='#5A3320', cream='#FFF6EA', iris='#E0A526', top=0,
                  base=tiger_base, nose=lambda a: PINK_NOSE),
    'panda': dict(fur='#FBF8F3', shade='#DDD6CC', patch='#3B3232', patch_shade='#5C5050', cream='#FFFFFF',
                  iris='#8D6E63', top=0, base=panda_base, nose=black_nose, happy_eye='#FFFFFF'),
    'unicorn': dict(fur='#FBF6FF', shade='#E4D6F0', cream='#FFE3EE', iris='#AB47BC', horn='#FFD54F',
                    horn_shade='#FFB300', mane=('#F48FB1', '#CE93D8', '#81D4FA'), top=96, mouth_y=14,
                    base=unicorn_base, nose=unicorn_nose),
}


def drawn_face(animal, kind):
    a = DRAWN[animal]
    body = a['base'](a) + expression(kind, a) + a['nose'](a)
    return body


# --- the room heads of the cat and the dog ---

ROOM_HEADS = {
    'cat': {'resting': 'cat/head_resting.svg', 'alert': 'cat/head_alert.svg',
            'crying': 'cat/head_crying.svg', 'happy': 'cat/head_happy.svg'},
    'dog': {'resting': 'dog/head_resting.svg', 'alert': 'dog/head_alert.svg',
            'crying': 'dog/head_sick.svg', 'happy': 'dog/head_happy.svg'},
}


def room_face(animal, kind):
    """The room's head, scaled into the face frame (its drawing, and its top overhang)."""
    with open(os.path.join(ART, ROOM_HEADS[animal][kind])) as f:
        text = f.read()
    w, h = view_box(text)
    k = min(FACE_W / w, FACE_H / h)
    dx, dy = (FACE_W - w * k) / 2, (FACE_H - h * k) / 2
    return f' <g transform="translate({dx:g} {dy:g}) scale({k:g})">\n{inner(text)} </g>\n'


def face_drawing(animal, kind):
    if animal in ROOM_HEADS:
        return room_face(animal, kind), 0
    return drawn_face(animal, kind), DRAWN[animal]['top']


# --- standing bodies ---

BODY_PALETTES = {
    'cat': dict(fur='#FFB547', shade='#F0922E', cream='#FFE6BF', mark='#E37B22', paw='#FF9AAE'),
    'dog': dict(fur='#E8B673', shade='#C98E4B', cream='#FFF1DC', mark='#8D5A34', paw='#6F4426'),
    'bunny': dict(fur='#EFE6EC', shade='#D8C8D3', cream='#FFFFFF', mark=None, paw='#FF9AAE'),
    'tiger': dict(fur='#FF9A3C', shade='#E5781F', cream='#FFF6EA', mark='#5A3320', paw='#FF9AAE'),
    'panda': dict(fur='#FBF8F3', shade='#DDD6CC', cream='#FFFFFF', mark='#3B3232', paw='#5C5050'),
    'unicorn': dict(fur='#FBF6FF', shade='#E4D6F0', cream='#FFE3EE', mark=None, paw='#B39DDB'),
}

BODY = 'M130 560 C96 500 100 380 150 330 C180 306 260 306 290 330 C340 380 344 500 310 560 Z'
BODY_SHADE = 'M112 500 C124 540 140 556 150 560 L290 560 C300 556 316 540 328 500 C300 530 140 530 112 500 Z'
BELLY = 'M160 556 C150 470 170 400 220 396 C270 400 290 470 280 556 Z'
ARM_L = 'M150 346 C116 360 96 420 104 468 C110 496 146 494 150 468 C154 432 162 396 172 372 Z'
ARM_R = 'M290 346 C324 360 344 420 336 468 C330 496 294 494 290 468 C286 432 278 396 268 372 Z'


def tail(animal, p):
    """Drawn before the body, so it shows beside it. The cat's curls up in an S."""
    def curl(d, width, fill, tip=None):
        out = f' <path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{width + 12}" stroke-linecap="round"/>\n'
        out += f' <path d="{d}" fill="none" stroke="{fill}" stroke-width="{width}" stroke-linecap="round"/>\n'
        if tip:
            out += tip
        return out
    if animal in ('cat', 'tiger'):
        d = 'M290 520 C360 530 410 500 404 440 C398 390 350 380 366 330 C374 306 396 300 410 306'
        bands = (f' <path d="M372 522 L394 500 M404 460 L376 452 M384 400 L360 414 M366 350 L390 360" fill="none" '
                 f'stroke="{p["mark"]}" stroke-width="12" stroke-linecap="round"/>\n')
        tip = (f' <path d="M366 330 C374 306 396 300 410 306" fill="none" stroke="{p["mark"] if animal == "tiger" else p["shade"]}" '
               f'stroke-width="28" stroke-linecap="round"/>\n')
        return curl(d, 30, p['fur'], bands + tip + f' <path d="M300 512 C350 520 384 504 390 470" fill="none" stroke="#FFFFFF" stroke-opacity="0.4" stroke-width="6" stroke-linecap="round"/>\n')
    if animal == 'dog':
        d = 'M300 500 C346 490 372 452 380 404'
        tip = f' <path d="M372 430 C376 420 378 412 380 404" fill="none" stroke="{p["cream"]}" stroke-width="30" stroke-linecap="round"/>\n'
        return curl(d, 34, p['fur'], tip)
    if animal == 'bunny':
        return (f' <circle cx="328" cy="500" r="38" fill="#FFFFFF" {stroke(6)}/>\n'
                ' <circle cx="318" cy="488" r="12" fill="#FFFFFF" fill-opacity="0.8"/>\n')
    if animal == 'panda':
        return f' <ellipse cx="312" cy="528" rx="26" ry="20" fill="{p["mark"]}" {stroke(5)}/>\n'
    # unicorn: a flowing tail of three pastel locks
    out = ''
    for color, dx in (('#81D4FA', 28), ('#CE93D8', 12), ('#F48FB1', 0)):
        d = f'M296 470 C350 450 {390 + dx} 480 {380 + dx} 540 C{372 + dx} 572 {344 + dx} 584 {326 + dx} 576 C{350 + dx} 546 340 506 300 500 Z'
        out += outlined(d, color, 5)
    return out


def feet(animal, p):
    out = ''
    for cx in (170, 270):
        if animal == 'unicorn':
            out += outlined(f'M{cx - 44} 584 C{cx - 44} 540 {cx + 44} 540 {cx + 44} 584 Z', p['fur'])
            out += outlined(f'M{cx - 44} 584 L{cx - 44} 570 L{cx + 44} 570 L{cx + 44} 584 Z', p['paw'], 5)
            continue
        fill = p['mark'] if animal == 'panda' else p['fur']
        out += f' <ellipse cx="{cx}" cy="566" rx="50" ry="26" fill="{fill}" {stroke(6)}/>\n'
        out += (f' <path d="M{cx - 14} 552 L{cx - 14} 574 M{cx + 14} 552 L{cx + 14} 574" fill="none" {stroke(4)}/>\n')
        out += f' <ellipse cx="{cx - 20}" cy="556" rx="16" ry="6" fill="#FFFFFF" fill-opacity="0.4"/>\n'
    return out


def arms(animal, p):
    fill = p['mark'] if animal == 'panda' else p['fur']
    out = ''
    for d in (ARM_L, ARM_R):
        out += outlined(d, fill)
    if animal == 'unicorn':
        out += (outlined('M104 468 C110 496 146 494 150 468 L150 460 L104 460 Z', p['paw'], 5) +
                outlined('M336 468 C330 496 294 494 290 468 L290 460 L336 460 Z', p['paw'], 5))
    else:
        out += (f' <path d="M116 474 L118 488 M134 476 L134 490 M324 474 L322 488 M306 476 L306 490" '
                f'fill="none" {stroke(4)}/>\n')
    return out


def body_marks(animal, p):
    if animal in ('cat', 'tiger'):
        return (f' <path d="M112 420 C128 424 140 432 148 444 M108 460 C124 464 136 470 144 480 '
                f'M328 420 C312 424 300 432 292 444 M332 460 C316 464 304 470 296 480" fill="none" '
                f'stroke="{p["mark"]}" stroke-width="12" stroke-linecap="round"/>\n')
    if animal == 'dog':
        return f' <path d="M296 340 C330 360 344 420 332 470 C312 450 300 400 276 372 Z" fill="{p["mark"]}"/>\n'
    if animal == 'panda':
        # the black band over the shoulders
        return f' <path d="M132 360 C170 320 270 320 308 360 C300 380 280 384 220 384 C160 384 140 380 132 360 Z" fill="{p["mark"]}"/>\n'
    return ''


# The box around each tail in body units (x, y, width, height), for the tail on its own.
TAIL_BOX = {'cat': (262, 280, 178, 272), 'tiger': (262, 280, 178, 272), 'dog': (276, 374, 128, 150),
            'bunny': (284, 456, 88, 88), 'panda': (280, 502, 64, 52), 'unicorn': (290, 444, 150, 150)}


def standing_body(animal, with_tail=True):
    p = BODY_PALETTES[animal]
    out = f' <ellipse cx="220" cy="584" rx="170" ry="14" fill="{OUTLINE}" fill-opacity="0.18"/>\n'
    if with_tail:
        out += tail(animal, p)
    fill, line = shape(BODY, p['fur'])
    out += fill + f' <path d="{BODY_SHADE}" fill="{p["shade"]}"/>\n'
    out += f' <path d="{BELLY}" fill="{p["cream"]}"/>\n' + body_marks(animal, p) + line
    out += ' <ellipse cx="172" cy="372" rx="30" ry="12" fill="#FFFFFF" fill-opacity="0.35" transform="rotate(-30 172 372)"/>\n'
    out += feet(animal, p) + arms(animal, p)
    return out


def figure(animal, kind, with_tail=True):
    face, top = face_drawing(animal, kind)
    # The head sits on the shoulders, a little over the body's top; ears or a horn rise above.
    head = f' <g transform="translate({(FIG_W - FACE_W) / 2:g} {top})">\n{face} </g>\n'
    body = standing_body(animal, with_tail)
    return svg(FIG_W, FIG_H + top, f' <g transform="translate(0 {top})">\n{body} </g>\n' + head)


def tail_alone(animal):
    """The tail cut to its own box, for screens that wag it over the tailless figure."""
    x, y, w, h = TAIL_BOX[animal]
    return svg(w, h, f' <g transform="translate({-x} {-y})">\n{tail(animal, BODY_PALETTES[animal])} </g>\n')


def face(animal, kind):
    drawing, top = face_drawing(animal, kind)
    return svg(FACE_W, FACE_H + top, f' <g transform="translate(0 {top})">\n{drawing} </g>\n')


def files():
    """Every file of the set, keyed by its path under content/art."""
    out = {}
    for animal in ANIMALS:
        for kind in EXPRESSIONS:
            out[f'animals/{animal}/figure_{kind}.svg'] = figure(animal, kind)
            out[f'animals/{animal}/face_{kind}.svg'] = face(animal, kind)
        out[f'animals/{animal}/figure_no_tail.svg'] = figure(animal, 'resting', with_tail=False)
        out[f'animals/{animal}/tail.svg'] = tail_alone(animal)
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else ROOT
    for rel, text in files().items():
        path = os.path.join(root, 'content', 'art', rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as f:
            f.write(text)


if __name__ == '__main__':
    main()
