// The page's advertising host is outside the game and may fail in any way; none of it may
// stop the game. The shipped host script is replaced (or wrapped) by one that throws on
// every call, once on one frame's answers, or from its getters: each time the game starts
// from the title screen, plays on, logs the fault as one counted line, and the mount offer
// still does what an offer with that host can do.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';

import * as game from '../lib/gamePage.mjs';
import { BUILD, designToPage, frames, tap } from '../lib/gamePage.mjs';

let session;
let shippedHost;

before(async () => {
  session = await game.startBrowser();
  shippedHost = await readFile(join(BUILD, 'ads-host.js'), 'utf8');
});

after(() => session?.close());

// Hosts that break, as page scripts served in place of ads-host.js.
const EVERY_CALL_THROWS = `
  window.sanguoAdsHost = new Proxy({ switchedOff: false }, {
    get(target, name) {
      if (name === 'switchedOff') return false;
      return () => { throw new Error('the host is down'); };
    },
  });`;
const GETTERS_THROW = `
  window.sanguoAdsHost = {
    get switchedOff() { throw new Error('no switch here'); },
    get takeEvents() { throw new Error('no answers here'); },
  };`;
// The shipped host, whose answers once throw instead of coming (they come a frame later).
const ONE_ANSWER_THROWS = () => `${shippedHost}
  (function () {
    var host = window.sanguoAdsHost;
    var take = host.takeEvents;
    host.takeEvents = function () {
      if (window.throwOnce) {
        window.throwOnce = false;
        throw new Error('one bad answer');
      }
      return take.call(host);
    };
  })();`;

/** A phone page whose ads-host.js is that script, through the title into the first scene. */
async function withHost(script, query = '') {
  const { page, problems } = await game.openPhonePage(session.browser);
  const uncaught = [];
  page.on('pageerror', (e) => uncaught.push(String(e)));
  await page.route('**/ads-host.js', (route) => route.fulfill({
    contentType: 'text/javascript; charset=utf-8',
    body: script,
  }));
  await game.enterGame(page, session.server.url + query);
  return { page, problems, uncaught, close: () => page.context().close() };
}

const gameTime = (page) => page.evaluate(() => window.sanguoState().time);

async function heroRides(page) {
  return page.evaluate(() => {
    const hero = window.sanguoState('Joystick').dump.Joystick[0].fields.target;
    return window.sanguoState(hero).dump[hero].find((c) => c.type === '士兵').fields.ridingState;
  });
}

/** The game's error lines as {text, repeats}. */
async function errorLines(page) {
  return (await game.gameState(page)).log
    .filter((l) => l.level === 'error')
    .map((l) => ({ text: l.text, repeats: l.repeats ?? 1 }));
}

async function keepsRunning(page) {
  // Half a second of game time, given up to ten of wall clock: a busy machine draws few
  // frames, and each frame's step is capped.
  const t = await gameTime(page);
  assert.ok(await game.until(page, async () => await gameTime(page) > t + 0.5, 10000),
    'game time goes on');
}

test('a host that throws on every call: the game plays on, each fault one counted line', async () => {
  const { page, uncaught, close } = await withHost(EVERY_CALL_THROWS);
  try {
    await keepsRunning(page);
    // The answers are collected once a frame, and each collection threw.
    assert.ok(await game.until(page, async () => (await game.gameState(page)).frames >= 90, 30000));
    const errors = await errorLines(page);
    const take = errors.find((e) => e.text.startsWith('advert host: its takeEvents threw'));
    assert.ok(take, JSON.stringify(errors));
    assert.ok(take.repeats >= 60, `counted on one line: ${JSON.stringify(errors)}`);
    const texts = errors.map((e) => e.text);
    assert.equal(new Set(texts).size, texts.length, 'no error line twice');
    assert.ok(texts.length <= 6, JSON.stringify(texts));
    assert.deepEqual(uncaught, []);
    await page.screenshot({ path: join(BUILD, 'screenshot-host-throws.png') });
  } finally {
    await close();
  }
});

test('a host whose answers throw once: the video still plays and the hero rides', async () => {
  const { page, uncaught, close } = await withHost(ONE_ANSWER_THROWS(), '?ads=finish');
  try {
    await page.evaluate(() => { window.throwOnce = true; });
    await frames(page, 3);
    await tap(page, designToPage(671, 595));  // the mount offer
    await page.waitForSelector('#sanguo-ad-video', { timeout: 5000 });
    await page.waitForSelector('#sanguo-ad-video', { state: 'detached', timeout: 15000 });
    await frames(page, 5);
    assert.equal(await heroRides(page), true);
    await keepsRunning(page);
    assert.deepEqual(await errorLines(page),
      [{ text: 'advert host: its takeEvents threw: Error: one bad answer', repeats: 1 }]);
    assert.deepEqual(uncaught, []);
  } finally {
    await close();
  }
});

test('a host whose getters throw: adverts are off, the game starts and grants at once', async () => {
  const { page, uncaught, close } = await withHost(GETTERS_THROW);
  try {
    await keepsRunning(page);
    await tap(page, designToPage(671, 595));
    await frames(page, 5);
    assert.equal(await page.$('#sanguo-ad-video'), null);
    assert.equal(await heroRides(page), true, 'with adverts off the offer is granted at once');
    await keepsRunning(page);
    assert.deepEqual(await errorLines(page),
      [{ text: "advert host: reading the page's host threw; adverts are off", repeats: 1 }]);
    assert.deepEqual(uncaught, []);
  } finally {
    await close();
  }
});
