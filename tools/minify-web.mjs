// Shrinks the page's scripts in place (the game's JavaScript glue, the advert host and the
// page's own inline scripts):
// local names shortened and dead branches dropped, top-level names kept, since the page and
// the glue reach each other through them. Without the minifier installed (web/node_modules,
// from setup.sh) the scripts stay as they are and the build says so.
//   node tools/minify-web.mjs FILE...   (.js files whole; .html files their inline scripts)
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..');
let minify;
try {
  ({ minify } = await import(pathToFileURL(join(ROOT, 'web', 'node_modules', 'terser', 'main.js'))));
} catch {
  console.log('minify-web: no minifier in web/node_modules (run ./setup.sh); scripts left as they are');
  process.exit(0);
}
const OPTIONS = { compress: { passes: 2 }, mangle: true, toplevel: false };
const INLINE_SCRIPT = /<script>([\s\S]*?)<\/script>/g;

for (const file of process.argv.slice(2)) {
  const text = readFileSync(file, 'utf8');
  if (!file.endsWith('.html')) {
    writeFileSync(file, (await minify(text, OPTIONS)).code);
    continue;
  }
  let out = '';
  let at = 0;
  for (const m of text.matchAll(INLINE_SCRIPT)) {
    out += text.slice(at, m.index) + '<script>' + (await minify(m[1], OPTIONS)).code + '</script>';
    at = m.index + m[0].length;
  }
  writeFileSync(file, out + text.slice(at));
}
