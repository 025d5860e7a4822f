// Copies the asset tree for the web build's package, with the JSON files' whitespace between
// tokens taken out: a phone downloads the package before the first frame, and the scenes
// and templates are written indented for people. Only whitespace outside strings goes, so a
// file reads back the same; a file that does not parse is copied as it is, so the game
// reports it as it would the original.
//   node tools/pack-web-assets.mjs FROM TO [LATE]   (TO is emptied first; TO/.made marks it done)
// With LATE, what only the game scenes need (their scenes, templates and HUD packages) goes
// into that one bundle file instead of TO, for the page to fetch after the first frame; the
// title screen's scene and package and the tables stay in TO. The bundle is a run of
// records, numbers little-endian: u32 byte length of the path, the path (UTF-8, relative to
// the asset root), u32 byte length of the contents, the contents (app/web/LateAssets.h).
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [from, to, lateBundle] = process.argv.slice(2);
if (!from || !to) {
  console.error('usage: node tools/pack-web-assets.mjs FROM TO [LATE]');
  process.exit(2);
}

// Paths relative to the asset root that the title screen needs; of these folders, only they
// ship first.
const FIRST = new Set(['Scenes/Login.json', 'UI/Login.json']);
const LATE_FOLDERS = ['Prefab/', 'Scenes/', 'UI/'];
const isLate = (path) => lateBundle && !FIRST.has(path) && LATE_FOLDERS.some((f) => path.startsWith(f));
const lateRecords = [];
function addLate(path, bytes) {
  const name = Buffer.from(path, 'utf8');
  const head = Buffer.alloc(4);
  head.writeUInt32LE(name.length);
  const size = Buffer.alloc(4);
  size.writeUInt32LE(bytes.length);
  lateRecords.push(head, name, size, bytes);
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

function packed(s, name) {
  if (name.endsWith('.json')) {
    const text = readFileSync(s, 'utf8');
    try {
      JSON.parse(text);
      return Buffer.from(compact(text), 'utf8');
    } catch {
      // kept as it is below
    }
  }
  return null;
}

function pack(src, dst, rel) {
  mkdirSync(dst, { recursive: true });
  // In name order, so the bundle comes out the same on every machine.
  const entries = readdirSync(src, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1));
  for (const entry of entries) {
    const s = join(src, entry.name);
    const d = join(dst, entry.name);
    const path = rel + entry.name;
    if (entry.isDirectory()) {
      pack(s, d, path + '/');
      continue;
    }
    const bytes = packed(s, entry.name);
    if (isLate(path)) addLate(path, bytes ?? readFileSync(s));
    else if (bytes) writeFileSync(d, bytes);
    else copyFileSync(s, d);
  }
}

rmSync(to, { recursive: true, force: true });
pack(from, to, '');
if (lateBundle) writeFileSync(lateBundle, Buffer.concat(lateRecords));
writeFileSync(join(to, '.made'), '');
