// A rewarded video in the web build, through the page's stand-in host: from the title screen
// into the first scene, a tap on the mount offer plays the advert overlay over a paused game;
// watched to the end the hero rides, closed early he stays on foot and the HUD says why.
// Build it first with `cmake --preset web && cmake --build --preset web`.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium, PHONE } from '../lib/chromium.mjs';
import { serveStatic } from '../lib/staticServer.mjs';

const BUILD = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build-web');
const CLOSE_EARLY_MSG = '完整观看广告才能获取奖励哦';

let server;
let browser;

before(async () => {
  assert.ok(existsSync(join(BUILD, 'index.html')) && existsSync(join(BUILD, 'sanguo.wasm')),
    `no web build in ${BUILD}: run cmake --preset web && cmake --build --preset web`);
  server = await serveStatic(BUILD);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

/** A point of the 750-wide portrait design canvas on the page (fitted by width, centred). */
function designToPage(x, y) {
  const { width, height } = PHONE.viewport;
  let scale = width / 750;
  if (height / scale < 1334) scale = height / 1334;
  return { x: width / 2 + (x - 375) * scale, y: height / 2 + (y - 812) * scale };
}

async function frames(page, n) {
  await page.evaluate((count) => new Promise((done) => {
    const step = (left) => (left === 0 ? done() : requestAnimationFrame(() => step(left - 1)));
    step(count);
  }), n);
}

async function tap(page, point) {
  await page.touchscreen.tap(point.x, point.y);
  await frames(page, 3);
}

/** The hero's unit body as the state dump gives it. */
async function heroUnit(page) {
  return page.evaluate(() => {
    const hero = window.sanguoState('Joystick').dump.Joystick[0].fields.target;
    return window.sanguoState(hero).dump[hero].find((c) => c.type === '士兵').fields;
  });
}

/** The text of the HUD's floating message. */
async function floatingMessage(page) {
  return page.evaluate(() => {
    const find = (node) => {
      if (node.name === '文字动效文本') return node.text;
      for (const child of node.children ?? []) {
        const found = find(child);
        if (found !== undefined) return found;
      }
      return undefined;
    };
    const hud = window.sanguoState().ui.find((tree) => tree.name === 'UI_Game');
    return hud ? find(hud) : undefined;
  });
}

/** A fresh phone page with that query, through the title screen and the story dialog. */
async function intoTheGame(query) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  await page.goto(server.url + query);
  await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.sanguoState().scene), 'Login');
  await tap(page, designToPage(375, 1285));  // 开始游戏按钮
  await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null, { timeout: 10000 });
  await frames(page, 3);
  await tap(page, designToPage(560, 1405));  // the story dialog's end button
  return { page, problems, close: () => context.close() };
}

/** Taps the mount offer at the right edge and waits for the advert overlay. */
async function askForTheMount(page) {
  assert.equal((await heroUnit(page)).ridingState, false);
  await tap(page, designToPage(671, 595));
  await page.waitForSelector('#sanguo-ad-video', { timeout: 5000 });
  const pending = await page.evaluate(
    () => window.sanguoState('UI_Game').dump.UI_Game[0].fields.rewardedType);
  assert.equal(pending, '坐骑', 'the video is asked for the mount');
}

async function gameErrors(page) {
  return page.evaluate(() => window.sanguoState().log.filter((l) => l.level === 'error').map((l) => l.text));
}

test('a mount video watched to the end puts the hero on his horse', async () => {
  const { page, problems, close } = await intoTheGame('?ads=finish');
  try {
    await askForTheMount(page);
    const paused = await page.evaluate(() => window.sanguoState().time);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.sanguoState().time), paused, 'the game is paused');
    await page.screenshot({ path: join(BUILD, 'screenshot-advert.png') });
    await page.waitForSelector('#sanguo-ad-video', { state: 'detached', timeout: 15000 });
    await frames(page, 5);
    assert.equal((await heroUnit(page)).ridingState, true, 'the hero rides');
    assert.ok(await page.evaluate(() => window.sanguoState().time) > paused, 'the game runs again');
    await page.screenshot({ path: join(BUILD, 'screenshot-riding.png') });
    assert.deepEqual(await gameErrors(page), []);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('a mount video closed early leaves the hero on foot and says why', async () => {
  const { page, problems, close } = await intoTheGame('?ads=close_early');
  try {
    await askForTheMount(page);
    await page.waitForSelector('#sanguo-ad-video', { state: 'detached', timeout: 15000 });
    await frames(page, 5);
    assert.equal((await heroUnit(page)).ridingState, false, 'no ride for a video not watched');
    assert.equal(await floatingMessage(page), CLOSE_EARLY_MSG);
    await page.screenshot({ path: join(BUILD, 'screenshot-closed-early.png') });
    assert.deepEqual(await gameErrors(page),
      ['WxRewardedVideoAdOnCloseCallBack  : ERROR closed before its end'],
      'the adapter reports the early close, and nothing else goes wrong');
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});
