// Reads requests from standard input, one a line, and answers each on one
// line of standard output through Color.js (color.min.cjs beside this file):
//   parse TEXT      the CSS colour TEXT as sRGB channels "r g b" (0..1)
//   oklab R G B     the 8-bit sRGB colour as "L a b L C H" (OKLab, OKLCH)
//   gamut L C H     the CSS Color 4 gamut mapping of oklch(L C H) into sRGB, "r g b"
// A request Color.js refuses is answered "error <message>".
'use strict';
const ColorModule = require('./color.min.cjs');
const Color = ColorModule.default || ColorModule;
const readline = require('readline');

function numbers(list) {
    return list.map(v => (Number.isFinite(v) ? v : 0).toPrecision(17)).join(' ');
}

function answer(line) {
    const space = line.indexOf(' ');
    const verb = line.slice(0, space);
    const rest = line.slice(space + 1);
    if (verb === 'parse')
        return numbers(new Color(rest).to('srgb').coords);
    const args = rest.split(' ').map(Number);
    if (verb === 'oklab') {
        const c = new Color('srgb', args.map(v => v / 255));
        return numbers(c.to('oklab').coords.concat(c.to('oklch').coords));
    }
    if (verb === 'gamut')
        return numbers(new Color('oklch', args).toGamut({ space: 'srgb', method: 'css' }).to('srgb').coords);
    throw new Error('unknown request ' + verb);
}

const out = [];
readline.createInterface({ input: process.stdin }).on('line', line => {
    try {
        out.push(answer(line));
    } catch (e) {
        out.push('error ' + e.message);
    }
}).on('close', () => process.stdout.write(out.join('\n') + '\n'));
