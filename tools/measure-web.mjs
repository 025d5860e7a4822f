// Measures the web build's figures, each beside its goal: the first package a player
// downloads before anything shows (html + js + wasm + data + the advert host script,
// gzip -9), the time from navigation to the first drawn frame in headless Chromium, on a
// desktop-sized page and on a phone page (390 x 844 CSS pixels at twice the density), and
// on the phone page how play runs: frames a second and draw calls per frame on the title,
// in Game_1 at rest and in a 200 v 200 battle (the page's ?bench=battle), and the game
// step's time per frame in that battle. Software WebGL sets its own ceiling, so frame rates
// are judged as a ratio to the title's in the same run. A measurement, not a test: it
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
  firstPackageBytes: 0.45 * 1024 * 1024,
  medianMs: 300,
  worstMs: 600,
  battleFpsRatio: 0.8,
  restFpsRatio: 0.9,
  battleDraws: 60,
  restDraws: 40,
  battleStepMs: 1.0,
};
// Seconds of play sampled in each place, and how many visits the medians are taken over.
const SAMPLE_SECONDS = 3;
const PLAY_RUNS = 3;

// playwright-core lives in web/node_modules, so the browser helpers load from there.
const { launchChromium, PHONE } = await import(join(ROOT, 'web', 'lib', 'chromium.mjs'));
const { serveStatic } = await import(join(ROOT, 'web', 'lib', 'staticServer.mjs'));
const { designToPage } = await import(join(ROOT, 'web', 'lib', 'gamePage.mjs'));

const FIRST_PACKAGE = ['index.html', 'sanguo.js', 'sanguo.wasm', 'sanguo.data', 'ads-host.js'];
if (!FIRST_PACKAGE.every((f) => existsSync(join(BUILD, f)))) {
  console.error('no web build in build-web: run cmake --preset web && cmake --build --preset web');
  process.exit(1);
}

const mb = (n) => (n / 1024 / 1024).toFixed(2) + ' MB';
const verdict = (ok) => (ok === null ? '' : ok ? 'met' : 'NOT met');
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
// What the page fetches once the first frame is drawn (the music, the whole glyph atlas, the
// game scenes' assets) is not in that package.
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
late.push(join(BUILD, 'glyphs', 'ui.glyphs'), join(BUILD, 'late-assets.pack'));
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
        if (['sanguo.js', 'sanguo.wasm', 'sanguo.data', 'ads-host.js'].includes(name)) phases[name + ' fetched'] = r.responseEnd;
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

// Every draw call the page makes is counted, whichever of WebGL2's four calls it is.
function countDraws() {
  window.sanguoDraws = 0;
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawArrays', 'drawArraysInstanced', 'drawElements', 'drawElementsInstanced']) {
    const original = proto[name];
    proto[name] = function (...args) {
      ++window.sanguoDraws;
      return original.apply(this, args);
    };
  }
}

/** Frames a second, draw calls and game step per game frame over `seconds` of play. */
function sample(page, seconds) {
  return page.evaluate((ms) => new Promise((done) => {
    const step = () => window.sanguoStep ?? { frames: 0, totalMs: 0 };
    const start = { at: performance.now(), draws: window.sanguoDraws, ...step() };
    let shown = 0;
    const tick = () => {
      ++shown;
      const at = performance.now();
      if (at - start.at < ms) {
        requestAnimationFrame(tick);
        return;
      }
      const end = step();
      const frames = Math.max(1, end.frames - start.frames);
      done({
        fps: (1000 * shown) / (at - start.at),
        draws: (window.sanguoDraws - start.draws) / frames,
        stepMs: (end.totalMs - start.totalMs) / frames,
      });
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
}

async function playVisit() {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(countDraws);
  try {
    const page = await context.newPage();
    const firstFrame = () => page.waitForFunction(() => window.sanguoFirstFrame === true, null,
      { timeout: 60000 });
    await page.goto(server.url);
    await firstFrame();
    await page.waitForTimeout(500);
    const title = await sample(page, SAMPLE_SECONDS);
    // Into Game_1 as a player goes: the start button, then the story dialog's end button.
    const start = designToPage(375, 1285);
    await page.touchscreen.tap(start.x, start.y);
    await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null,
      { timeout: 20000 });
    await page.waitForTimeout(500);
    const close = designToPage(560, 1405);
    await page.touchscreen.tap(close.x, close.y);
    await page.waitForTimeout(1000);
    const rest = await sample(page, SAMPLE_SECONDS);
    await page.goto(`${server.url}?bench=battle`);
    await page.waitForFunction(() => window.sanguoBenchStarted === true, null, { timeout: 60000 });
    await page.waitForTimeout(500);
    const battle = await sample(page, SAMPLE_SECONDS);
    return { title, rest, battle };
  } finally {
    await context.close();
  }
}

async function measurePlay() {
  const visits = [];
  for (let i = 0; i < PLAY_RUNS; ++i) visits.push(await playVisit());
  const median = (pick) => {
    const xs = visits.map(pick).sort((a, b) => a - b);
    return xs[Math.floor(xs.length / 2)];
  };
  for (const [place, key] of [['title', 'title'], ['Game_1 at rest', 'rest'], ['battle 200 v 200', 'battle']]) {
    console.log(`phone page, ${place}: ` + visits.map((v) => `${v[key].fps.toFixed(1)} fps ` +
      `${v[key].draws.toFixed(0)} draws`).join(', ') + ` (${PLAY_RUNS} visits)`);
  }
  console.log('phone page, battle 200 v 200, game step per frame: ' +
    visits.map((v) => `${v.battle.stepMs.toFixed(2)} ms`).join(', '));
  const ratio = (key) => median((v) => v[key].fps / v.title.fps);
  const draws = (key) => median((v) => v[key].draws);
  const out = [];
  out.push(['frames a second, phone, title', `${median((v) => v.title.fps).toFixed(1)}`, '(reference)', null]);
  out.push(['draw calls per frame, phone, title', `${draws('title').toFixed(0)}`, '(reference)', null]);
  out.push(['frames a second, Game_1 at rest / title', ratio('rest').toFixed(2),
    `>= ${GOALS.restFpsRatio}`, ratio('rest') >= GOALS.restFpsRatio]);
  out.push(['draw calls per frame, Game_1 at rest', `${draws('rest').toFixed(0)}`,
    `<= ${GOALS.restDraws}`, draws('rest') <= GOALS.restDraws]);
  out.push(['frames a second, battle / title', ratio('battle').toFixed(2),
    `>= ${GOALS.battleFpsRatio}`, ratio('battle') >= GOALS.battleFpsRatio]);
  out.push(['draw calls per frame, battle 200 v 200', `${draws('battle').toFixed(0)}`,
    `<= ${GOALS.battleDraws}`, draws('battle') <= GOALS.battleDraws]);
  const step = median((v) => v.battle.stepMs);
  out.push(['game step per frame, battle, browser', `${step.toFixed(2)} ms`,
    `<= ${GOALS.battleStepMs} ms`, step <= GOALS.battleStepMs]);
  return out;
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

  // [SECTION] Play
  for (const row of await measurePlay()) rows.push(row);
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
