// What the browser tests do to the game page as a player would: open the web build on a
// phone, wait for frames, tap, hold and drag a finger, steer the hero with a thumb, and read
// the game's state through window.sanguoState().
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium, PHONE } from './chromium.mjs';
import { serveStatic } from './staticServer.mjs';

export { PHONE };

/** The web build the tests load (`cmake --preset web && cmake --build --preset web`). */
export const BUILD = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build-web');

/** Serves the web build and starts a browser; both go with close(). */
export async function startBrowser() {
  assert.ok(existsSync(join(BUILD, 'index.html')) && existsSync(join(BUILD, 'sanguo.wasm')),
    `no web build in ${BUILD}: run cmake --preset web && cmake --build --preset web`);
  const server = await serveStatic(BUILD);
  const browser = await launchChromium();
  return {
    server,
    browser,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

/**
 * A new phone page in the browser; its errors (console errors, uncaught exceptions, failed
 * requests) collect in `problems`.
 */
export async function openPhonePage(browser) {
  const page = await (await browser.newContext(PHONE)).newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('requestfailed', (r) => problems.push(`${r.url()} failed: ${r.failure()?.errorText}`));
  return { page, problems };
}

/**
 * Where a point of the 750-wide portrait design canvas is on the page: the canvas is fitted
 * by width and centred, or by 1334 design pixels of height on a screen too wide for that.
 */
export function designToPage(x, y) {
  const { width, height } = PHONE.viewport;
  let scale = width / 750;
  if (height / scale < 1334) scale = height / 1334;
  return { x: width / 2 + (x - 375) * scale, y: height / 2 + (y - 812) * scale };
}

/** Input reaches the game at the start of a frame; this waits for a few to have run. */
export async function frames(page, n) {
  await page.evaluate((count) => new Promise((done) => {
    const step = (left) => (left === 0 ? done() : requestAnimationFrame(() => step(left - 1)));
    step(count);
  }), n);
}

/** A thumb's tap on the page, and a few frames for the game to see it. */
export async function tap(page, point) {
  await page.touchscreen.tap(point.x, point.y);
  await frames(page, 3);
}

/** The game's state dump, with the components the selectors name. */
export function gameState(page, ...selectors) {
  return page.evaluate((s) => window.sanguoState(...s), selectors);
}

/** The hero's world position, found through the object the joystick moves. */
export async function heroPosition(page) {
  const hero = (await gameState(page, 'Joystick')).dump.Joystick[0].fields.target;
  return (await gameState(page, hero)).dump[hero][0].position;
}

/** The texts of the error lines the game has logged. */
export async function errorsLogged(page) {
  return (await gameState(page)).log.filter((l) => l.level === 'error').map((l) => l.text);
}

/**
 * The text of the first node of that name in the screen UI dump, or in the named screen tree
 * only; null when there is none.
 */
export function uiText(page, name, treeName = null) {
  return page.evaluate(([wanted, only]) => {
    const find = (node) => {
      if (node.name === wanted) return node;
      for (const child of node.children ?? []) {
        const hit = find(child);
        if (hit) return hit;
      }
      return null;
    };
    for (const tree of window.sanguoState().ui) {
      if (only !== null && tree.name !== only) continue;
      const hit = find(tree);
      if (hit) return hit.text;
    }
    return null;
  }, [name, treeName]);
}

/**
 * Opens the page at that address (the title screen), taps its start button, and closes the
 * first scene's story dialog, as a player starting a game does.
 */
export async function enterGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.sanguoState().scene), 'Login');
  await tap(page, designToPage(375, 1285));  // 开始游戏按钮
  await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null, { timeout: 10000 });
  await frames(page, 3);
  await tap(page, designToPage(560, 1405));  // the story dialog's end button
}

/** Polls done() every 100 ms until it holds or the time runs out; whether it held. */
export async function until(page, done, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (await done()) return true;
    await page.waitForTimeout(100);
  }
  return done();
}

/** One finger on the page, driven through the browser's touch events. */
class Finger {
  static async down(page, at) {
    const finger = new Finger(page, await page.context().newCDPSession(page));
    await finger.send('touchStart', at);
    return finger;
  }

  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  send(type, p) {
    const touchPoints = p ? [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }] : [];
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  moveTo(p) {
    return this.send('touchMove', p);
  }

  async lift() {
    await this.send('touchEnd', null);
    await this.cdp.detach();
    await frames(this.page, 3);
  }
}

/** A touch held and moved through the points, each a few frames apart, held, then lifted. */
export async function touchPath(page, points, holdMs = 0) {
  const finger = await Finger.down(page, points[0]);
  await frames(page, 2);
  for (const p of points.slice(1)) {
    await finger.moveTo(p);
    await frames(page, 2);
  }
  if (holdMs > 0) await page.waitForTimeout(holdMs);
  await finger.lift();
}

/**
 * A thumb held at `from`, moved each poll by the offset aim() gives (page pixels), let go when
 * done() holds or the time runs out; whether done() held.
 */
export async function touchSteer(page, from, aim, done, timeoutMs) {
  const finger = await Finger.down(page, from);
  const deadline = Date.now() + timeoutMs;
  let finished = await done();
  while (!finished && Date.now() < deadline) {
    const [dx, dy] = await aim();
    await finger.moveTo({ x: from.x + dx, y: from.y + dy });
    await page.waitForTimeout(50);
    finished = await done();
  }
  await finger.lift();
  return finished;
}

/**
 * A thumb on the lower screen steering the hero toward a ground point until done(). The
 * main camera looks along +z with no turn: up the screen is +z, right is +x. The thumb moves
 * at most maxStep page pixels off its start: less walks slower, for a tight spot on a slow
 * machine, where each look at the game takes a while.
 */
export function steerTo(page, goal, done, timeoutMs = 30000, maxStep = 60) {
  return touchSteer(page, { x: 195, y: 700 }, async () => {
    const at = await heroPosition(page);
    const [wx, wz] = [goal[0] - at[0], goal[2] - at[2]];
    const len = Math.hypot(wx, wz) || 1;
    // Slower as he nears it, so a late look at the game overshoots little.
    const step = Math.min(maxStep, 8 + 16 * len);
    return [(step * wx) / len, (-step * wz) / len];
  }, done, timeoutMs);
}
