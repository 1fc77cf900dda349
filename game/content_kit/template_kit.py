# SPDX-License-Identifier: MIT
"""The template format's kit, for every content generator (the treatment rooms, the
menus, the reception, the race): node and component builders, the player-script
helpers that write JSON lines at layout positions, and the one JSON writer.

A generator is a module run from the repository root, e.g.

    python3 -m game.animals.cat.make_cat_content [ROOT]

so it imports this kit, and one generator can import another's layout, by their
package paths. Positions are design units (1920x1080, centre origin, y up).
"""
import json, os

# The checkout this kit lives in (game/content_kit/ below it): where generated files go by default.
REPO_ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))


# ----------------------------------------------------------------------------------------------
# Node builders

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


# The ribbon's drawing (content/art/panels/ribbon.svg) is 660 x 130 with its band, the part a
# title sits on, from x 70 to 590; the tails either side carry nothing.
RIBBON_ART, RIBBON_BAND = (660, 130), (70, 590)


def ribbon_band_width(size):
    """How wide the band of a ribbon drawn in a `size` box is (the art keeps its shape)."""
    drawn = min(size[0], size[1] * RIBBON_ART[0] / RIBBON_ART[1])
    return drawn * (RIBBON_BAND[1] - RIBBON_BAND[0]) / RIBBON_ART[0]


def ribbon(name, pos, size, title, font, text_name=None):
    """A title ribbon; the title's box is the band less a margin, so it never runs onto the tails."""
    box_size = (round(ribbon_band_width(size) - 30), round(size[1] * 0.62))
    return obj(name, pos, size, [img('ribbon')],
               [obj(text_name or name + 'Text', (0, 4), box_size, [text(title, font, '#FFFFFF', True)])])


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
# Player scripts: JSON lines at layout positions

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


# ----------------------------------------------------------------------------------------------
# Writing it all

def write_json(root, path, data):
    """Writes `data` as indented JSON to `path` under `root`, making its folder."""
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')


def write_targets(root, name, targets):
    """Writes where a screen's touch targets are ({name: [x, y]}) for the end-to-end tests."""
    write_json(root, 'tests/e2e/scripts/%s_targets.json' % name, dict(sorted(targets.items())))


def generate(root, templates, scripts):
    """Writes `templates` ({file name: tree}) to content/templates and `scripts`
    ({name: lines}) to tests/e2e/scripts under `root`."""
    sdir = os.path.join(root, 'tests/e2e/scripts')
    os.makedirs(sdir, exist_ok=True)
    for name, tree in templates.items():
        write_json(root, os.path.join('content/templates', name), tree)
    for name, lines in scripts.items():
        with open(os.path.join(sdir, name + '.jsonl'), 'w') as f:
            f.write('\n'.join(lines) + '\n')
