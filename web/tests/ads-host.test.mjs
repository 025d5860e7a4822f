// The page's stand-in advertising host on its own, in a blank page: each outcome the query
// string picks, a player's close button, and the boxes of a banner and a custom advert at
// the places the game passes. The game's side of the bridge is not loaded: the test calls
// the host as the bridge does and reads its answers with takeEvents().
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium, PHONE } from '../lib/chromium.mjs';

const SCRIPT = join(dirname(fileURLToPath(import.meta.url)), '..', 'ads-host.js');
const ORIGIN = 'http://ads-host.test';

let browser;
let script;

before(async () => {
  script = await readFile(SCRIPT, 'utf8');
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
});

async function open(query) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.route(`${ORIGIN}/**`, (route) => route.fulfill({
    contentType: 'text/html; charset=utf-8',
    body: '<!doctype html><html><head><meta name="viewport" content="width=device-width, initial-scale=1">' +
      `</head><body><script>${script}</script>` +
      '<script>window.got = []; window.collect = function () {' +
      ' window.got.push(...JSON.parse(window.sanguoAdsHost.takeEvents())); };' +
      ' setInterval(window.collect, 50);</script></body></html>',
  }));
  await page.goto(`${ORIGIN}/${query}`);
  return { page, close: () => context.close() };
}

/** Waits until an event of this type has come (or a time has passed) and answers them all. */
async function until(page, type, timeout = 8000) {
  if (type) {
    await page.waitForFunction((t) => window.got.some((e) => e.type === t), type, { timeout });
  } else {
    await page.waitForTimeout(timeout);
  }
  return page.evaluate(() => window.got.splice(0));
}

/** Creates video 1 and asks for it as the game does: load (request 1), then show (request 2). */
async function requestVideo(page) {
  await page.evaluate(() => {
    const host = window.sanguoAdsHost;
    host.create(1, 'video', { left: 0, top: 0, width: 0, height: 0 }, '');
    host.load(1, 1);
    host.show(1, 2);
  });
}

const answers = (events) => events.filter((e) => e.type === 'answer').map((e) => [e.request, e.ok]);

const outcomes = [
  {
    query: '?ads=finish',
    async check(page) {
      await requestVideo(page);
      const start = await until(page, 'answer');
      await page.waitForSelector('#sanguo-ad-video');
      const events = [...start, ...await until(page, 'close')];
      assert.deepEqual(answers(events), [[1, true], [2, true]]);
      assert.ok(events.some((e) => e.type === 'load'), 'a load notice follows each load');
      assert.equal(events.find((e) => e.type === 'close').ended, true);
      assert.equal(await page.$('#sanguo-ad-video'), null, 'the overlay leaves with the close');
    },
  },
  {
    query: '?ads=close_early',
    async check(page) {
      await requestVideo(page);
      const events = await until(page, 'close');
      assert.deepEqual(answers(events), [[1, true], [2, true]]);
      assert.equal(events.find((e) => e.type === 'close').ended, false);
    },
  },
  {
    query: '?ads=fail',
    async check(page) {
      await requestVideo(page);
      await page.waitForFunction(() => window.got.length >= 2);
      const events = await until(page, null, 300);
      assert.deepEqual(answers(events), [[1, false], [2, false]]);
      assert.equal(events.find((e) => e.type === 'answer').code, 1004);
      assert.equal(await page.$('#sanguo-ad-video'), null);
    },
  },
  {
    query: '?ads=silent',
    async check(page) {
      await requestVideo(page);
      assert.deepEqual(await until(page, null, 1500), [], 'a silent host never answers');
    },
  },
  {
    query: '?ads=off',
    async check(page) {
      assert.equal(await page.evaluate(() => window.sanguoAdsHost.switchedOff), true);
    },
  },
  {
    query: '',
    async check(page) {
      assert.equal(await page.evaluate(() => window.sanguoAdsHost.switchedOff), false);
      await requestVideo(page);
      await page.waitForSelector('#sanguo-ad-close');
      await page.click('#sanguo-ad-close');
      const early = await until(page, 'close');
      assert.equal(early.find((e) => e.type === 'close').ended, false, 'closed before its end');
      await page.evaluate(() => window.sanguoAdsHost.show(1, 3));
      await page.waitForSelector('#sanguo-ad-video');
      await page.waitForFunction(
        () => document.getElementById('sanguo-ad-countdown').textContent === '奖励已获得',
        null, { timeout: 8000 });
      await page.click('#sanguo-ad-close');
      const watched = await until(page, 'close');
      assert.equal(watched.find((e) => e.type === 'close').ended, true, 'closed after its end');
    },
  },
];

test('each query string fixes the outcome of a rewarded video', async (t) => {
  for (const c of outcomes) {
    await t.test(c.query || 'no query: the player decides', async () => {
      const { page, close } = await open(c.query);
      try {
        await c.check(page);
      } finally {
        await close();
      }
    });
  }
});

test('banner and custom adverts are boxes at the places the game passes', async () => {
  const { page, close } = await open('?ads=finish');
  try {
    await page.evaluate(() => {
      const host = window.sanguoAdsHost;
      host.systemInfo();
      host.create(1, 'banner', { left: 0, top: 0, width: 330, height: 0 }, '');
      host.create(2, 'custom', { left: 320, top: 222, width: 0, height: 0 }, '垂直');
      host.show(2, 1);
    });
    const events = await until(page, 'resize');
    assert.deepEqual(events.find((e) => e.type === 'systemInfo'),
      { type: 'systemInfo', width: 390, height: 844 });
    assert.deepEqual(events.find((e) => e.type === 'resize'), { type: 'resize', ad: 1, width: 330, height: 94 });
    await page.evaluate(() => {
      const host = window.sanguoAdsHost;
      host.setPosition(1, 30, 740);
      host.show(1, 2);
    });
    await until(page, 'answer');
    const boxes = await page.$$eval('.sanguo-ad-box', (nodes) => nodes.map((n) => {
      const r = n.getBoundingClientRect();
      return [n.dataset.ad, r.left, r.top, r.width, getComputedStyle(n).display];
    }));
    assert.deepEqual(boxes, [['1', 30, 740, 330, 'flex'], ['2', 320, 222, 60, 'flex']]);
    await page.evaluate(() => {
      const host = window.sanguoAdsHost;
      host.hide(2);
      host.destroy(1);
      host.destroy(1);
    });
    const left = await page.$$eval('.sanguo-ad-box', (nodes) =>
      nodes.map((n) => [n.dataset.ad, getComputedStyle(n).display]));
    assert.deepEqual(left, [['2', 'none']], 'hidden stays, destroyed goes, twice is harmless');
  } finally {
    await close();
  }
});
