#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes what navigation lays over the treatment rooms: the home button in the bottom left
corner, the way out for a player with no back key (a mouse or a touch screen), and where
it is for the end-to-end tests:

    content/templates/room_home_button.json
    tests/e2e/scripts/room_targets.json   (name -> on-screen [x, y])

Run from the repository root:

    python3 -m game.shell.make_shell_content [ROOT]
"""
import sys

from game.content_kit.template_kit import REPO_ROOT, button, hook, write_json, write_targets

# The bottom left corner, left of the banner strip and clear of the rooms'
# tools, which come in from the cart on the right and the tables in the middle.
HOME_AT = (-842, -452)
HOME_SIZE = (212, 150)   # the drawn button's own proportions, so the label sits on it


def room_home_button():
    home = button('RoomHomeButton', HOME_AT, HOME_SIZE, '#42A5F5', 'Home', 'NavigationManager', 'OnHomeButtonClicked',
                  icon="home", label_size=26, stacked=True)
    # The button acts on the persistent navigation, not on the room it is laid over.
    for comp in home['components']:
        if comp.get('type') == 'Button':
            comp['onClick'] = [hook('NavigationManager', 'OnHomeButtonClicked', target='/NavigationManager')]
    return home


def main(root):
    write_json(root, 'content/templates/room_home_button.json', room_home_button())
    write_targets(root, 'room', {'RoomHomeButton': list(HOME_AT)})


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else REPO_ROOT)
