#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the catalogue template of every text a player reads, for translators:

    po/pawclinic.pot

It reads the checked-in content and code: each label (a Text component's "text") of
content/templates/*.json and content/scenes/*.json, under the stable id
"<template or scene>:<object path>" the game looks it up by, and each literal the code
shows through tr("id", "English") or marks with PAW_N_("id", "English"), and the names of
the sibling games a SelfCrossPromotion button shows (under "promo.game"). Texts without a
letter (numbers, dashes) are not translated. The translations are po/<language>.po;
gettext's msgmerge brings them up to this template. Run from the repository root:

    python3 -m game.i18n.make_catalogue [ROOT]
"""
import glob, json, os, re, sys

from game.content_kit.template_kit import REPO_ROOT

CODE_TEXT = re.compile(r'\b(?:tr|PAW_N_)\(\s*"((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)"\s*\)')
HEADER = ('# The texts of Paw Clinic a player reads, English as written. Made by\n'
          '# game/i18n/make_catalogue.py from the content and the code: do not edit.\n'
          '# msgctxt is the text\'s stable id: "<template>:<object path>" for a label.\n'
          'msgid ""\n'
          'msgstr ""\n'
          '"Project-Id-Version: pawclinic\\n"\n'
          '"MIME-Version: 1.0\\n"\n'
          '"Content-Type: text/plain; charset=UTF-8\\n"\n'
          '"Content-Transfer-Encoding: 8bit\\n"\n')


def has_letter(s):
    return any(c.isalpha() for c in s)


def label_texts(node, stem, path, out, where):
    """The labels of a template node and its children, in tree order."""
    path = path + [node['name']]
    for c in node.get('components', []):
        t = c.get('text') if c.get('type') == 'Text' else None
        if isinstance(t, str) and has_letter(t):
            out.append((stem + ':' + '/'.join(path), t, where))
        # The sibling games a promotion button names, shown by the code under one id.
        for row in c.get('CP', []) if c.get('type') == 'SelfCrossPromotion' else []:
            out.append(('promo.game', row['GameName'], where))
    for child in node.get('children', []):
        label_texts(child, stem, path, out, where)


def content_texts(src):
    out = []
    for f in sorted(glob.glob(os.path.join(src, 'content/templates/*.json'))):
        stem = os.path.splitext(os.path.basename(f))[0]
        with open(f) as fh:
            label_texts(json.load(fh), stem, [], out, os.path.relpath(f, src))
    for f in sorted(glob.glob(os.path.join(src, 'content/scenes/*.json'))):
        stem = os.path.splitext(os.path.basename(f))[0]
        with open(f) as fh:
            for node in json.load(fh)['objects']:
                label_texts(node, stem, [], out, os.path.relpath(f, src))
    return out


def unescape(s):
    return re.sub(r'\\(.)', lambda m: {'n': '\n', 't': '\t'}.get(m.group(1), m.group(1)), s)


def code_texts(src):
    out = []
    files = []
    for folder in ('engine', 'game', 'app'):
        for ext in ('h', 'cpp'):
            files += glob.glob(os.path.join(src, folder, '**', '*.' + ext), recursive=True)
    for f in sorted(files, key=lambda p: os.path.relpath(p, src)):
        with open(f, encoding='utf-8') as fh:
            code = fh.read()
        for m in CODE_TEXT.finditer(code):
            out.append((unescape(m.group(1)), unescape(m.group(2)), os.path.relpath(f, src)))
    return out


def po_string(s):
    s = s.replace('\\', '\\\\').replace('"', '\\"').replace('\t', '\\t')
    if '\n' not in s:
        return '"%s"' % s.replace('\n', '\\n')
    parts = s.split('\n')
    lines = ['""'] + ['"%s\\n"' % p for p in parts[:-1]] + (['"%s"' % parts[-1]] if parts[-1] else [])
    return '\n'.join(lines)


def catalogue(src):
    """Entries in order of first appearance, one per (id, English), with every place."""
    entries = {}
    for ctx, text, where in content_texts(src) + code_texts(src):
        entries.setdefault((ctx, text), []).append(where)
    chunks = [HEADER]
    for (ctx, text), places in entries.items():
        refs = ''.join('#: %s\n' % p for p in dict.fromkeys(places))
        chunks.append('%smsgctxt %s\nmsgid %s\nmsgstr ""\n' % (refs, po_string(ctx), po_string(text)))
    return '\n'.join(chunks)


def main(root):
    full = os.path.join(root, 'po/pawclinic.pot')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w', encoding='utf-8') as f:
        f.write(catalogue(REPO_ROOT))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else REPO_ROOT)
