# The custom properties of a style sheet as tinycss2 (Debian's
# python3-tinycss2) reads them, values of any kind: python3 css_values.py
# FILE prints [[name without "--", value], ...] as JSON, where value is
# ["hash", "rrggbb"] for a hash token or [function name, [[token type,
# serialised token], ...]] for a function, its blanks left out. Every rule
# must be ":root", every declaration a custom property of one such value.
import sys, json, tinycss2
text = open(sys.argv[1], 'rb').read()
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
        assert len(tokens) == 1, d.value
        t = tokens[0]
        if t.type == 'hash':
            out.append([d.name[2:], ['hash', t.value]])
        else:
            assert t.type == 'function', t
            args = [[a.type, a.serialize()] for a in t.arguments if a.type != 'whitespace']
            out.append([d.name[2:], [t.lower_name, args]])
print(json.dumps(out))
