// The catapult by touch in the web build on a phone: a thumb walks the hero onto the
// catapult's spot, the HUD's offer arms it (every video is watched to the end), the picture
// switches to the aim camera, and a finger dragged over the aim view onto the enemy camp
// and lifted there throws the shot. The follow camera takes over, the shot lands on the
// camp and hurts its soldiers, and the picture comes back to the hero. Screenshots of the
// aim view, the flight and the landing go to build-web/screenshot-catapult-*.png.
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

/** The camera the scene is drawn through: the active one of highest depth. */
async function renderingCamera() {
  const cameras = (await state('Camera')).dump.Camera.filter((c) => c.active && c.enabled);
  cameras.sort((a, b) => b.fields.depth - a.fields.depth);
  return cameras[0];
}

async function heroPosition() {
  const hero = (await state('Joystick')).dump.Joystick[0].fields.target;
  return (await state(hero)).dump[hero][0].position;
}

/** A touch held and moved through the points, each a few frames apart, then lifted. */
async function touchPath(points, holdMs = 0) {
  const cdp = await page.context().newCDPSession(page);
  const at = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(points[0]) });
  await frames(2);
  for (const p of points.slice(1)) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(p) });
    await frames(2);
  }
  if (holdMs > 0) await page.waitForTimeout(holdMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  await frames(3);
}

/** A thumb held on the lower screen, steered toward the goal each poll, until done(). */
async function steerTo(goal, done, timeoutMs) {
  const from = { x: 195, y: 700 };
  const cdp = await page.context().newCDPSession(page);
  const at = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(from) });
  const deadline = Date.now() + timeoutMs;
  let finished = false;
  while (!finished && Date.now() < deadline) {
    // The main camera looks along +z with no turn: up the screen is +z, right is +x.
    const hero = await heroPosition();
    const [wx, wz] = [goal[0] - hero[0], goal[2] - hero[2]];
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

/**
 * Where a point on the ground shows on the page through a camera that looks straight down
 * with the screen's top toward +z, as the shipped aim camera does.
 */
function downwardToPage(camera, point) {
  const { width, height } = PHONE.viewport;
  const depth = camera.position[1] - point[1];
  const tanHalf = Math.tan((camera.fields.fieldOfView * Math.PI) / 360);
  const ndcX = (point[0] - camera.position[0]) / (depth * tanHalf * (width / height));
  const ndcY = (point[2] - camera.position[2]) / (depth * tanHalf);
  return { x: ((ndcX + 1) / 2) * width, y: ((1 - ndcY) / 2) * height };
}

const errorsLogged = async () => (await state()).log.filter((l) => l.level === 'error').map((l) => l.text);

test('the catapult is armed at its spot, aimed by a finger on the camp and lands its shot there', async () => {
  await page.goto(`${server.url}?ads=finish`);
  await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
  await tap(designToPage(375, 1285));
  await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null, { timeout: 10000 });
  await frames(3);
  await tap(designToPage(560, 1405));
  const mainCamera = await renderingCamera();

  const spots = (await state('投石车触发器')).dump.投石车触发器;
  assert.ok(Array.isArray(spots) && spots.length === 1, 'Game_1 has one catapult spot');
  const spot = spots[0].position;
  // On the spot's edge the offer comes up (a video pauses the game; the aim takes the
  // joystick), so the walk ends when he is well in or the picture has changed.
  const reached = await steerTo(spot, async () => {
    const at = await heroPosition();
    return Math.hypot(at[0] - spot[0], at[2] - spot[2]) < 0.8 ||
      (await renderingCamera()).path !== mainCamera.path;
  }, 30000);
  assert.ok(reached, `the hero did not reach the catapult spot at ${spot}`);

  // The offer asks for a video first; ?ads=finish watches it to the end.
  const deadline = Date.now() + 20000;
  let camera = await renderingCamera();
  while (camera.path === mainCamera.path && Date.now() < deadline) {
    await page.waitForTimeout(200);
    camera = await renderingCamera();
  }
  assert.notEqual(camera.path, mainCamera.path, 'the offer armed nothing');
  assert.equal(camera.path, (await state('GameInit')).dump.GameInit[0].fields.aimCamera,
    'the aim camera draws the scene once armed');
  await frames(5);
  await page.screenshot({ path: join(BUILD, 'screenshot-catapult-aim.png') });

  // From the lower screen (the joystick's zone when not aiming) up onto the camp's middle.
  // The camp of the small stage on now.
  const campsOn = async () => (await state('统计敌人数量')).dump.统计敌人数量.filter((c) => c.active);
  const [campInfo] = await campsOn();
  assert.ok(campInfo, 'no enemy camp is on');
  const camp = campInfo.position;
  const target = downwardToPage(camera, camp);
  const start = { x: target.x - 60, y: Math.min(PHONE.viewport.height - 60, target.y + 260) };
  const path = [1, 2, 3, 4, 5].map((i) => ({
    x: start.x + ((target.x - start.x) * i) / 5, y: start.y + ((target.y - start.y) * i) / 5 }));
  await touchPath([start, ...path]);
  const aim = (await state()).GameGlobal.aimPosition;
  assert.ok(Math.hypot(aim[0] - camp[0], aim[2] - camp[2]) < 3, `aimed at ${aim}, the camp is at ${camp}`);
  const follow = await renderingCamera();
  assert.equal(follow.path, (await state('GameInit')).dump.GameInit[0].fields.followCamera,
    'the follow camera draws the throw');

  await page.waitForFunction(() => window.sanguoState('投石车炮弹').dump.投石车炮弹.length > 0,
    null, { timeout: 15000 });
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(BUILD, 'screenshot-catapult-flight.png') });
  await page.waitForFunction(() => window.sanguoState().log.some((l) => /^投石车打中 /.test(l.text)),
    null, { timeout: 15000 });
  await frames(4);
  await page.screenshot({ path: join(BUILD, 'screenshot-catapult-landing.png') });
  const hurt = (await state('士兵')).dump.士兵
    .filter((u) => u.path.startsWith(`${campInfo.path}/`) && u.fields.生命值 < u.fields.最大生命值);
  const gone = !(await campsOn()).some((c) => c.path === campInfo.path);
  assert.ok(gone || hurt.length > 0, 'the camp took the shot');

  // Two seconds after the landing the picture is back on the hero.
  await page.waitForFunction((main) => {
    const cams = window.sanguoState('Camera').dump.Camera.filter((c) => c.active && c.enabled);
    cams.sort((a, b) => b.fields.depth - a.fields.depth);
    return cams[0]?.path === main;
  }, mainCamera.path, { timeout: 10000 });
  assert.deepEqual(await errorsLogged(), [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported errors');
});
