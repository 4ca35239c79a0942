#!/usr/bin/env python3
"""Whole-word rename of our own identifiers in C++ files, outside string and
character literals (texts shown to the user, SQL, ini keys and object names
stay as they are).

    rename_words.py MAPFILE [--skip PATH ...] FILE...

MAPFILE holds one "old new" pair a line.  A file where the new name is
already a word (in itself or in its .h/.cpp partner) is left alone for that
pair and named on stderr, so that no rename can silently bind to another
name.  Re-running it after a merge renames what the merge brought in."""
import os
import re
import sys

def split_literals(text, comments_apart=False):
    """(is_literal, piece) over the text; with comments_apart, comments are
    given as literals too."""
    out, i, start, n = [], 0, 0, len(text)
    while i < n:
        c = text[i]
        if c == '/' and text.startswith('//', i):
            j = text.find('\n', i)
            end = n if j < 0 else j
        elif c == '/' and text.startswith('/*', i):
            j = text.find('*/', i + 2)
            end = n if j < 0 else j + 2
        else:
            end = None
        if end is not None:
            if comments_apart:
                out.append((False, text[start:i])); out.append((True, text[i:end]))
                start = end
            i = end
            continue
        m = re.compile(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(').match(text, i)
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            end = text.find(')' + m.group(1) + '"', m.end())
            end = n if end < 0 else end + len(m.group(1)) + 2
            out.append((False, text[start:i])); out.append((True, text[i:end]))
            i = start = end
            continue
        if c in '"\'':
            if c == "'" and i > 0 and text[i - 1].isalnum() and text[i - 1] not in 'uUL8':
                i += 1  # digit separator
                continue
            j = i + 1
            while j < n and text[j] != c:
                if text[j] == '\\': j += 1
                elif text[j] == '\n': break
                j += 1
            out.append((False, text[start:i])); out.append((True, text[i:j + 1]))
            i = start = j + 1
            continue
        i += 1
    out.append((False, text[start:]))
    return out

def words_outside(text):
    """The words of the code, outside literals and comments."""
    return set(re.findall(r'\b\w+\b', ' '.join(p for lit, p in split_literals(text, True) if not lit)))

def partner(path):
    base, ext = os.path.splitext(path)
    other = {'.cpp': '.h', '.h': '.cpp'}.get(ext)
    return base + other if other and os.path.exists(base + other) else None

def main():
    args = sys.argv[1:]
    pairs = [l.split() for l in open(args.pop(0)) if l.strip() and not l.startswith('#')]
    files = [a for a in args]
    # Every file is read before any is written, so that a file's partner is
    # judged as it was.
    texts = {path: open(path, encoding='utf-8').read() for path in files}
    code_words = {path: words_outside(text) for path, text in texts.items()}
    for path in files:
        text = texts[path]
        words = set(code_words[path])
        other = partner(path)
        if other:
            words |= code_words.get(other) or words_outside(open(other, encoding='utf-8').read())
        todo = []
        for old, new in pairs:
            if old not in words: continue
            if new in words:
                print(f'{path}: {old} -> {new} left: {new} is already there', file=sys.stderr)
                continue
            if any(n == new for _, n in todo):
                print(f'{path}: {old} -> {new} left: another name takes {new}', file=sys.stderr)
                continue
            todo.append((old, new))
        if not todo: continue
        table = dict(todo)
        pattern = re.compile(r'\b(' + '|'.join(map(re.escape, table)) + r')\b')
        pieces = [p if lit else pattern.sub(lambda m: table[m.group(1)], p)
                  for lit, p in split_literals(text)]
        new_text = ''.join(pieces)
        if new_text != text:
            open(path, 'w', encoding='utf-8').write(new_text)

main()
