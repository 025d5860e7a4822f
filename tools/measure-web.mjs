// Measures the web build's figures, each beside its goal: the first package a player
// downloads before anything shows (html + js + wasm + data, gzip -9) and the time from
// navigation to the first drawn frame in headless Chromium, on a desktop-sized page and on
// a phone page (390 x 844 CSS pixels at twice the density). A measurement, not a test: it
// prints and exits 0 unless the build is missing; a figure off its goal reads "NOT met".
//   node tools/measure-web.mjs [RUNS] [BUILD]   (after cmake --build --preset web; npm ci in web/)
// BUILD is the web build's folder, build-web by default: another one measures an older build
// the same way.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..');
const BUILD = process.argv[3] ? resolve(process.argv[3]) : join(ROOT, 'build-web');
const GOALS = {
  firstPackageBytes: 0.6 * 1024 * 1024,
  medianMs: 500,
  worstMs: 1000,
};

// playwright-core lives in web/node_modules, so the browser helpers load from there.
const { launchChromium, PHONE } = await import(join(ROOT, 'web', 'lib', 'chromium.mjs'));
const { serveStatic } = await import(join(ROOT, 'web', 'lib', 'staticServer.mjs'));

const FIRST_PACKAGE = ['index.html', 'sanguo.js', 'sanguo.wasm', 'sanguo.data'];
if (!FIRST_PACKAGE.every((f) => existsSync(join(BUILD, f)))) {
  console.error('no web build in build-web: run cmake --preset web && cmake --build --preset web');
  process.exit(1);
}

const mb = (n) => (n / 1024 / 1024).toFixed(2) + ' MB';
const verdict = (ok) => (ok ? 'met' : 'NOT met');
const rows = [];

let raw = 0;
let gz = 0;
console.log('file            raw        gzip -9');
for (const f of FIRST_PACKAGE) {
  const bytes = readFileSync(join(BUILD, f));
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gz += packed;
  console.log(`${f.padEnd(14)} ${mb(bytes.length).padStart(9)}  ${mb(packed).padStart(9)}`);
}
console.log(`${'total'.padEnd(14)} ${mb(raw).padStart(9)}  ${mb(gz).padStart(9)}`);
// What the page fetches once the first frame is drawn (the music) is not in that package.
const late = [];
const walk = (dir) => {
  if (!existsSync(dir)) return;
  for (const name of readdirSync(dir)) {
    const file = join(dir, name);
    if (statSync(file).isDirectory()) walk(file);
    else if (!name.startsWith('.')) late.push(file);
  }
};
walk(join(BUILD, 'assets'));
for (const file of late) {
  const bytes = readFileSync(file);
  console.log(`after the first frame: ${relative(BUILD, file)} ${mb(bytes.length)}, ` +
    `${mb(gzipSync(bytes, { level: 9 }).length)} gzip`);
}
rows.push(['web first package (gzip -9)', mb(gz), `<= ${mb(GOALS.firstPackageBytes)}`,
  gz <= GOALS.firstPackageBytes]);

const runs = Number(process.argv[2] ?? 7);
const PAGES = [
  ['desktop page 1280 x 720', { viewport: { width: 1280, height: 720 } }],
  ['phone page 390 x 844 x 2', PHONE],
];
const server = await serveStatic(BUILD);
const browser = await launchChromium();

async function firstFrameTime(options) {
  // A fresh context each time: nothing cached from the run before.
  const context = await browser.newContext(options);
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.sanguoFirstFrameTime !== undefined, null,
      { timeout: 60000 });
    return await page.evaluate(() => {
      // Where the time went: the files' arrival, then the marks the game sets as it starts.
      const phases = { 'page parsed': performance.getEntriesByType('navigation')[0]?.domInteractive };
      for (const r of performance.getEntriesByType('resource')) {
        const name = r.name.split('/').pop();
        if (['sanguo.js', 'sanguo.wasm', 'sanguo.data'].includes(name)) phases[name + ' fetched'] = r.responseEnd;
      }
      for (const m of performance.getEntriesByType('mark')) {
        if (m.name.startsWith('sanguo:')) phases[m.name.slice(7)] = m.startTime;
      }
      return { first: window.sanguoFirstFrameTime, phases };
    });
  } finally {
    await context.close();
  }
}

try {
  // The browser's own start (its GPU process, which a phone has running already) lands on
  // whichever page comes first; one visit that is not counted takes it.
  await firstFrameTime(PHONE);
  for (const [name, options] of PAGES) {
    const times = [];
    const phases = {};
    for (let i = 0; i < runs; ++i) {
      const run = await firstFrameTime(options);
      times.push(run.first);
      for (const [phase, at] of Object.entries(run.phases)) {
        if (at !== undefined) (phases[phase] ??= []).push(at);
      }
    }
    times.sort((a, b) => a - b);
    // Median time since navigation at which each step of the start-up was reached.
    const medianOf = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    const steps = Object.entries(phases).map(([phase, ats]) => [phase, medianOf(ats)])
      .sort((a, b) => a[1] - b[1]);
    console.log(`${name}: start-up, median ms since navigation: ` +
      steps.map(([phase, at]) => `${phase} ${at.toFixed(0)}`).join(', '));
    const median = times[Math.floor(times.length / 2)];
    const worst = times[times.length - 1];
    console.log(`${name}: first frame after ${times.map((t) => t.toFixed(0)).join(', ')} ms`);
    rows.push([`first frame, ${name}, median`, `${median.toFixed(0)} ms`,
      `<= ${GOALS.medianMs} ms`, median <= GOALS.medianMs]);
    rows.push([`first frame, ${name}, worst of ${runs}`, `${worst.toFixed(0)} ms`,
      `<= ${GOALS.worstMs} ms`, worst <= GOALS.worstMs]);
  }
} finally {
  await browser.close();
  await server.close();
}

console.log('');
console.log(`${'figure'.padEnd(44)} ${'now'.padStart(10)}  ${'goal'.padEnd(12)}`);
for (const [figure, now, goal, ok] of rows) {
  console.log(`${figure.padEnd(44)} ${now.padStart(10)}  ${goal.padEnd(12)} ${verdict(ok)}`);
}
console.log('(local loopback server and software WebGL: no network time, slower drawing than a phone)');
