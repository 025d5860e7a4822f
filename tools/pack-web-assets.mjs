// Copies the asset tree for the web build's package, with the JSON files' whitespace between
// tokens taken out: a phone downloads the package before the first frame, and the scenes
// and templates are written indented for people. Only whitespace outside strings goes, so a
// file reads back the same; a file that does not parse is copied as it is, so the game
// reports it as it would the original.
//   node tools/pack-web-assets.mjs FROM TO     (TO is emptied first; TO/.made marks it done)
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [from, to] = process.argv.slice(2);
if (!from || !to) {
  console.error('usage: node tools/pack-web-assets.mjs FROM TO');
  process.exit(2);
}

function compact(text) {
  let out = '';
  let inString = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (inString) {
      out += c;
      if (c === '\\') out += text[++i];
      else if (c === '"') inString = false;
    } else if (c === '"') {
      inString = true;
      out += c;
    } else if (c !== ' ' && c !== '\t' && c !== '\n' && c !== '\r') {
      out += c;
    }
  }
  return out;
}

function pack(src, dst) {
  mkdirSync(dst, { recursive: true });
  for (const entry of readdirSync(src, { withFileTypes: true })) {
    const s = join(src, entry.name);
    const d = join(dst, entry.name);
    if (entry.isDirectory()) {
      pack(s, d);
      continue;
    }
    if (entry.name.endsWith('.json')) {
      const text = readFileSync(s, 'utf8');
      try {
        JSON.parse(text);
        writeFileSync(d, compact(text));
        continue;
      } catch {
        // copied as it is below
      }
    }
    copyFileSync(s, d);
  }
}

rmSync(to, { recursive: true, force: true });
pack(from, to);
writeFileSync(join(to, '.made'), '');
