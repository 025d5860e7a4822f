// Measures the web build: the size of what a player downloads (raw and gzip) and the time
// from navigation to the first drawn frame in headless Chromium. A measurement, not a test:
// it prints and exits 0 unless the build is missing.
//   node tools/measure-web.mjs [RUNS]        (after cmake --build --preset web; npm ci in web/)
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..');
const BUILD = join(ROOT, 'build-web');
const SIZE_GOAL = 3 * 1024 * 1024;
const TIME_GOAL_MS = 2000;

// playwright-core lives in web/node_modules, so the browser helpers load from there.
const { launchChromium, PHONE } = await import(join(ROOT, 'web', 'lib', 'chromium.mjs'));
const { serveStatic } = await import(join(ROOT, 'web', 'lib', 'staticServer.mjs'));

const files = ['index.html', 'sanguo.js', 'sanguo.wasm', 'sanguo.data'];
if (!files.every((f) => existsSync(join(BUILD, f)))) {
  console.error('no web build in build-web: run cmake --preset web && cmake --build --preset web');
  process.exit(1);
}

const mb = (n) => (n / 1024 / 1024).toFixed(2) + ' MB';
let raw = 0;
let gz = 0;
console.log('file            raw        gzip');
for (const f of files) {
  const bytes = readFileSync(join(BUILD, f));
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gz += packed;
  console.log(`${f.padEnd(14)} ${mb(bytes.length).padStart(9)}  ${mb(packed).padStart(9)}`);
}
console.log(`${'total'.padEnd(14)} ${mb(raw).padStart(9)}  ${mb(gz).padStart(9)}   goal <= ${mb(SIZE_GOAL)} gzip: ${gz <= SIZE_GOAL ? 'met' : 'NOT met'}`);

const runs = Number(process.argv[2] ?? 3);
const server = await serveStatic(BUILD);
const browser = await launchChromium();
const times = [];
try {
  for (let i = 0; i < runs; ++i) {
    // A fresh context each time: nothing cached from the run before.
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.sanguoFirstFrameTime !== undefined, null, { timeout: 60000 });
    times.push(await page.evaluate(() => window.sanguoFirstFrameTime));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`navigation to first frame: ${times.map((t) => t.toFixed(0) + ' ms').join(', ')}; ` +
  `median ${median.toFixed(0)} ms   goal <= ${TIME_GOAL_MS} ms: ${median <= TIME_GOAL_MS ? 'met' : 'NOT met'}`);
console.log('(local loopback server and software WebGL: no network time, slower drawing than a phone)');
