// The web build in headless Chromium on a phone-sized touch screen: it opens on the title
// screen, a tap on its start button reaches the first game scene and its story dialog, a tap
// closes the dialog, and a thumb dragged on the lower screen walks the hero; nothing logs
// an error. Build it first with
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

/**
 * Where a point of the 750-wide portrait design canvas is on the page: the canvas is fitted
 * by width and centred, or by 1334 design pixels of height on a screen too wide for that.
 */
function designToPage(x, y) {
  const { width, height } = PHONE.viewport;
  let scale = width / 750;
  if (height / scale < 1334) scale = height / 1334;
  return { x: width / 2 + (x - 375) * scale, y: height / 2 + (y - 812) * scale };
}

/** A thumb's tap on the page, a frame or two for the game to see it. */
async function tap(point) {
  await page.touchscreen.tap(point.x, point.y);
  await frames(3);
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

/** The names of the screen UI trees on top, in drawing order. */
async function screens() {
  return page.evaluate(() => window.sanguoState().ui.map((tree) => tree.name));
}

test('the page opens on the title screen, draws it and logs no error', async () => {
  await page.goto(server.url);
  await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
  const state = await page.evaluate(() => window.sanguoState());
  assert.equal(state.scene, 'Login');
  assert.ok(state.frames >= 1);
  assert.deepEqual(await screens(), ['UI_Login']);
  const errors = state.log.filter((l) => l.level === 'error').map((l) => l.text);
  assert.deepEqual(errors, [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported errors');
  const png = await page.screenshot({ path: join(BUILD, 'screenshot-login.png') });
  assert.ok(png.length > 20000, `the title screen's screenshot is only ${png.length} bytes`);
});

test('a tap on the start button opens the first scene under its story dialog', async () => {
  // The button's centre on the title screen, anchored to the bottom of the design canvas.
  await tap(designToPage(375, 1285));
  await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null, { timeout: 10000 });
  await frames(3);
  assert.deepEqual(await screens(), ['UI_Game', '剧情对话'], 'the dialog is drawn over the HUD');
  await page.screenshot({ path: join(BUILD, 'screenshot-story.png') });
  // A thumb on the lower screen meets the dialog, not the joystick.
  const start = await heroPosition();
  await touchDrag({ x: 195, y: 700 }, { x: 255, y: 610 }, 4);
  const later = await heroPosition();
  assert.ok(Math.hypot(later[0] - start[0], later[2] - start[2]) < 0.01, 'the hero walked under the dialog');

  // Its end button, at the bottom right of the dialog box.
  await tap(designToPage(560, 1405));
  assert.deepEqual(await screens(), ['UI_Game'], 'the dialog is gone');
  const errors = (await page.evaluate(() => window.sanguoState())).log
    .filter((l) => l.level === 'error').map((l) => l.text);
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
