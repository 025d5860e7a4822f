// The tutorial's first steps by touch in the web build on a phone: a thumb dragged on the
// lower screen walks the hero into the tutorial gold (step 0), gathers what it scatters,
// pays it into the main city's spot (step 1), then walks into the tutorial food (step 3).
// Each step is recorded in the game-wide tutorial flags, and the hint moves on with it.
// A screenshot of the hint after the main city goes to build-web/screenshot-tutorial.png.
// Build it first with `cmake --preset web && cmake --build --preset web`.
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

/** Where a point of the 750-wide portrait design canvas is on the page (see browser.test). */
function designToPage(x, y) {
  const { width, height } = PHONE.viewport;
  let scale = width / 750;
  if (height / scale < 1334) scale = height / 1334;
  return { x: width / 2 + (x - 375) * scale, y: height / 2 + (y - 812) * scale };
}

async function frames(n) {
  await page.evaluate((count) => new Promise((done) => {
    const step = (left) => (left === 0 ? done() : requestAnimationFrame(() => step(left - 1)));
    step(count);
  }), n);
}

async function tap(point) {
  await page.touchscreen.tap(point.x, point.y);
  await frames(3);
}

const state = (...selectors) => page.evaluate((s) => window.sanguoState(...s), selectors);

async function positionOf(path) {
  return (await state(path)).dump[path][0].position;
}

async function hero() {
  const path = (await state('Joystick')).dump.Joystick[0].fields.target;
  const unit = (await state(`${path} 士兵`)).dump[`${path} 士兵`][0];
  return { at: unit.position, gold: unit.fields.金币 };
}

const stepsDone = async () => (await state()).GameGlobal.新手引导步骤列表;

async function hint() {
  const find = (node) => {
    if (node.name === '新手引导文本') return node;
    for (const child of node.children ?? []) {
      const hit = find(child);
      if (hit) return hit;
    }
    return null;
  };
  for (const tree of (await state()).ui) {
    const hit = find(tree);
    if (hit) return hit.text;
  }
  return null;
}

/** A thumb held on the lower screen, steered toward the goal each poll, until done(). */
async function steerTo(goal, done, timeoutMs = 30000) {
  const from = { x: 195, y: 700 };
  const cdp = await page.context().newCDPSession(page);
  const at = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(from) });
  const deadline = Date.now() + timeoutMs;
  let finished = await done();
  while (!finished && Date.now() < deadline) {
    // The main camera looks along +z with no turn: up the screen is +z, right is +x.
    const { at: now } = await hero();
    const [wx, wz] = [goal[0] - now[0], goal[2] - now[2]];
    const len = Math.hypot(wx, wz) || 1;
    const step = Math.min(60, 20 + 20 * len);
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: at({ x: from.x + (step * wx) / len, y: from.y - (step * wz) / len }) });
    await page.waitForTimeout(50);
    finished = await done();
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  await frames(3);
  return finished;
}

async function until(done, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (await done()) return true;
    await page.waitForTimeout(100);
  }
  return done();
}

const near = (goal, within) => async () => {
  const { at } = await hero();
  return Math.hypot(at[0] - goal[0], at[2] - goal[2]) < within;
};

test('the tutorial gold, the main city and the tutorial food by touch, each step recorded', async () => {
  await page.goto(`${server.url}?ads=finish`);
  await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
  await tap(designToPage(375, 1285));
  await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null, { timeout: 10000 });
  await frames(3);
  await tap(designToPage(560, 1405));
  assert.deepEqual(await stepsDone(), [false, false, false, false, false, false]);
  const firstHint = await hint();
  assert.ok(firstHint, 'the tutorial shows a hint from the start');

  // Step 0: into the tutorial gold.
  const gold = await positionOf('新手金币');
  assert.ok(await steerTo(gold, async () => (await stepsDone())[0]), 'step 0 was not recorded');
  const afterGold = await hint();
  assert.notEqual(afterGold, firstHint, 'the hint moves on to the main city');

  // The gold it scattered lies a few steps around it: a walk round its west side picks it
  // up (a pickup comes within three units) and keeps clear of the tutorial food east of it.
  const price = 20;
  for (const [dx, dz] of [[0, 0], [0.3, 2], [-2, 2], [-2, -2], [0.3, -2], [0, 0]]) {
    if ((await hero()).gold >= price) break;
    const corner = [gold[0] + dx, 0, gold[2] + dz];
    await steerTo(corner, async () => (await hero()).gold >= price || (await near(corner, 0.6)()), 8000);
  }
  assert.ok((await hero()).gold >= price, `the hero carries ${(await hero()).gold} of ${price} gold`);

  // Step 1: round by the west, clear of the tutorial food, into the main city's spot until
  // it is paid. The finished main city's model may stand where the spot was: a walk ends
  // with the payment as well as on arrival, and one that stopped short is walked again.
  const spot = await positionOf('主城/等级0/触发器');
  const west = [spot[0] - 2.5, 0, spot[2]];
  await steerTo(west, near(west, 1.0), 10000);
  let paid = false;
  for (let attempt = 0; attempt < 3 && !paid; ++attempt) {
    await steerTo(spot, async () => (await stepsDone())[1] || (await near(spot, 0.4)()));
    paid = await until(async () => (await stepsDone())[1], 5000);
  }
  assert.ok(paid, 'step 1 was not recorded');
  await frames(10);
  await page.screenshot({ path: join(BUILD, 'screenshot-tutorial.png') });
  assert.notEqual(await hint(), afterGold, 'the hint moves on to the barracks');

  // Step 3: into the tutorial food.
  assert.equal((await stepsDone())[3], false, 'the food was not walked into yet');
  const food = await positionOf('新手食物');
  assert.ok(await steerTo(food, async () => (await stepsDone())[3]), 'step 3 was not recorded');
  assert.deepEqual(await stepsDone(), [true, true, false, true, false, false]);

  const errors = (await state()).log.filter((l) => l.level === 'error').map((l) => l.text);
  assert.deepEqual(errors, [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported problems');
});
