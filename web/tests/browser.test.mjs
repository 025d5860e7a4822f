// The web build in headless Chromium on a phone-sized touch screen: it loads, draws, logs
// no error, a thumb dragged on the lower screen walks the hero, and walked into a field
// resource he picks up gold that the HUD counts on the page. Build it first with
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

/** A thumb held on the lower screen, steered each poll by aim(), let go when done() holds. */
async function touchSteer(from, aim, done, timeoutMs) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  const deadline = Date.now() + timeoutMs;
  let finished = false;
  while (!finished && Date.now() < deadline) {
    const [dx, dy] = await aim();
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: point({ x: from.x + dx, y: from.y + dy }) });
    await page.waitForTimeout(50);
    finished = await done();
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
  await frames(3);
  return finished;
}

/** The camera's view along the ground: the joystick turns a drag up the screen that way. */
async function groundForward() {
  return page.evaluate(() => {
    const joystick = window.sanguoState('Joystick').dump.Joystick[0].fields;
    const at = (path) => window.sanguoState(path).dump[path][0].position;
    const camera = at(joystick.camera);
    const hero = at(joystick.target);
    const [x, z] = [hero[0] - camera[0], hero[2] - camera[2]];
    const len = Math.hypot(x, z) || 1;
    return [x / len, z / len];
  });
}

/** The text of the first node of that name in the screen UI dump. */
async function screenText(name) {
  return page.evaluate((wanted) => {
    const find = (node) => {
      if (node.name === wanted) return node;
      for (const child of node.children ?? []) {
        const hit = find(child);
        if (hit) return hit;
      }
      return null;
    };
    for (const tree of window.sanguoState().ui) {
      const hit = find(tree);
      if (hit) return hit.text;
    }
    return null;
  }, name);
}

async function heroGold() {
  return page.evaluate(() => {
    const joystick = window.sanguoState('Joystick').dump.Joystick[0];
    const hero = joystick.fields.target;
    const body = window.sanguoState(`${hero} 士兵`).dump[`${hero} 士兵`][0];
    return body.fields.金币;
  });
}

test('a thumb walks the hero into a field resource and the HUD gold count rises', async (t) => {
  // Loaded here too when the test runs alone.
  if (!(await page.evaluate(() => window.sanguoFirstFrame === true))) {
    await page.goto(server.url);
    await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
  }
  // Gold-giving resources that can be harvested now: shown, and their trigger still on.
  const fields = await page.evaluate(() => {
    const all = window.sanguoState('野外采集资源').dump.野外采集资源;
    if (!Array.isArray(all)) return [];
    return all.filter((f) => {
      if (!f.active || f.fields.掉落资源 !== 'Prefab/野外/金钱') return false;
      const trigger = window.sanguoState(`${f.path} BoxCollider`).dump[`${f.path} BoxCollider`];
      return trigger.length > 0 && trigger[0].enabled;
    });
  });
  const goldText = await screenText('金票数量文本');
  if (fields.length === 0 || goldText === null) {
    t.skip('Game_1 has no field resource or the HUD no gold count yet');
    return;
  }
  const start = await heroPosition();
  const near = fields
    .map((f) => ({ f, d: Math.hypot(f.position[0] - start[0], f.position[2] - start[2]) }))
    .sort((a, b) => a.d - b.d)[0].f;
  const goldBefore = await heroGold();
  const aim = async () => {
    // Up the screen is the camera's view on the ground, right is a quarter turn from it.
    const [fx, fz] = await groundForward();
    const at = await heroPosition();
    const wx = near.position[0] - at[0];
    const wz = near.position[2] - at[2];
    const up = wx * fx + wz * fz;
    const right = wx * fz - wz * fx;
    const len = Math.hypot(up, right) || 1;
    return [(60 * right) / len, (-60 * up) / len];
  };
  const rose = await touchSteer({ x: 195, y: 700 }, aim,
    async () => (await heroGold()) > goldBefore, 20000);
  assert.ok(rose, `the hero's gold stayed at ${goldBefore} on the way to ${near.path}`);
  const gold = await heroGold();
  assert.equal(await screenText('金票数量文本'), String(gold), 'the HUD shows the hero\'s gold');
  assert.deepEqual(problems, [], 'the page reported errors');
});

test('the frame on screen is the scene, written to build-web/screenshot.png', async () => {
  const png = await page.screenshot({ path: join(BUILD, 'screenshot.png') });
  // A blank or single-colour canvas compresses to almost nothing; a drawn scene does not.
  assert.ok(png.length > 20000, `the screenshot is only ${png.length} bytes`);
});
