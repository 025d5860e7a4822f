// The web build in headless Chromium on a phone-sized touch screen: it loads, draws, logs
// no error, and a thumb dragged on the lower screen walks the hero. Build it first with
// `cmake --preset web && cmake --build --preset web`.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium, PHONE } from '../lib/chromium.mjs';
import { serveStatic } from '../lib/staticServer.mjs';

const BUILD = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build-web');

let server;
let browser;
let page;
const problems = [];

before(async () => {
  assert.ok(existsSync(join(BUILD, 'index.html')) && existsSync(join(BUILD, 'sanguo.wasm')),
    `no web build in ${BUILD}: run cmake --preset web && cmake --build --preset web`);
  server = await serveStatic(BUILD);
  browser = await launchChromium();
  const context = await browser.newContext(PHONE);
  page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('requestfailed', (r) => problems.push(`${r.url()} failed: ${r.failure()?.errorText}`));
});

after(async () => {
  await browser?.close();
  await server?.close();
});

/** The hero's world position, found through the object the joystick moves. */
async function heroPosition() {
  return page.evaluate(() => {
    const joystick = window.sanguoState('Joystick').dump.Joystick[0];
    const hero = joystick.fields.target;
    return window.sanguoState(hero).dump[hero][0].position;
  });
}

/** Input reaches the game at the start of a frame; this waits for a few to have run. */
async function frames(n) {
  await page.evaluate((count) => new Promise((done) => {
    const step = (left) => (left === 0 ? done() : requestAnimationFrame(() => step(left - 1)));
    step(count);
  }), n);
}

async function touchDrag(from, to, steps) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= steps; ++i) {
    const p = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
    await page.waitForTimeout(30);
  }
  // Held at the end a while, as a thumb does, so the hero walks a visible distance.
  await page.waitForTimeout(700);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  await frames(3);
}

test('the page loads, draws its first frame and logs no error', async () => {
  await page.goto(server.url);
  await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
  const state = await page.evaluate(() => window.sanguoState());
  assert.equal(state.scene, 'Game_1');
  assert.ok(state.frames >= 1);
  const errors = state.log.filter((l) => l.level === 'error').map((l) => l.text);
  assert.deepEqual(errors, [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported errors');
});

test('the music left out of the first package arrives afterwards and decodes', async () => {
  // The device logs the clip once it is decoded and uploaded; a failed fetch or decode
  // would be an error in the log instead.
  await page.waitForFunction(() => window.sanguoState().log.some(
    (l) => /背景音乐 arrived/.test(l.text)), null, { timeout: 15000 });
  const errors = (await page.evaluate(() => window.sanguoState())).log
    .filter((l) => l.level === 'error').map((l) => l.text);
  assert.deepEqual(errors, [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported errors');
});

test('a touch drag on the lower screen walks the hero, then lets him stop', async () => {
  const start = await heroPosition();
  // Up and to the right from a thumb's spot near the bottom of the screen.
  await touchDrag({ x: 195, y: 700 }, { x: 255, y: 610 }, 8);
  const moved = await heroPosition();
  const distance = Math.hypot(moved[0] - start[0], moved[2] - start[2]);
  assert.ok(distance > 1, `the hero moved ${distance} from ${start} to ${moved}`);

  const held = await page.evaluate(() => window.sanguoState('Joystick').dump.Joystick[0].fields.held);
  assert.equal(held, false, 'the joystick is still held after the thumb lifted');
  await page.waitForTimeout(300);
  const rest = await heroPosition();
  assert.ok(Math.hypot(rest[0] - moved[0], rest[2] - moved[2]) < 0.5, 'the hero walks on after release');
  assert.deepEqual(problems, [], 'the page reported errors');
});

test('the frame on screen is the scene, written to build-web/screenshot.png', async () => {
  const png = await page.screenshot({ path: join(BUILD, 'screenshot.png') });
  // A blank or single-colour canvas compresses to almost nothing; a drawn scene does not.
  assert.ok(png.length > 20000, `the screenshot is only ${png.length} bytes`);
});
