#!/usr/bin/env python3
"""Puts BODY between the lines "<!-- NAME:begin -->" and "<!-- NAME:end -->" of
the Markdown file PATH, replacing what stood there; without those lines the
block is added at the end. For the benchmarks that write their results into
docs/performance.md.

    python3 scripts/write-doc-block.py PATH NAME BODY
"""
import re
import sys

path, name, body = sys.argv[1], sys.argv[2], sys.argv[3]
block = '<!-- %s:begin -->\n%s\n<!-- %s:end -->' % (name, body, name)
text = open(path, encoding='utf-8').read()
pattern = re.compile(r'<!-- %s:begin -->.*?<!-- %s:end -->' % (re.escape(name), re.escape(name)), re.S)
text = pattern.sub(lambda m: block, text) if pattern.search(text) else text.rstrip('\n') + '\n\n' + block + '\n'
open(path, 'w', encoding='utf-8').write(text)
