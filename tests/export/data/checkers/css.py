# The custom properties of a style sheet as tinycss2 (Debian's
# python3-tinycss2) reads them: python3 css.py FILE prints
# [[name without "--", "rrggbb"], ...] as JSON. Every rule must be ":root"
# and every declaration a custom property holding one hash token.
# python3 css.py --values FILE takes a value of one hash token or one
# function and prints [[name, value], ...] with value ["hash", "rrggbb"] or
# [function name, [[token type, serialised token], ...]], blanks left out.
import sys, json, tinycss2
values = sys.argv[1] == '--values'
text = open(sys.argv[-1], 'rb').read()
rules, encoding = tinycss2.parse_stylesheet_bytes(text, skip_whitespace=True, skip_comments=True)
assert encoding.name == 'utf-8', encoding
out = []
for r in rules:
    if r.type == 'at-rule' and r.lower_at_keyword == 'charset':
        continue
    assert r.type == 'qualified-rule', r
    assert tinycss2.serialize(r.prelude).strip() == ':root', r.prelude
    for d in tinycss2.parse_declaration_list(r.content, skip_whitespace=True, skip_comments=True):
        assert d.type == 'declaration', d
        assert d.name.startswith('--'), d.name
        tokens = [t for t in d.value if t.type != 'whitespace']
        assert len(tokens) == 1 and (tokens[0].type == 'hash' or values and tokens[0].type == 'function'), d.value
        t = tokens[0]
        if not values:
            out.append([d.name[2:], t.value])
        elif t.type == 'hash':
            out.append([d.name[2:], ['hash', t.value]])
        else:
            args = [[a.type, a.serialize()] for a in t.arguments if a.type != 'whitespace']
            out.append([d.name[2:], [t.lower_name, args]])
print(json.dumps(out))
